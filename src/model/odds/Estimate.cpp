#include "model/odds/Estimate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "framework/Translatable.h"
#include "model/AmbrelSet.h"
#include "model/RollLimit.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/Parallel.h"
#include "model/odds/Odds.h"

namespace {

constexpr uint64_t kRolls = 1'000'000;
// Fewer rolls of a set of many dice: the rolls of one estimate throw about
// this many dice at most, which keeps them within a second or two and on
// distinct stretches of the generator. It depends on the set alone, so that
// a seed gives the same rolls anywhere.
constexpr uint64_t kMostDice = 500'000'000;
constexpr uint64_t kFewestRolls = 1'000;
// Fewer rolls than this are no estimate (a mean from 2 rolls of billions of
// dice is a guess): the set is then too large to estimate.
constexpr size_t kFewestToEstimate = 100;
// The rolls go in blocks of their own dice, whichever thread rolls them, so
// that a seed gives the same rolls however many cores there are.
constexpr unsigned kBlocks = 64;
constexpr auto kTime = std::chrono::seconds(2);
constexpr auto kSeededTime = std::chrono::seconds(30);

uint64_t RollsFor(const CAmbrelSet& set)
{
    const uint64_t dice = std::max<uint64_t>(1, static_cast<uint32_t>(set.m_nRollCount));
    return std::clamp<uint64_t>(kMostDice / dice, kFewestRolls, kRolls) / kBlocks * kBlocks;
}

// The odds as the rolls show them: each total's share of `all`.
void SetShares(std::vector<int32_t> all, Odds& odds)
{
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

}  // namespace

void EstimateOdds(const CAmbrelSet& set, Odds& odds, const std::atomic<bool>* stop, std::optional<uint32_t> seed)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + (seed ? Clock::duration(kSeededTime) : Clock::duration(kTime));
    const uint32_t base = seed ? *seed : DieGenerator::TickCount();
    const uint64_t perBlock = RollsFor(set) / kBlocks;
    std::vector<std::vector<int32_t>> totals(kBlocks);
    std::atomic<bool> over{false}, failed{false};
    // Threads of its own rather than the shared workers: an estimate takes
    // seconds, which a roll waiting for the workers must not.
    const unsigned workers = std::max(1u, Parallel::Workers());
    // A roll of a file's billions of dice takes seconds: it looks too.
    const RollLimit limit{.stop = stop, .enough = &over, .deadline = deadline};
    const auto rollPart = [&](unsigned part) {
        try {
            CAmbrelSet copy = set;  // a roll keeps its result in the set
            for (unsigned block = part; block < kBlocks && !over; block += workers) {
                DieGenerator::Seed(base + block * 0x9E3779B9u);
                std::vector<int32_t>& rolled = totals[block];
                rolled.reserve(perBlock);
                for (uint64_t i = 0; i < perBlock; ++i) {
                    // A roll can throw a million dice: look before each, and within.
                    if (limit.Reached()) {
                        over = true;
                        break;
                    }
                    RollReport report{.limit = &limit};
                    const int32_t total = copy.Roll(nullptr, &report);
                    // A roll too large to make gives no total: nothing to estimate from.
                    if (report.stopped || report.tooLarge) {
                        over = true;
                        break;
                    }
                    rolled.push_back(total);
                }
            }
        } catch (...) {
            failed = true;  // out of memory, say: no estimate rather than a wrong one
            over = true;
        }
    };
    // A part whose thread the system will not start (a memory limit, say)
    // is rolled here, once the others are under way.
    std::vector<std::thread> threads;
    std::vector<unsigned> here;
    for (unsigned part = 0; part < workers; ++part) {
        try {
            threads.emplace_back(rollPart, part);
        } catch (const std::system_error&) {
            here.push_back(part);
        }
    }
    for (unsigned part : here)
        rollPart(part);
    for (std::thread& thread : threads)
        thread.join();
    if (failed || (stop && stop->load(std::memory_order_relaxed)))
        return;
    std::vector<int32_t> all;
    for (const auto& rolled : totals)
        all.insert(all.end(), rolled.begin(), rolled.end());
    if (all.size() < kFewestToEstimate) {
        odds.why += " " +
            Translatable::Translated("Odds",
                                     AMBREL_TEXT("Odds",
                                                 "It is too large to estimate too: only %1 rolls came within the "
                                                 "time allowed, and %2 are needed."),
                                     {std::to_string(all.size()), std::to_string(kFewestToEstimate)});
        return;
    }
    SetShares(std::move(all), odds);
}
