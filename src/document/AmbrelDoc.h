#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include <span>
#include <string>

#include "document/RollSetArray.h"
#include "framework/Document.h"
#include "model/RollTranscript.h"

class Archive;
struct AddRollValues;

// Ambrel's document: the roll sets and the display style of the list. Every
// change reaches the views through UpdateAllViews with a hint of UpdateHints.h.
class CAmbrelDoc : public Document, public RollTranscript {
public:
    // A roll's transcript goes to the views, line by line (HINT_TRANSCRIPT);
    // whether to go on is the progress observer's to say.
    void Write(const char* text) override;
    bool KeepGoing() const override { return Document::KeepGoing(); }

    // Display styles of the roll list.
    enum ViewStyle : int32_t { STYLE_LARGE_ICONS = 0, STYLE_REPORT = 1, STYLE_SMALL_ICONS = 2, STYLE_LIST = 3 };

    // Empties the document, resets the style and broadcasts HINT_DOC_CLEARED.
    bool OnNewDocument();

    // Storing writes the whole document. Loading reads a whole document and
    // only then replaces the sets and style and broadcasts HINT_DOC_LOADED; a
    // failure (ArchiveException) leaves the document as it was.
    void Serialize(Archive& ar);

    // The file bytes of the document.
    std::string Store() const;
    // Loads the file bytes; throws ArchiveException and then changes nothing.
    // No bytes at all load as an empty document with the report style.
    void Load(std::span<const std::byte> bytes);

    // Every change of the sets and the style goes through these, whoever
    // makes it (the views, undo and redo, paste, ambrel-cli): each tells the
    // views with its hint and marks the document modified.

    // The Add command after OK: appends the set made of the dialog's values,
    // broadcasts HINT_SET_ADDED and marks the document modified.
    CAmbrelSet& AddSet(const AddRollValues& values);
    // Appends a copy of `set` (no last result, no list item), as Add does.
    CAmbrelSet& AddSet(const CAmbrelSet& set);

    // Appends copies of `sets` in one step, as Add does for each
    // (HINT_SETS_ADDED); returns the new sets in order.
    std::vector<const CAmbrelSet*> AddSets(const std::vector<CAmbrelSet>& sets);

    // A set taken out of the document, with the position it had there.
    using RemovedSet = RollSetArray::Placed;
    // Takes `sets` out (HINT_SET_DELETED) and hands them over, in document
    // order, so that they can be put back at the same address.
    std::vector<RemovedSet> RemoveSets(const std::vector<const CAmbrelSet*>& sets);
    // Puts removed sets back at their positions (HINT_SETS_RESTORED).
    void RestoreSets(std::vector<RemovedSet> sets);
    // Rolls a set of the document into the transcript and records its total
    // as the set's last result, which the file stores (HINT_RESULT). A roll
    // does not mark the document modified.
    int32_t RollSet(CAmbrelSet& set);
    // Gives `set` the name and options of `options` (HINT_SET_CHANGED).
    void ReplaceOptions(CAmbrelSet& set, const CAmbrelSet& options);
    // The display style (HINT_STYLE_CHANGED); nothing when it is the same.
    void SetViewStyle(int32_t style);

    // The sets the last HINT_SET_DELETED, HINT_SETS_RESTORED or
    // HINT_SET_CHANGED was about, while it is broadcast.
    const std::vector<const CAmbrelSet*>& ChangedSets() const { return m_changed; }

    RollSetArray m_sets;
    int32_t m_nViewStyle = STYLE_REPORT;

private:
    void Broadcast(int hint, std::vector<const CAmbrelSet*> sets);

    std::vector<const CAmbrelSet*> m_changed;
};
