#pragma once

class CMainFrame;

// At start: offers back each window's unsaved sets that a crash or a power
// cut left behind ("Ambrel did not close normally. Recover the unsaved
// changes to %1?", Yes by default), over `frame`. The first one recovered
// goes into `frame` when it holds nothing (a new, untouched document), every
// other into a window of its own, shown and deleted when closed. No discards
// the copy; a copy that cannot be read is reported and kept aside, never
// deleted.
void OfferRecovery(CMainFrame& frame);
