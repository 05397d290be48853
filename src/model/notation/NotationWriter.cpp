/*
 * Turns a set's stored fields back into one line of notation. A classic set is written straight
 * from its flags; a set with a formula goes to the formula writer, which writes its parts, each
 * from its terms, then the constant and the outcome words. Options come out in one fixed order,
 * whatever order they were typed in. A whole set's notation ends in a blank, but a term's does
 * not, since terms are also placed inside lists and sums.
 */
#include "model/notation/NotationWriter.h"

#include <algorithm>
#include <cstdio>

#include "model/AmbrelSet.h"
#include "model/OutcomeWords.h"
#include "model/SideKind.h"

namespace {

template <typename... Args> void AppendFormatted(std::string& out, const char* format, Args... args)
{
    char buffer[96];
    int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the full text needs, which may exceed the buffer, or a negative
    // number on failure. The cap of 95 keeps the append within what was written; a failure appends
    // nothing.
    if (n > 0)
        out.append(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
}

std::string Signed(int32_t value) { return std::to_string(value); }

// "1-2", or "-1 to 0" where a dash would read as a sign.
std::string Range(int32_t from, int32_t to)
{
    if (from == to)
        return Signed(from);
    if (from < 0 || to < 0)
        return Signed(from) + " to " + Signed(to);
    return Signed(from) + "-" + Signed(to);
}

std::string KeepWords(const DiceTerm& t)
{
    const std::string k = std::to_string(static_cast<uint32_t>(t.keepCount));
    switch (t.Keep()) {
    case TermKeep::All:
        return "";
    case TermKeep::Highest:
        return " Keep " + Signed(t.keepCount);
    case TermKeep::Lowest:
        return " Keep Lowest " + k;
    case TermKeep::DropLowest:
        return " Drop Lowest " + k;
    case TermKeep::DropHighest:
        return " Drop Highest " + k;
    }
    return " Keep Mode " + Signed(t.keep);  // a file's unknown mode, shown as it is
}

std::string PartNotation(const FormulaPart& part)
{
    if (part.join == PartJoin::Single && part.terms.size() == 1)
        return TermNotation(part.terms.front());
    std::string text = part.join == PartJoin::Lowest ? "Lowest(" : "Highest(";
    for (size_t i = 0; i < part.terms.size(); ++i)
        text += (i ? ", " : "") + TermNotation(part.terms[i]);
    return text + ")";
}

}  // namespace

std::string CAmbrelSet::GetNotation() const
{
    if (HasFormula())
        return FormulaNotation(m_formula);
    std::string die;
    if (m_nSideKind == SIDE_FUDGE)
        die = "dF";
    else
        AppendFormatted(die, "d%d", m_nSides);

    std::string text;
    if (m_nRollCount != 1)
        AppendFormatted(text, "%u", static_cast<uint32_t>(m_nRollCount));
    if (m_bMultiplyRolls)
        text += '*';
    // The parentheses carry meaning: 2(d6 + 1) adds 1 to each die, 2 in all, while 2d6 + 1 adds it
    // once.
    if (!m_bAddConstant)
        text += die;
    else if (m_bConstantEachDie)
        AppendFormatted(text, "(%s + %d)", die.c_str(), m_nConstant);
    else
        AppendFormatted(text, "%s + %d", die.c_str(), m_nConstant);
    text += ' ';
    if (m_bKeepHighest)
        AppendFormatted(text, "Keep %d ", m_nKeepCount);
    if (m_bOpenHigh)
        AppendFormatted(text, "Hi%d ", m_nHighThreshold);
    if (m_bOpenLow)
        AppendFormatted(text, "Lo%d ", m_nLowThreshold);
    if (m_bDoubles)
        text += "Dbls ";
    return text;
}

std::string TermNotation(const DiceTerm& t)
{
    std::string text;
    if (t.count != 1)
        text += std::to_string(static_cast<uint32_t>(t.count));
    if (t.multiply)
        text += '*';
    const std::string die = t.Fudge() ? "dF" : "d" + Signed(t.sides);
    // The minus sign is written apart, so the digits need the magnitude. Negating as unsigned
    // avoids signed overflow: for INT32_MIN it gives 2147483648.
    if (t.eachDie > 0)
        text += "(" + die + " + " + Signed(t.eachDie) + ")";
    else if (t.eachDie < 0)
        text += "(" + die + " - " + std::to_string(0u - static_cast<uint32_t>(t.eachDie)) + ")";
    else
        text += die;
    text += KeepWords(t);
    if (t.openHigh)
        text += " Hi" + Signed(t.high);
    if (t.openLow)
        text += " Lo" + Signed(t.low);
    if (t.doubles)
        text += " Dbls";
    if (t.Reroll() != RerollRule::None)
        text += " Reroll " + Range(t.rerollFrom, t.rerollTo) + (t.Reroll() == RerollRule::Once ? " Once" : " Always");
    if (t.hasLeast)
        text += " Min " + Signed(t.least);
    if (t.hasMost)
        text += " Max " + Signed(t.most);
    if (t.counts) {
        // An end of the range that reaches the die's own limit is dropped. With values from 1 to
        // 6, 5 to 6 becomes "Count >= 5" and 1 to 2 becomes "Count <= 2", while 2 to 4, or the
        // full 1 to 6, keeps both ends.
        const auto [lowest, highest] = DieValueRange(t);
        if (t.countTo >= highest && t.countFrom > lowest)
            text += " Count >= " + Signed(t.countFrom);
        else if (t.countFrom <= lowest && t.countTo < highest)
            text += " Count <= " + Signed(t.countTo);
        else
            text += " Count " + Range(t.countFrom, t.countTo);
    }
    if (t.counts && t.hasTwice)
        text += " Twice >= " + Signed(t.twiceFrom);
    if (t.counts && t.hasCancel)
        text += " Cancel <= " + Signed(t.cancelTo);
    if (t.counts && t.hasPairs)
        text += " Pairs >= " + Signed(t.pairsFrom) + " Add " + Signed(t.pairsAdd);
    return text;
}

std::string FormulaNotation(const Formula& formula)
{
    std::string text;
    for (size_t i = 0; i < formula.parts.size(); ++i) {
        const FormulaPart& part = formula.parts[i];
        // The first part takes a bare minus, as in "-d4 + 2d6"; later signs stand between blanks.
        if (i == 0)
            text += part.negative ? "-" : "";
        else
            text += part.negative ? " - " : " + ";
        text += PartNotation(part);
    }
    if (formula.constant > 0)
        text += " + " + Signed(formula.constant);
    else if (formula.constant < 0)
        text += " - " + std::to_string(0u - static_cast<uint32_t>(formula.constant));
    // One colon opens the list: the first dice word takes it, or the first band if there are no
    // dice words. Later entries follow a comma, and a word that is not found is written as "?".
    for (size_t i = 0; i < formula.diceWords.size(); ++i) {
        const OutcomeWord* word = OutcomeWordOf(formula.diceWords[i]);
        text += std::string(i == 0 ? ": " : ", ") + (word ? word->text : "?");
    }
    for (size_t i = 0; i < formula.bands.size(); ++i) {
        const TotalBand& band = formula.bands[i];
        text += i == 0 && formula.diceWords.empty() ? ": " : ", ";
        // The int32 limits mark an open end: 10 to INT32_MAX is "10+", INT32_MIN to 6 is "6-".
        // Both open must be tested first, or the next case would print "-2147483648+".
        if (band.from == INT32_MIN && band.to == INT32_MAX)
            text += "Else";
        else if (band.to == INT32_MAX)
            text += Signed(band.from) + "+";
        else if (band.from == INT32_MIN)
            text += Signed(band.to) + "-";
        else
            text += band.from == band.to ? Signed(band.from) : Range(band.from, band.to);
        const OutcomeWord* word = OutcomeWordOf(band.word);
        text += std::string(" ") + (word ? word->text : "?");
    }
    return text + " ";
}
