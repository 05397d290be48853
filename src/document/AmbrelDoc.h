#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include <span>
#include <string>

#include "document/RollLog.h"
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
    // Each die of a roll goes to the roll log too.
    void Die(int32_t value) override { m_log.Die(value); }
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
    const CAmbrelSet& AddSet(const AddRollValues& values);
    // Appends a copy of `set` (no last result, no list item), as Add does.
    const CAmbrelSet& AddSet(const CAmbrelSet& set);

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
    int32_t RollSet(const CAmbrelSet& set);
    // Rolls a set that is not the document's (typed in the Roll box) into
    // the transcript and the roll log; nothing of the document changes.
    int32_t RollOutside(CAmbrelSet& set);
    // Every roll into the transcript, with its time and dice.
    const RollLog& Log() const { return m_log; }
    // Records `total` as the set's last result, as a roll does (HINT_RESULT).
    void RecordResult(const CAmbrelSet& set, int32_t total);
    // Keeps `total` as the set's last result without a word to the views:
    // Test Roll's last roll, which the file stores but the list does not
    // show (only a roll into the transcript rewrites the item).
    void KeepTestRollResult(const CAmbrelSet& set, int32_t total) { Own(set).m_nLastResult = total; }
    // Gives `set` the name and options of `options` (HINT_SET_CHANGED).
    void ReplaceOptions(const CAmbrelSet& set, const CAmbrelSet& options);
    // The display style (HINT_STYLE_CHANGED); nothing when it is the same.
    void SetViewStyle(int32_t style);

    // Takes `sets` and `style` in place of the document's, as opening a file
    // does (HINT_DOC_LOADED); the modified mark is the caller's to set.
    void ReplaceAll(RollSetArray sets, int32_t style);

    // The sets the last HINT_SET_DELETED, HINT_SETS_RESTORED,
    // HINT_SET_CHANGED or HINT_RESULT was about, while it is broadcast.
    const std::vector<const CAmbrelSet*>& ChangedSets() const { return m_changed; }

    // What the document holds; changes go through the operations above.
    const RollSetArray& Sets() const { return m_sets; }
    int32_t ViewStyle() const { return m_nViewStyle; }
    // Whether the file opened last holds options of a newer Ambrel, which
    // this one does not understand and a save would drop.
    bool HasNewerOptions() const { return m_newerOptions; }
    // Once saved, the file holds none.
    void NewerOptionsDropped() { m_newerOptions = false; }

private:
    void Broadcast(int hint, std::vector<const CAmbrelSet*> sets);
    // The document's own set behind a pointer it handed out: every set it
    // hands out is one of its own, held const by the views.
    static CAmbrelSet& Own(const CAmbrelSet& set) { return const_cast<CAmbrelSet&>(set); }

    RollSetArray m_sets;
    int32_t m_nViewStyle = STYLE_REPORT;
    bool m_newerOptions = false;

    std::vector<const CAmbrelSet*> m_changed;
    RollLog m_log;
};
