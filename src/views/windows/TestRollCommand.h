#pragma once

#include <vector>

class CAmbrelDoc;
class CAmbrelSet;
class QWidget;

// Test Roll: each set in turn is rolled 10,000 times without a transcript and
// its mean shown in a "Results" box; the next set is tested once the box is
// closed. A test that runs past half a second shows a progress dialog whose
// Cancel ends the command, with no box for that set or those after it. Each
// set's last roll, if any, is kept in the document as its last result.
void RunTestRolls(CAmbrelDoc& document, const std::vector<const CAmbrelSet*>& sets, QWidget* parent);
