#pragma once

#include <QUndoCommand>
#include <vector>

#include "document/AmbrelDoc.h"

// Every change a user makes to the document, as a step of the undo history,
// named by `what` with %1 for the sets ("Delete %1": "Delete Fireball"), so
// that a translation can put the name where its language wants it.
// Each makes its change through the document's own operations, so the views
// follow an undo or a redo as they follow the change itself. Sets keep their
// addresses across the history: a removed set waits in its command.

// Add, Paste and Add as Set: appends sets; undone, they leave again.
class AddSetsCommand : public QUndoCommand {
public:
    AddSetsCommand(CAmbrelDoc& document, std::vector<CAmbrelSet> sets, const QString& what);
    void redo() override;
    void undo() override;

private:
    CAmbrelDoc& m_document;
    std::vector<CAmbrelSet> m_toAdd;
    std::vector<const CAmbrelSet*> m_added;
    std::vector<CAmbrelDoc::RemovedSet> m_removed;
};

// Delete and Cut: removes sets; undone, they return where they were.
class DeleteSetsCommand : public QUndoCommand {
public:
    DeleteSetsCommand(CAmbrelDoc& document, std::vector<const CAmbrelSet*> sets, const QString& what);
    void redo() override;
    void undo() override;

private:
    CAmbrelDoc& m_document;
    std::vector<const CAmbrelSet*> m_sets;
    std::vector<CAmbrelDoc::RemovedSet> m_removed;
};

// The property sheet's OK and renaming in place: every option of one set.
class EditSetCommand : public QUndoCommand {
public:
    EditSetCommand(CAmbrelDoc& document, const CAmbrelSet& set, const CAmbrelSet& after, const QString& what);
    void redo() override;
    void undo() override;

private:
    CAmbrelDoc& m_document;
    const CAmbrelSet& m_set;
    CAmbrelSet m_before;
    CAmbrelSet m_after;
};

// The four display styles.
class StyleCommand : public QUndoCommand {
public:
    StyleCommand(CAmbrelDoc& document, int32_t style);
    void redo() override;
    void undo() override;

private:
    CAmbrelDoc& m_document;
    int32_t m_before;
    int32_t m_after;
};

// "Fireball" for one set, "3 Roll Sets" for more: what an Undo item names.
QString NameOfSets(const std::vector<const CAmbrelSet*>& sets);
