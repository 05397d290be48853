#pragma once

#include <vector>

class CAmbrelSet;
class QWidget;

// Test Roll: each set in turn is rolled 10,000 times without a transcript and
// its mean shown in a "Results" box; the next set is tested once the box is
// closed. A test that runs past half a second shows a progress dialog whose
// Cancel ends the command, with no box for that set or those after it.
void RunTestRolls(const std::vector<CAmbrelSet*>& sets, QWidget* parent);
