#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

class CAmbrelSet;
struct Odds;

// Where a set's exact odds are beyond their budget: its odds as rolls of the
// engine show them. 1,000,000 rolls (fewer of a set of many dice: about
// 500,000,000 dice in all), shared between the cores, or as many as two
// seconds allow; with a seed the rolls are the same on every machine (as long
// as thirty seconds allow them all). Fills the outcomes (each total's share
// of the rolls), `estimated` and `rolls`; nothing when stopped or out of memory.
void EstimateOdds(const CAmbrelSet& set, Odds& odds, const std::atomic<bool>* stop, std::optional<uint32_t> seed);
