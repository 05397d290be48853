#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Keep-highest without a transcript: only the final total matters, and that is
// the sum of the `keep` highest values among the dice and `keep` zeros (the
// kept dice start as zeros, and each die at or above the lowest kept value
// replaces it). So the dice are tallied, and the highest are summed once at
// the end, instead of keeping them in order die by die.
class KeepTally {
public:
    // lowest..highest: the range every die value lies in; maxDice: the most
    // dice the roll can throw.
    KeepTally(uint32_t keep, int64_t lowest, int64_t highest, uint64_t maxDice);

    void Add(int32_t v)
    {
        if (!m_counts.empty()) {
            ++m_counts[static_cast<size_t>(v - m_base)];
        } else if (v > 0) {  // values of 0 and below never add anything
            if (m_keepsAll) {
                m_sum += static_cast<uint32_t>(v);
            } else {
                m_values.push_back(v);
                if (m_values.size() == m_values.capacity())
                    Compact();
            }
        }
    }
    void AddBlock(const int32_t* dice, size_t count);

    // The sum (mod 2^32) of the `keep` highest values, zeros filling in.
    uint32_t TopSum();

private:
    void Compact();

    uint32_t m_keep;
    uint32_t m_sum = 0;
    // Small ranges: four interleaved tallies, so that runs of equal dice do
    // not wait on one counter.
    static constexpr size_t kLanes = 4;
    int64_t m_base = 0;
    size_t m_range = 0;
    std::vector<uint32_t> m_counts;
    // Large ranges: when every die is kept only the sum is needed; otherwise
    // the positive values, cut back to the highest `keep` whenever the buffer
    // fills, so memory stays within twice the keep count and the dice thrown.
    bool m_keepsAll = false;
    std::vector<int32_t> m_values;
};
