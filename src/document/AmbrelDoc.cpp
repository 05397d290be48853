#include "document/AmbrelDoc.h"

#include "document/AddRollValues.h"
#include "framework/Archive.h"
#include "model/UpdateHints.h"

bool CAmbrelDoc::OnNewDocument()
{
    SetModifiedFlag(false);
    m_sets.RemoveAll();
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
    m_sets.Swap(loaded);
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
        RollSetArray none;
        m_sets.Swap(none);
        m_nViewStyle = STYLE_REPORT;
        UpdateAllViews(nullptr, HINT_DOC_LOADED);
        return;
    }
    Archive ar(bytes);
    Serialize(ar);
}

CAmbrelSet& CAmbrelDoc::AddSet(const AddRollValues& values)
{
    CAmbrelSet& set = m_sets.Append(values.MakeSet());
    SetModifiedFlag();
    UpdateAllViews(nullptr, HINT_SET_ADDED);
    return set;
}
