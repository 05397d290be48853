#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Keep-highest without a transcript: only the final total matters, and that is
// the sum of the `keep` highest values among the dice and `keep` zeros (the
// kept dice start as zeros, and each die at or above the lowest kept value
// replaces it). So the dice are tallied, and the highest are summed once at
// the end, instead of keeping them in order die by die.
//
// Memory stays small whatever the set: when neither a count per value nor a
// buffer of the highest dice fits, the k-th highest value is found digit by
// digit in passes over the same dice, which the generator replays for free.
class KeepTally {
public:
    // Most values the buffered form holds: 64 MB.
    static constexpr size_t kMaxBuffered = size_t{1} << 24;

    // lowest..highest: the range every die value lies in; maxDice: the most
    // dice the roll can throw.
    KeepTally(uint32_t keep, int64_t lowest, int64_t highest, uint64_t maxDice, size_t maxBuffered = kMaxBuffered);

    void Add(int32_t v)
    {
        if (!m_counts.empty()) {
            ++m_counts[static_cast<size_t>(v - m_base)];
        } else if (v > 0) {  // values of 0 and below never add anything
            switch (m_form) {
            case Form::Sum:
                m_sum += static_cast<uint32_t>(v);
                break;
            case Form::Buffer:
                m_values.push_back(v);
                if (m_values.size() == m_values.capacity())
                    Compact();
                break;
            case Form::Digits:
                AddDigit(static_cast<uint32_t>(v));
                break;
            case Form::Counts:
                break;
            }
        }
    }
    void AddBlock(const int32_t* dice, size_t count);

    // Called after each pass over the dice: true when the same dice must be
    // added again, from the same generator state, for another pass.
    bool NeedsAnotherPass();

    // The sum (mod 2^32) of the `keep` highest values, zeros filling in.
    uint32_t TopSum();

    // A tally that counts per value can be split between threads: each
    // counts its share of the dice in an empty copy, and the copies add up.
    bool CountsPerValue() const { return m_form == Form::Counts; }
    KeepTally EmptyCopy() const;
    void AddCounts(const KeepTally& part);

    // The sum (mod 2^32) of the `keep` highest of the values base .. base +
    // range - 1 when countAt(i) dice show value base + i, zeros filling in.
    template <typename CountAt>
    static uint32_t TopSumOfCounts(size_t range, int64_t base, uint64_t keep, CountAt countAt)
    {
        // Values of 0 and below add nothing, whoever is kept.
        const size_t first =
            base > 0 ? 0 : static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(range), 1 - base));
        uint32_t sum = 0;
        for (size_t i = range; i > first && keep > 0;) {
            // Up to sixteen values between looks at the keep count: where
            // the kept dice run out is random, and a look per value would
            // be guessed wrong.
            for (const size_t stop = i - std::min<size_t>(16, i - first); i > stop; --i) {
                const uint64_t count = countAt(i - 1);
                const uint64_t taken = count < keep ? count : keep;
                sum += static_cast<uint32_t>(taken) * static_cast<uint32_t>(base + static_cast<int64_t>(i - 1));
                keep -= taken;
            }
        }
        return sum;
    }

private:
    enum class Form { Counts, Sum, Buffer, Digits };
    void Compact();
    void AddDigit(uint32_t v)
    {
        if (m_pass == 0) {
            ++m_digitCounts[v >> 16];
            m_digitSums[v >> 16] += v;
        } else if ((v >> 16) == m_highDigit) {
            ++m_digitCounts[v & 0xFFFF];
        }
    }

    Form m_form = Form::Counts;
    uint32_t m_keep;
    uint32_t m_sum = 0;
    // Small ranges: four interleaved tallies, so that runs of equal dice do
    // not wait on one counter.
    static constexpr size_t kLanes = 4;
    int64_t m_base = 0;
    size_t m_range = 0;
    std::vector<uint64_t> m_counts;  // a file's dice pass 2^32
    // Large ranges with a keep count that fits: the positive values, cut back
    // to the highest `keep` whenever the buffer fills.
    std::vector<int32_t> m_values;
    // Anything larger: the first pass counts and sums the positive values by
    // their high 16 bits and finds the digit of the k-th highest; the second
    // counts the low 16 bits of the values with that high digit.
    int m_pass = 0;
    uint32_t m_highDigit = 0;
    uint64_t m_stillNeeded = 0;
    std::vector<uint64_t> m_digitCounts;
    std::vector<uint32_t> m_digitSums;
};
