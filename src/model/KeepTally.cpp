/*
 * Sums the highest dice of a roll without putting them in order. The constructor picks one of
 * three ways from the value range and the keep count: a count per value, a bare running sum, or a
 * buffer of positive values. AddBlock feeds whichever was picked, and TopSum reads it once the
 * dice are in.
 */
#include "model/KeepTally.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int64_t kMaxTalliedRange = 4096;
constexpr uint64_t kCompactSlack = 1024;
}  // namespace

KeepTally::KeepTally(uint32_t keep, int64_t lowest, int64_t highest, uint64_t maxDice)
    : m_keep(keep)
{
    const int64_t range = highest - lowest + 1;
    if (range > 0 && range <= kMaxTalliedRange) {
        m_base = lowest;
        m_range = static_cast<size_t>(range);
        m_counts.assign(m_range * kLanes, 0);
    } else if (keep >= maxDice) {
        m_keepsAll = true;
    } else {
        // One allocation per roll: the buffer never grows past this.
        m_values.reserve(static_cast<size_t>(std::min(maxDice, 2 * uint64_t{keep} + kCompactSlack)));
    }
}

void KeepTally::AddBlock(const int32_t* dice, size_t count)
{
    if (m_counts.empty()) {
        for (size_t i = 0; i < count; ++i)
            Add(dice[i]);
        return;
    }
    uint32_t* const lanes = m_counts.data();
    const size_t range = m_range;
    auto slot = [this](int32_t v) { return static_cast<size_t>(v - m_base); };
    size_t i = 0;
    // Die i + L counts in lane L, at L * range + (value - m_base): with values 1 to 6, a 4 in the
    // third lane lands at 2 * 6 + 3 = 15.
    for (; i + kLanes <= count; i += kLanes) {
        ++lanes[slot(dice[i])];
        ++lanes[range + slot(dice[i + 1])];
        ++lanes[2 * range + slot(dice[i + 2])];
        ++lanes[3 * range + slot(dice[i + 3])];
    }
    for (; i < count; ++i)
        ++lanes[slot(dice[i])];
}

// Moves the highest m_keep values to the front, unordered, which is enough for a sum. A dropped
// value has m_keep others at least as high, so later dice cannot bring it back.
void KeepTally::Compact()
{
    if (m_keep < m_values.size()) {
        std::nth_element(m_values.begin(), m_values.begin() + m_keep, m_values.end(), std::greater<>());
        m_values.resize(m_keep);
    }
}

uint32_t KeepTally::TopSum()
{
    if (!m_counts.empty()) {
        uint32_t sum = 0;
        uint64_t remaining = m_keep;
        // Values of 0 and below add nothing, whoever is kept.
        for (int64_t i = static_cast<int64_t>(m_range) - 1; i >= 0 && remaining > 0; --i) {
            const int64_t value = m_base + i;
            if (value <= 0)
                break;
            uint64_t count = 0;
            for (size_t lane = 0; lane < kLanes; ++lane)
                count += m_counts[lane * m_range + static_cast<size_t>(i)];
            const uint64_t taken = std::min(count, remaining);
            // Keeping 3 of 6, 6, 5, 2 takes two 6s, then one 5: 17. The product and sum wrap mod
            // 2^32.
            sum += static_cast<uint32_t>(taken) * static_cast<uint32_t>(value);
            remaining -= taken;
        }
        return sum;
    }
    if (m_keepsAll)
        return m_sum;
    Compact();
    uint32_t sum = 0;
    for (int32_t v : m_values)
        sum += static_cast<uint32_t>(v);
    return sum;
}
