#pragma once

#include <cstdint>

// Keep highest of a handful of plain dice, as 4d6 keep 3 or 2d20 keep 1: such
// sets are rolled thousands of times in a row, and a tally would cost more
// than the dice. Nothing here branches on a die's value, since random dice
// would make every such branch a wrong guess.
namespace KeepFewDice {

// Most dice this handles.
constexpr uint32_t kMostDice = 16;

// Whether the few dice kept (or dropped) can be picked out one by one in
// fewer looks than sorting takes; counting per face is quicker otherwise,
// where the dice have few enough sides.
bool FewPicks(uint32_t count, uint32_t keep);

// Throws the next `count` (at most kMostDice) dice of `sides` sides, moving
// the generator past them, and returns the sum (mod 2^32) of the `keep`
// highest. As with any keep-highest roll, values of 0 and below (dice of more
// than 2^31 sides wrap) never beat the zeros the kept dice start as.
uint32_t TopSum(uint32_t sides, uint32_t count, uint32_t keep);

}  // namespace KeepFewDice
