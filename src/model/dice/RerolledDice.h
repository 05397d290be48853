#pragma once

#include <cstdint>
#include <optional>

// Added dice that are thrown again when they show a value in a range, summed
// a block at a time: the dice come from the generator as FillDice makes them,
// which die each throw belongs to is found for 64 throws at once from the
// bits of those in the range, and the throws that count are summed without a
// branch on a value. The same total, and the generator left in the same
// place, as throwing the dice one by one.
namespace RerolledDice {

struct Rule {
    uint32_t sides;
    int32_t shift;  // a die's value is its face plus this
    int32_t from, to;  // the values thrown again
    bool always;  // until another value (else once)
    int32_t least, most;  // every value counted is bounded to these
};

// The sum (mod 2^32) of `count` dice. Rolling again until is bounded by
// `mostExtra` extra throws: where a roll would need more, nothing (and the
// generator is as it was), so that the caller rolls die by die.
std::optional<uint32_t> Sum(const Rule& rule, uint32_t count, uint32_t mostExtra);

}  // namespace RerolledDice
