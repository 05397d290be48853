#include "views/history/DocumentCommands.h"

#include <QCoreApplication>

#include "framework/gui/QtText.h"

namespace {
// Its texts, translated.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DocumentCommands)
};
}  // namespace

QString NameOfSets(const std::vector<const CAmbrelSet*>& sets)
{
    if (sets.size() == 1)
        return ToQString(sets.front()->ShownName());
    return Text::tr("%1 Roll Sets").arg(sets.size());
}

AddSetsCommand::AddSetsCommand(CAmbrelDoc& document, std::vector<CAmbrelSet> sets, const QString& what)
    : m_document(document), m_toAdd(std::move(sets))
{
    std::vector<const CAmbrelSet*> named;
    for (const CAmbrelSet& set : m_toAdd)
        named.push_back(&set);
    setText(what.arg(NameOfSets(named)));
}

void AddSetsCommand::redo()
{
    if (m_added.empty()) {
        // One set is added as Add adds it; many in one step, so that a
        // paste of thousands costs no more than opening them.
        if (m_toAdd.size() == 1)
            m_added.push_back(&m_document.AddSet(m_toAdd.front()));
        else
            m_added = m_document.AddSets(m_toAdd);
        m_toAdd.clear();
    } else {
        m_document.RestoreSets(std::move(m_removed));
        m_removed.clear();
    }
}

void AddSetsCommand::undo() { m_removed = m_document.RemoveSets(m_added); }

DeleteSetsCommand::DeleteSetsCommand(CAmbrelDoc& document, std::vector<const CAmbrelSet*> sets, const QString& what)
    : m_document(document), m_sets(std::move(sets))
{
    setText(what.arg(NameOfSets(m_sets)));
}

void DeleteSetsCommand::redo() { m_removed = m_document.RemoveSets(m_sets); }

void DeleteSetsCommand::undo()
{
    m_document.RestoreSets(std::move(m_removed));
    m_removed.clear();
}

EditSetCommand::EditSetCommand(CAmbrelDoc& document, const CAmbrelSet& set, const CAmbrelSet& after,
                               const QString& what)
    : m_document(document), m_set(set)
{
    m_before.SetOptions(set);
    m_after.SetOptions(after);
    setText(what.arg(NameOfSets({&set})));
}

void EditSetCommand::redo() { m_document.ReplaceOptions(m_set, m_after); }
void EditSetCommand::undo() { m_document.ReplaceOptions(m_set, m_before); }

StyleCommand::StyleCommand(CAmbrelDoc& document, int32_t style)
    : m_document(document), m_before(document.ViewStyle()), m_after(style)
{
    setText(Text::tr("Change View"));
}

void StyleCommand::redo() { m_document.SetViewStyle(m_after); }
void StyleCommand::undo() { m_document.SetViewStyle(m_before); }
