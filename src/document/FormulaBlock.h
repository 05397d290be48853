#pragma once

#include "document/RollSetArray.h"

class Archive;

// The formulas of a document's sets, in a block after the last classic
// record: the marker "AMBF", a version, the block's length, then for each
// set that has a formula its place and the formula. Readers have always
// ignored the bytes after the last record, so an older Ambrel opens such a
// file and rolls each set's classic fields, which hold the nearest classic
// set. A document of classic sets has no block: its bytes are as they were.
namespace FormulaBlock {

constexpr uint32_t kVersion = 1;

// Writes the block, or nothing when no set has a formula.
void Store(Archive& ar, const RollSetArray& sets);

enum class Found {
    None,  // the file ends, or goes on with bytes of no block
    Read,  // the formulas are the sets' now
    Newer,  // a block of a later version: its options are not understood
};

// Reads the block, if the bytes left begin with one, into `sets`. A block
// that is malformed (cut short, counts larger than its bytes, unknown
// fields or values out of their range) throws ArchiveException(BadFormat)
// before any set is changed.
Found Load(Archive& ar, RollSetArray& sets);

}  // namespace FormulaBlock
