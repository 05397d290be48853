#pragma once

#include <QUndoStack>

class CAmbrelDoc;

// The undo history of one document, the one place every change a user makes
// goes through: Do() makes a change and keeps it to undo. The document's
// modified mark follows the history: back at the state last saved or opened
// it goes, past it it comes back.
class DocumentHistory : public QUndoStack {
public:
    explicit DocumentHistory(CAmbrelDoc& document, QObject* parent = nullptr);

    void Do(QUndoCommand* command) { push(command); }
};
