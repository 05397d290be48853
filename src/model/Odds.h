#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CAmbrelSet;

// The exact odds of a roll set: the probability of every total that Roll can
// return, for ideal dice (each face equally likely, dice independent), with
// everything the engine does: the combine mode, the constants, Fudge bands,
// the open-ended rules, the limit of 10,000 extra dice and 32-bit totals.
struct Odds {
    // Every probability is within 1e-12 of the true one. Chains of open-ended
    // rolls are followed until less than 1e-15 is left out (`omitted`).
    bool exact = false;
    // Why not, when not exact: the set is too large for the time and memory
    // allowed, or its rules are beyond the calculation.
    std::string why;
    double omitted = 0.0;
    // Ascending totals and their probabilities; empty when not exact.
    std::vector<std::pair<int32_t, double>> outcomes;
    // Over the outcomes; for a set too large, from closed forms where they exist.
    std::optional<double> mean;
    std::optional<double> sd;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t median = 0;

    // P(total >= outcomes[i].first) and P(total <= ...), by index.
    std::vector<double> AtLeast() const;
    std::vector<double> AtMost() const;
};

// Computes the odds of `set`. Work is bounded (about 5 s and 256 MB); a set
// beyond that gets an answer that says so. `stop`, when it becomes true,
// ends the work early with an answer that is not exact.
Odds ComputeOdds(const CAmbrelSet& set, const std::atomic<bool>* stop = nullptr);
