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
    // The smallest and largest totals the set can roll, however unlikely:
    // the outcomes may stop short of them where the tails hold nothing. For
    // an estimate, the smallest and largest rolled.
    int32_t minimum = 0;
    int32_t maximum = 0;
    // The lower median: the smallest total with at least half the
    // probability at or below it.
    int32_t median = 0;
    // Where the exact odds are beyond their budget (`exact` false, `why`
    // says why): estimated from `rolls` rolls of the engine. The outcomes
    // are each total's share of the rolls, and the summary is theirs (the
    // mean and deviation exact where closed forms give them).
    bool estimated = false;
    uint64_t rolls = 0;
    // Whether the mean is the rolls' (not a closed form's, which is exact).
    bool meanFromRolls = false;
    // Half the width of the 95% interval of the mean (0 where it is exact),
    // and of the probability `p` of an estimate (Wilson's score interval).
    double MeanMargin() const;
    double Margin(double p) const;

    // The chance of each word a set's bands give its totals ("Strong Hit"),
    // in the order of the bands (OutcomeWords.h numbers them).
    std::vector<std::pair<int32_t, double>> words;
    // Whether the set's totals can pass 32 bits and wrap around, as the
    // engine and the file keep them: every figure here is of wrapped totals.
    bool wraps = false;

    // Whether there are outcomes to show, exact or estimated.
    bool Known() const { return (exact || estimated) && !outcomes.empty(); }

    // P(total >= outcomes[i].first) and P(total <= ...), by index.
    std::vector<double> AtLeast() const;
    std::vector<double> AtMost() const;

    // What a table or listing shows: the outcomes from `first` to `last`
    // (indexes), which leave out less than `leftOutAtMost` of the
    // probability in the two tails together; `leftOut` totals the set can
    // roll are not shown. A chart leaves out more: bars of the far tails of
    // an open-ended chain would be too low to see, and squeeze the rest.
    static constexpr double kLeftOutAtMost = 1e-9;
    static constexpr double kChartLeftOutAtMost = 1e-4;
    struct Shown {
        size_t first = 0;
        size_t last = 0;
        int64_t leftOut = 0;
        double probabilityLeftOut = 0;  // of the computed outcomes not shown
        bool Narrower() const { return leftOut > 0; }
    };
    Shown ShownOutcomes(double leftOutAtMost = kLeftOutAtMost) const;
};

// A probability in percent as Ambrel shows it: four decimals ("12.5000%"),
// or where those would show nothing, two figures ("3.1e-9%").
std::string FormatPercent(double probability);
// A mean or deviation with up to four decimals and no trailing zeros
// ("12.2446", "10.5", "50500000").
std::string FormatDecimal(double value);

// Computes the odds of `set`. Work is bounded (about 5 s and 256 MB); a set
// beyond that gets an answer that says so. `stop`, when it becomes true,
// ends the work early with an answer that is not exact.
// Where the set is beyond that, the odds are estimated from rolls (see
// EstimateOdds): reproducibly when `estimateSeed` is given.
Odds ComputeOdds(const CAmbrelSet& set, const std::atomic<bool>* stop = nullptr,
                 std::optional<uint32_t> estimateSeed = std::nullopt);
