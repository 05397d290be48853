#include "model/keep/KeptDice.h"

#include <algorithm>
#include <functional>

namespace {
// Value ranges up to this size are always counted per value.
constexpr int64_t kMaxCountedRange = 4096;
// Never reserve more heap room up front than this; it grows as dice are kept.
constexpr uint64_t kMaxHeapReserve = 1u << 16;
// Ranges up to this size are counted when more dice may be kept than the
// heap's first reservation (64 MB of counts).
constexpr int64_t kMaxLargeCountedRange = int64_t{1} << 24;
// The heap never holds more values than this (128 MB).
constexpr uint64_t kMaxHeap = uint64_t{1} << 25;

bool Counted(uint32_t keepCount, int64_t lowest, int64_t highest, uint64_t expectedDice)
{
    const int64_t range = highest - lowest + 1;
    if (keepCount == 0 || range <= 0 || lowest < INT32_MIN || highest > INT32_MAX)
        return false;
    return range <= kMaxCountedRange ||
        (range <= kMaxLargeCountedRange && std::min<uint64_t>(keepCount, expectedDice) > kMaxHeapReserve);
}
}  // namespace

bool KeptDice::Fits(uint32_t keepCount, int64_t lowest, int64_t highest, uint64_t maxDice)
{
    return Counted(keepCount, lowest, highest, maxDice) || std::min<uint64_t>(keepCount, maxDice) <= kMaxHeap;
}

KeptDice::KeptDice(uint32_t keepCount, int64_t lowest, int64_t highest, uint64_t expectedDice) : m_zeros(keepCount)
{
    if (Counted(keepCount, lowest, highest, expectedDice)) {
        // The lowest kept value is 0 until the zeros are gone, and no value
        // below 0 is ever kept, so the counts need only cover 0 and above.
        m_base = std::max<int64_t>(lowest, 0);
        if (highest >= m_base)
            m_counts.assign(static_cast<size_t>(highest - m_base + 1), 0);
        else
            m_counts.assign(1, 0);  // every die is below 0: nothing is ever kept
        m_lowest = static_cast<int32_t>(m_base);
    } else {
        // A keep count of 0 lands here too: the heap stays empty and drops every die.
        m_heap.reserve(static_cast<size_t>(std::min<uint64_t>({keepCount, expectedDice, kMaxHeapReserve})));
    }
}

void KeptDice::Add(int32_t v)
{
    m_sum += static_cast<uint64_t>(int64_t{v});
    if (!m_counts.empty()) {
        ++m_counts[static_cast<size_t>(v - m_base)];
        // Once the zeros are used up the lowest value is found by moving up.
        if (m_zeros == 0) {
            size_t i = static_cast<size_t>(m_lowest - m_base);
            while (m_counts[i] == 0)
                ++i;
            m_lowest = static_cast<int32_t>(m_base + static_cast<int64_t>(i));
        }
    } else {
        m_heap.push_back(v);
        std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
    }
}

void KeptDice::ReplaceLowest(int32_t v)
{
    if (!m_counts.empty()) {
        m_sum += static_cast<uint64_t>(int64_t{v}) - static_cast<uint64_t>(int64_t{m_lowest});
        ++m_counts[static_cast<size_t>(v - m_base)];
        size_t i = static_cast<size_t>(m_lowest - m_base);
        --m_counts[i];
        while (m_counts[i] == 0)
            ++i;
        m_lowest = static_cast<int32_t>(m_base + static_cast<int64_t>(i));
    } else {
        m_sum += static_cast<uint64_t>(int64_t{v}) - static_cast<uint64_t>(int64_t{m_heap.front()});
        std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        m_heap.back() = v;
        std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
    }
}
