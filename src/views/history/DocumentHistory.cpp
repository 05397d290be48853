#include "views/history/DocumentHistory.h"

#include "document/AmbrelDoc.h"

DocumentHistory::DocumentHistory(CAmbrelDoc& document, QObject* parent) : QUndoStack(parent)
{
    const auto follow = [this, &document] { document.SetModifiedFlag(!isClean()); };
    connect(this, &QUndoStack::indexChanged, this, follow);
    connect(this, &QUndoStack::cleanChanged, this, follow);
}
