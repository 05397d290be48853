#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "document/RollSetArray.h"
#include "framework/Document.h"

class Archive;
struct AddRollValues;

// Ambrel's document: the roll sets and the display style of the list. Every
// change reaches the views through UpdateAllViews with a hint of UpdateHints.h.
class CAmbrelDoc : public Document {
public:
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

    // The Add command after OK: appends the set made of the dialog's values,
    // broadcasts HINT_SET_ADDED and marks the document modified.
    CAmbrelSet& AddSet(const AddRollValues& values);

    RollSetArray m_sets;
    int32_t m_nViewStyle = STYLE_REPORT;
};
