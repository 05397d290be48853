#include "model/keep/KeepTally.h"

#include <algorithm>
#include <functional>

#include "model/dice/DieGenerator.h"

namespace {
constexpr int64_t kMaxTalliedRange = 4096;
constexpr uint64_t kCompactSlack = 1024;
constexpr size_t kDigits = size_t{1} << 16;

// Up to this many values, each value's dice are counted by comparing the
// whole block with it, which the vector units do many dice at a time.
constexpr size_t kComparedRange = 16;

}  // namespace

KeepTally::KeepTally(uint32_t keep, int64_t lowest, int64_t highest, uint64_t maxDice, size_t maxBuffered)
    : m_keep(keep)
{
    const int64_t range = highest - lowest + 1;
    const uint64_t buffered = std::min(maxDice, 2 * uint64_t{keep} + kCompactSlack);
    if (range > 0 && range <= kMaxTalliedRange) {
        m_form = Form::Counts;
        m_base = lowest;
        m_range = static_cast<size_t>(range);
        m_counts.assign(m_range * kLanes, 0);
    } else if (keep >= maxDice) {
        m_form = Form::Sum;
    } else if (buffered <= maxBuffered) {
        // One allocation per roll: the buffer never grows past this.
        m_form = Form::Buffer;
        m_values.reserve(static_cast<size_t>(buffered));
    } else {
        m_form = Form::Digits;
        m_digitCounts.assign(kDigits, 0);
        m_digitSums.assign(kDigits, 0);
    }
}

void KeepTally::AddBlock(const int32_t* dice, size_t count)
{
    if (m_counts.empty()) {
        for (size_t i = 0; i < count; ++i)
            Add(dice[i]);
        return;
    }
    uint64_t* const lanes = m_counts.data();
    const size_t range = m_range;
    // A few dice are quicker counted one by one than compared in vectors.
    if (range <= kComparedRange && count >= 64) {
        for (size_t v = 0; v < range; ++v)
            lanes[v] += DieGenerator::CountEqual(dice, count, static_cast<int32_t>(m_base + static_cast<int64_t>(v)));
        return;
    }
    auto slot = [this](int32_t v) { return static_cast<size_t>(v - m_base); };
    size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        ++lanes[slot(dice[i])];
        ++lanes[range + slot(dice[i + 1])];
        ++lanes[2 * range + slot(dice[i + 2])];
        ++lanes[3 * range + slot(dice[i + 3])];
    }
    for (; i < count; ++i)
        ++lanes[slot(dice[i])];
}

KeepTally KeepTally::EmptyCopy() const
{
    KeepTally copy = *this;
    std::fill(copy.m_counts.begin(), copy.m_counts.end(), 0);
    return copy;
}

void KeepTally::AddCounts(const KeepTally& part)
{
    for (size_t i = 0; i < m_counts.size(); ++i)
        m_counts[i] += part.m_counts[i];
}

bool KeepTally::NeedsAnotherPass()
{
    if (m_form != Form::Digits || m_pass != 0)
        return false;
    // Walk down the high digits until the keep count is reached; every value
    // of a higher digit is kept.
    uint64_t remaining = m_keep;
    m_sum = 0;
    for (size_t digit = kDigits; digit-- > 0;) {
        const uint64_t count = m_digitCounts[digit];
        if (count >= remaining) {
            if (count == remaining) {
                m_sum += m_digitSums[digit];
                return false;
            }
            m_highDigit = static_cast<uint32_t>(digit);
            m_stillNeeded = remaining;
            m_pass = 1;
            std::fill(m_digitCounts.begin(), m_digitCounts.end(), 0);
            return true;
        }
        m_sum += m_digitSums[digit];
        remaining -= count;
    }
    return false;  // fewer positive dice than the keep count: zeros fill in
}

void KeepTally::Compact()
{
    if (m_keep < m_values.size()) {
        std::nth_element(m_values.begin(), m_values.begin() + m_keep, m_values.end(), std::greater<>());
        m_values.resize(m_keep);
    }
}

uint32_t KeepTally::TopSum()
{
    switch (m_form) {
    case Form::Counts:
        return TopSumOfCounts(m_range, m_base, m_keep, [this](size_t i) {
            uint64_t count = 0;
            for (size_t lane = 0; lane < kLanes; ++lane)
                count += m_counts[lane * m_range + i];
            return count;
        });
    case Form::Sum:
        return m_sum;
    case Form::Buffer: {
        Compact();
        uint32_t sum = 0;
        for (int32_t v : m_values)
            sum += static_cast<uint32_t>(v);
        return sum;
    }
    case Form::Digits: {
        uint32_t sum = m_sum;
        if (m_pass == 1) {
            uint64_t remaining = m_stillNeeded;
            for (size_t low = kDigits; low-- > 0 && remaining > 0;) {
                const uint64_t taken = std::min(m_digitCounts[low], remaining);
                sum += static_cast<uint32_t>(taken) * ((m_highDigit << 16) | static_cast<uint32_t>(low));
                remaining -= taken;
            }
        }
        return sum;
    }
    }
    return 0;
}
