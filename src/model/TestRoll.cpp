#include "model/TestRoll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/AmbrelSet.h"

TestRollRun::TestRollRun(CAmbrelSet& set) : m_set(set) { m_totals.reserve(kRolls); }

bool TestRollRun::RollMore(int count)
{
    const int end = std::min(kRolls, RollsDone() + std::max(count, 0));
    while (RollsDone() < end) {
        RollReport report;
        const int32_t total = m_set.Roll(nullptr, &report);
        if (report.extraDiceRefused)
            ++m_cappedRolls;
        // Totals are 32-bit, so 10,000 of them add up exactly in a double.
        m_sum += static_cast<double>(total);
        m_minimum = std::min(m_minimum, total);
        m_maximum = std::max(m_maximum, total);
        m_totals.push_back(total);
    }
    return Done();
}

double TestRollRun::StandardDeviation() const
{
    if (m_totals.empty())
        return 0.0;
    const double mean = m_sum / static_cast<double>(m_totals.size());
    double squares = 0.0;
    for (int32_t total : m_totals) {
        const double d = static_cast<double>(total) - mean;
        squares += d * d;
    }
    return std::sqrt(squares / static_cast<double>(m_totals.size()));
}

std::string TestRollRun::CappedNote() const
{
    if (m_cappedRolls == 0)
        return {};
    char text[160];
    std::snprintf(text, sizeof text, "%d of the %d rolls stopped after 10000 extra dice.", m_cappedRolls,
                  RollsDone());
    return text;
}

std::string TestRollRun::FormatMean(double mean)
{
    char text[400];
    std::snprintf(text, sizeof text, "The mean of the rolls is: %0.4lf", mean);
    return text;
}
