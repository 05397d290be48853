#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CAmbrelSet;

// The rolls made with a document, one record each, for a roll log a group
// can keep and share as CSV: when it was rolled, the set's name and
// notation, each die and the total. The time is taken as the roll begins.
// Past kMostRolls rolls or kMostDice dice in all, the oldest rolls are
// dropped, as the transcript drops its oldest lines.
class RollLog {
public:
    using Clock = std::chrono::system_clock;
    static constexpr size_t kMostRolls = 100'000;
    static constexpr size_t kMostDice = 10'000'000;

    struct Roll {
        Clock::time_point time;
        std::string name, notation;  // Windows-1252, as the set holds them
        std::vector<int32_t> dice;
        int32_t total = 0;
    };

    void Begin(const CAmbrelSet& set, Clock::time_point now = Clock::now());
    void Die(int32_t value);
    void End(int32_t total);

    const std::deque<Roll>& Rolls() const { return m_rolls; }

    // UTF-8 CSV (RFC 4180, CR LF line ends): the heading line
    // "time,set,notation,dice,total", then a row per roll, its time in local
    // time ("2027-01-04 17:10:05") and its dice blank-separated in one field.
    static std::string CsvHeading();
    static std::string CsvRow(const Roll& roll);
    std::string Csv() const;

private:
    std::deque<Roll> m_rolls;
    bool m_open = false;
    size_t m_dice = 0;  // in all the rolls kept
};
