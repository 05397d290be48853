#include "model/KeepTally.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int64_t kMaxTalliedRange = 4096;
constexpr uint64_t kMaxValuesReserve = 1u << 16;
}  // namespace

KeepTally::KeepTally(int64_t lowest, int64_t highest, uint64_t expectedDice)
{
    const int64_t range = highest - lowest + 1;
    if (range > 0 && range <= kMaxTalliedRange) {
        m_base = lowest;
        m_range = static_cast<size_t>(range);
        m_counts.assign(m_range * kLanes, 0);
    } else {
        m_values.reserve(static_cast<size_t>(std::min(expectedDice, kMaxValuesReserve)));
    }
}

void KeepTally::AddBlock(const int32_t* dice, size_t count)
{
    if (m_counts.empty()) {
        for (size_t i = 0; i < count; ++i)
            Add(dice[i]);
        return;
    }
    uint32_t* lane0 = m_counts.data() - m_base;
    uint32_t* lane1 = lane0 + m_range;
    uint32_t* lane2 = lane1 + m_range;
    uint32_t* lane3 = lane2 + m_range;
    size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        ++lane0[dice[i]];
        ++lane1[dice[i + 1]];
        ++lane2[dice[i + 2]];
        ++lane3[dice[i + 3]];
    }
    for (; i < count; ++i)
        ++lane0[dice[i]];
}

uint32_t KeepTally::TopSum(uint32_t keep)
{
    uint32_t sum = 0;
    if (!m_counts.empty()) {
        uint64_t remaining = keep;
        // Values of 0 and below add nothing, whoever is kept.
        for (int64_t i = static_cast<int64_t>(m_range) - 1; i >= 0 && remaining > 0; --i) {
            const int64_t value = m_base + i;
            if (value <= 0)
                break;
            uint64_t count = 0;
            for (size_t lane = 0; lane < kLanes; ++lane)
                count += m_counts[lane * m_range + static_cast<size_t>(i)];
            const uint64_t taken = std::min(count, remaining);
            sum += static_cast<uint32_t>(taken) * static_cast<uint32_t>(value);
            remaining -= taken;
        }
        return sum;
    }
    if (keep < m_values.size()) {
        std::nth_element(m_values.begin(), m_values.begin() + keep, m_values.end(), std::greater<>());
        m_values.resize(keep);
    }
    for (int32_t v : m_values)
        sum += static_cast<uint32_t>(v);
    return sum;
}
