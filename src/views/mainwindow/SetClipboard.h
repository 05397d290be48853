#pragma once

#include <QString>
#include <vector>

#include "model/AmbrelSet.h"

class QMimeData;

// Roll sets on the clipboard. Copying puts two forms there: the sets as the
// file format stores them, under Ambrel's own type (so another Ambrel window
// pastes them whole), and plain text, one "name<TAB>notation" line a set.
// Pasting takes Ambrel's form, or plain text of one notation per line, with
// or without a name and a tab before it.
namespace SetClipboard {

constexpr char kMimeType[] = "application/x-ambrel-sets";

QMimeData* Copy(const std::vector<const CAmbrelSet*>& sets);

// Whether there is something to paste: Ambrel's form, or text whose first
// line reads as a set.
bool MayPaste(const QMimeData* data);

struct Pasted {
    std::vector<CAmbrelSet> sets;
    QString error;  // "Line 3: Expected a die such as "d6" (column 1)."; then no sets
};
Pasted Read(const QMimeData* data);

}  // namespace SetClipboard
