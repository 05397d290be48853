#include "document/AmbrelDoc.h"

#include <algorithm>
#include <unordered_set>

#include "document/AddRollValues.h"
#include "document/FormulaBlock.h"
#include "framework/Archive.h"
#include "document/UpdateHints.h"

void CAmbrelDoc::Write(const char* text) { UpdateAllViews(nullptr, HINT_TRANSCRIPT, text); }

bool CAmbrelDoc::OnNewDocument()
{
    SetModifiedFlag(false);
    m_sets.RemoveAll();
    m_newerOptions = false;
    m_nViewStyle = STYLE_REPORT;
    UpdateAllViews(nullptr, HINT_DOC_CLEARED);
    return true;
}

void CAmbrelDoc::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nViewStyle);
        ar.WriteInt32(m_sets.GetCount() - 1);
        for (int i = 0; i < m_sets.GetCount(); ++i)
            m_sets[i].Serialize(ar);
        FormulaBlock::Store(ar, m_sets);
        return;
    }

    const int32_t style = ar.ReadInt32();
    const int32_t lastIndex = ar.ReadInt32();
    RollSetArray loaded;
    CAmbrelSet scratch;
    // Each record is read before the next is appended, so a count that
    // promises more records than the file holds fails at the end of the bytes
    // without reserving room for them.
    for (int64_t i = 0; i <= lastIndex; ++i) {
        scratch.Serialize(ar);
        loaded.Append(scratch);
    }
    const FormulaBlock::Found block = FormulaBlock::Load(ar, loaded);
    m_newerOptions = block == FormulaBlock::Found::Newer;
    ReplaceAll(std::move(loaded), style);
}

void CAmbrelDoc::ReplaceAll(RollSetArray sets, int32_t style)
{
    m_sets.Swap(sets);
    m_nViewStyle = style;
    UpdateAllViews(nullptr, HINT_DOC_LOADED);
}

std::string CAmbrelDoc::Store() const
{
    Archive ar;
    const_cast<CAmbrelDoc*>(this)->Serialize(ar);  // storing reads the document only
    return ar.Stored();
}

void CAmbrelDoc::Load(std::span<const std::byte> bytes)
{
    if (bytes.empty()) {
        // A file of no bytes holds no sets: it opens as New would make it.
        m_newerOptions = false;
        ReplaceAll({}, STYLE_REPORT);
        return;
    }
    Archive ar(bytes);
    Serialize(ar);
}

const CAmbrelSet& CAmbrelDoc::AddSet(const AddRollValues& values) { return AddSet(values.MakeSet()); }

const CAmbrelSet& CAmbrelDoc::AddSet(const CAmbrelSet& set)
{
    const CAmbrelSet& added = m_sets.Append(set);
    SetModifiedFlag();
    UpdateAllViews(nullptr, HINT_SET_ADDED);
    return added;
}

void CAmbrelDoc::Broadcast(int hint, std::vector<const CAmbrelSet*> sets)
{
    m_changed = std::move(sets);
    SetModifiedFlag();
    UpdateAllViews(nullptr, hint);
    m_changed.clear();
}

std::vector<const CAmbrelSet*> CAmbrelDoc::AddSets(const std::vector<CAmbrelSet>& sets)
{
    std::vector<const CAmbrelSet*> added;
    added.reserve(sets.size());
    for (const CAmbrelSet& set : sets)
        added.push_back(&m_sets.Append(set));
    if (!added.empty())
        Broadcast(HINT_SETS_ADDED, added);
    return added;
}

std::vector<CAmbrelDoc::RemovedSet> CAmbrelDoc::RemoveSets(const std::vector<const CAmbrelSet*>& sets)
{
    const std::unordered_set<const CAmbrelSet*> wanted(sets.begin(), sets.end());
    std::vector<const CAmbrelSet*> going;
    for (int i = 0; i < m_sets.GetCount(); ++i)
        if (wanted.count(&m_sets[i]))
            going.push_back(&m_sets[i]);
    if (going.empty())
        return {};
    // The views let go of the sets before they leave the document.
    Broadcast(HINT_SET_DELETED, going);
    return m_sets.DetachAll(going);
}

void CAmbrelDoc::RestoreSets(std::vector<RemovedSet> sets)
{
    if (sets.empty())
        return;
    const std::vector<CAmbrelSet*> inserted = m_sets.InsertAll(std::move(sets));
    Broadcast(HINT_SETS_RESTORED, {inserted.begin(), inserted.end()});
}

int32_t CAmbrelDoc::RollSet(const CAmbrelSet& set)
{
    m_log.Begin(set);
    const int32_t total = Own(set).Roll(this);
    m_log.End(total);
    RecordResult(set, total);
    return total;
}

int32_t CAmbrelDoc::RollOutside(CAmbrelSet& set)
{
    m_log.Begin(set);
    const int32_t total = set.Roll(this);
    m_log.End(total);
    return total;
}

void CAmbrelDoc::RecordResult(const CAmbrelSet& set, int32_t total)
{
    Own(set).m_nLastResult = total;
    m_changed = {&set};
    UpdateAllViews(nullptr, HINT_RESULT);
    m_changed.clear();
}

void CAmbrelDoc::ReplaceOptions(const CAmbrelSet& set, const CAmbrelSet& options)
{
    Own(set).SetOptions(options);
    Broadcast(HINT_SET_CHANGED, {&set});
}

void CAmbrelDoc::SetViewStyle(int32_t style)
{
    if (style == m_nViewStyle)
        return;
    m_nViewStyle = style;
    Broadcast(HINT_STYLE_CHANGED, {});
}
