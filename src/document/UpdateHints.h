#pragma once

// Hint numbers carried by the document's update broadcast. Their values are
// shared with every view and must not change.
enum UpdateHint : int {
    HINT_NONE = 0,  // the initial update of a view after New and Open
    HINT_SET_ADDED = 257,
    HINT_SET_DELETED = 258,
    HINT_TRANSCRIPT = 259,
    HINT_DOC_CLEARED = 1280,
    HINT_DOC_LOADED = 1281,
    // Ambrel's own, for changes that undo and paste make: the sets concerned
    // are the document's ChangedSets().
    HINT_SETS_RESTORED = 1536,  // sets put back where they were
    HINT_SET_CHANGED = 1537,  // a set's options replaced
    HINT_STYLE_CHANGED = 1538,  // the display style
    HINT_SETS_ADDED = 1539,  // sets appended in one step (a paste of several)
    HINT_RESULT = 1540,  // a set's last result, after a roll
};
