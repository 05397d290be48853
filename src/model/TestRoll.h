#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Translatable.h"
#include "model/AmbrelSet.h"

struct RollLimit;

// The Test Roll statistics of one set: 10,000 rolls of a copy of it, without
// a document. The rolls can be made in portions so that a long test can show
// progress; the copy's last result is that of the last roll made.
class TestRollRun {
public:
    static constexpr int kRolls = 10000;
    // The double nearest one ten-thousandth; the mean is the sum times it.
    static constexpr double kFactor = 0.0001;

    explicit TestRollRun(const CAmbrelSet& set);

    // Rolls up to `count` more times; true once all kRolls are done. Sets
    // whose rolls throw a fixed number of dice share the rolls out between
    // the cores; the totals and the generator end as rolling one by one.
    // Once `limit` is reached the roll under way is dropped and Stopped()
    // says so; the generator then stands where that roll began.
    bool RollMore(int count, const RollLimit* limit = nullptr);
    // Rolls a portion that takes a few hundredths of a second (each portion
    // sized from the time the last one took), so that whoever shows the
    // progress hears of it often while the cores share out the rolls: the
    // way the window, the command line and the benchmark all roll.
    bool RollPortion(const RollLimit* limit = nullptr);
    bool Done() const { return RollsDone() == kRolls; }
    bool Stopped() const { return m_stopped; }
    const CAmbrelSet& Set() const { return m_set; }
    int RollsDone() const { return static_cast<int>(m_totals.size()); }

    double Sum() const { return m_sum; }
    double Mean() const { return m_sum * kFactor; }
    int32_t Minimum() const { return m_minimum; }
    int32_t Maximum() const { return m_maximum; }
    double StandardDeviation() const;
    const std::vector<int32_t>& Totals() const { return m_totals; }
    // How many rolls the limit of 10,000 extra dice cut short, and a line
    // saying so ("12 of the 10000 rolls stopped after 10000 extra dice."),
    // empty when none was.
    std::string CappedNote() const;
    // A line saying that the set's totals can pass 32 bits and wrap, so that
    // the mean is of wrapped totals; empty where they cannot.
    std::string WrappedNote() const;

    // "The mean of the rolls is: 3.5012", in the user's language.
    static constexpr const char* kMeanText = AMBREL_TEXT("TestRoll", "The mean of the rolls is: %1");
    static std::string FormatMean(double mean);

private:
    void Record(int32_t total);

    CAmbrelSet m_set;
    double m_sum = 0.0;
    int32_t m_minimum = INT32_MAX;
    int32_t m_maximum = INT32_MIN;
    int m_cappedRolls = 0;
    int m_portion = 1;
    bool m_stopped = false;
    std::vector<int32_t> m_totals;
};
