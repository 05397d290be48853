#pragma once

#include <cstdint>
#include <vector>

// The dice kept in keep-highest mode: a multiset of `keepCount` values that
// starts as that many zeros. A die at or above the lowest kept value replaces
// it; a lower one is dropped. The shown total is the sum of the kept values.
//
// Memory grows with the dice actually kept, never with the keep count, and
// the sum is maintained as a running (wrapping) total. Value ranges
// that are small, or not too large for many kept dice, use counts per value
// with a pointer to the lowest one (which never decreases); the others a
// min-heap of the kept values.
class KeptDice {
public:
    // Whether a roll of at most `maxDice` dice, each in lowest..highest, can
    // be kept within about 128 MB. Only a roll of tens of millions of dice
    // with millions of sides and a keep count as large cannot.
    static bool Fits(uint32_t keepCount, int64_t lowest, int64_t highest, uint64_t maxDice);

    // lowest..highest: the range that every die value lies in (inclusive).
    KeptDice(uint32_t keepCount, int64_t lowest, int64_t highest, uint64_t expectedDice);

    void Insert(int32_t v)
    {
        if (m_zeros > 0) {
            // While any of the initial zeros remain the lowest kept value is 0.
            if (v < 0)
                return;
            --m_zeros;
            Add(v);
            return;
        }
        if (m_counts.empty() ? (m_heap.empty() || v < m_heap.front()) : v < m_lowest)
            return;
        ReplaceLowest(v);
    }

    // The shown total, wrapped to 32 bits as the file keeps it, and the sum
    // itself (exact for any roll that fits in memory).
    uint32_t Sum() const { return static_cast<uint32_t>(m_sum); }
    int64_t WideSum() const { return static_cast<int64_t>(m_sum); }

private:
    void Add(int32_t v);
    void ReplaceLowest(int32_t v);

    uint64_t m_zeros;
    uint64_t m_sum = 0;
    // Counting form: m_counts[v - m_base], m_lowest the lowest kept value.
    int64_t m_base = 0;
    int32_t m_lowest = 0;
    std::vector<uint32_t> m_counts;
    // Heap form: a min-heap of the kept values other than the zeros.
    std::vector<int32_t> m_heap;
};
