#include "model/odds/Estimate.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/Parallel.h"
#include "model/odds/Odds.h"

namespace {

constexpr uint64_t kRolls = 1'000'000;
// The rolls go in blocks of their own dice, whichever core rolls them, so
// that a seed gives the same rolls however many cores there are.
constexpr unsigned kBlocks = 64;
constexpr uint64_t kRollsPerBlock = kRolls / kBlocks;
constexpr auto kTime = std::chrono::seconds(2);
constexpr auto kSeededTime = std::chrono::seconds(30);

}  // namespace

void EstimateOdds(const CAmbrelSet& set, Odds& odds, const std::atomic<bool>* stop, std::optional<uint32_t> seed)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + (seed ? Clock::duration(kSeededTime) : Clock::duration(kTime));
    const uint32_t base = seed ? *seed : DieGenerator::TickCount();
    std::vector<std::vector<int32_t>> totals(kBlocks);
    std::atomic<bool> over{false};
    const unsigned workers = std::max(1u, Parallel::Workers());
    const uint32_t before = DieGenerator::State();
    Parallel::Run(workers, [&](unsigned part) {
        CAmbrelSet copy = set;  // a roll keeps its result in the set
        for (unsigned block = part; block < kBlocks && !over; block += workers) {
            DieGenerator::Seed(base + block * 0x9E3779B9u);
            std::vector<int32_t>& rolled = totals[block];
            rolled.reserve(kRollsPerBlock);
            for (uint64_t i = 0; i < kRollsPerBlock; ++i) {
                if (i % 64 == 0 &&
                    (over || (stop && stop->load(std::memory_order_relaxed)) || Clock::now() > deadline)) {
                    over = true;
                    break;
                }
                rolled.push_back(copy.Roll(nullptr));
            }
        }
    });
    DieGenerator::SetState(before);
    if (stop && stop->load(std::memory_order_relaxed))
        return;
    std::vector<int32_t> all;
    for (const auto& rolled : totals)
        all.insert(all.end(), rolled.begin(), rolled.end());
    if (all.empty())
        return;
    std::sort(all.begin(), all.end());
    odds.outcomes.clear();
    for (size_t i = 0; i < all.size();) {
        size_t j = i;
        while (j < all.size() && all[j] == all[i])
            ++j;
        odds.outcomes.emplace_back(all[i], static_cast<double>(j - i) / static_cast<double>(all.size()));
        i = j;
    }
    odds.estimated = true;
    odds.rolls = all.size();
}
