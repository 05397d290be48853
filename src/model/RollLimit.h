#pragma once

#include <atomic>
#include <chrono>

// What may end a roll without a transcript before its last die: a flag
// another thread sets (Cancel, Ctrl+C, an estimate that has enough) and a
// time. A roll of a file's billions of dice takes seconds; those that look
// at their dice one by one check it every few thousand dice.
struct RollLimit {
    using Clock = std::chrono::steady_clock;

    const std::atomic<bool>* stop = nullptr;  // the user's: Cancel, say
    const std::atomic<bool>* enough = nullptr;  // the work's own: another part failed, say
    Clock::time_point deadline = Clock::time_point::max();

    bool Reached() const { return Set(stop) || Set(enough) || Clock::now() > deadline; }

private:
    static bool Set(const std::atomic<bool>* flag) { return flag && flag->load(std::memory_order_relaxed); }
};
