#pragma once

// What the engine's rolls share: the transcript's die lines and the count of
// extra dice a roll earns.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "framework/Translatable.h"
#include "model/AmbrelSet.h"
#include "model/RollLimit.h"
#include "model/RollRules.h"
#include "model/RollTranscript.h"

inline constexpr const char* kExtraDiceStopped =
    AMBREL_TEXT("RollEngine", "Open-ended rolls stopped after 10000 extra dice.");
inline constexpr const char* kRollStopped = AMBREL_TEXT("RollEngine", "Roll stopped before its last die.");
inline constexpr const char* kTooLarge =
    AMBREL_TEXT("RollEngine",
                "This roll keeps too many dice to show its running total; nothing was rolled. Test Roll can roll it.");
// How many transcript lines pass between two questions whether to go on.
inline constexpr uint32_t kDiceBetweenChecks = 1u << 16;
inline constexpr const char* kDieLine = AMBREL_TEXT("RollEngine", "Roll #%1: %2    Total: %3");

// 32-bit values wrap as two's complement; the sums are kept unsigned.
inline int32_t AsSigned(uint32_t v) { return static_cast<int32_t>(v); }

class Transcript {
public:
    explicit Transcript(RollTranscript* sink) : m_sink(sink)
    {
        // The die line in the user's language, cut once around its three
        // numbers (a translation may put them in another order).
        std::string format = Translatable::Translated("RollEngine", kDieLine);
        if (!SplitDieLine(format))
            SplitDieLine(kDieLine);
    }
    bool KeepGoing() { return m_sink->KeepGoing(); }
    void Send(const char* text) { m_sink->Write(text); }
    // A line of its own, in the user's language, its parts filled in.
    void SendLine(const char* text, std::initializer_list<std::string_view> parts = {})
    {
        m_sink->Write((Translatable::Translated("RollEngine", text, parts) + "\r\n").c_str());
    }
    // A die's line; `note`, when given, follows its value ("3 (rerolled 1)").
    void DieLine(uint32_t index, int32_t value, int32_t shownTotal, std::string_view note = {})
    {
        const int64_t numbers[3] = {AsSigned(index), value, shownTotal};
        m_line = m_pieces[0];
        for (size_t i = 0; i < 3; ++i) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, numbers[m_order[i]]).ptr;
            m_line.append(digits, end);
            if (m_order[i] == 1 && !note.empty())
                m_line.append(" (").append(note).append(")");
            m_line += m_pieces[i + 1];
        }
        m_line += "\r\n";
        m_sink->Write(m_line.c_str());
        m_sink->Die(value);
    }

private:
    // Cuts `format` at %1, %2 and %3, each there once; false if they are not.
    bool SplitDieLine(std::string_view format)
    {
        size_t at[3];
        for (size_t n = 0; n < 3; ++n) {
            const char mark[] = {'%', static_cast<char>('1' + n), '\0'};
            at[n] = format.find(mark);
            if (at[n] == std::string_view::npos || format.find(mark, at[n] + 1) != std::string_view::npos)
                return false;
        }
        size_t order[3] = {0, 1, 2};
        std::sort(std::begin(order), std::end(order), [&](size_t a, size_t b) { return at[a] < at[b]; });
        size_t from = 0;
        for (size_t i = 0; i < 3; ++i) {
            m_pieces[i] = std::string(format.substr(from, at[order[i]] - from));
            m_order[i] = order[i];
            from = at[order[i]] + 2;
        }
        m_pieces[3] = std::string(format.substr(from));
        return true;
    }

    RollTranscript* m_sink;
    std::string m_pieces[4];
    size_t m_order[3] = {0, 1, 2};
    std::string m_line;
};

// Whether the caller's limit ends a roll without a transcript here; the
// report then says it stopped.
inline bool OverLimit(RollReport& report)
{
    if (report.limit && report.limit->Reached())
        report.stopped = true;
    return report.stopped;
}

// Adds the dice a die earned to those still to throw, within the limit of
// extra dice; past it the roll says a rule was refused.
inline void Earn(uint32_t earned, uint32_t& extraDice, uint64_t& toThrow, RollReport& report)
{
    for (; earned != 0; --earned) {
        if (extraDice < kMaxExtraDice) {
            ++extraDice;
            ++toThrow;
        } else {
            report.extraDiceRefused = true;
        }
    }
}

// Rolls a set that has a formula (RollFormula.cpp); `transcript` may be null.
int32_t RollFormula(const CAmbrelSet& set, Transcript* transcript, RollReport& report);
