#include "model/Formula.h"

#include <algorithm>

#include "model/FormulaSets.h"
#include "model/OutcomeWords.h"

namespace {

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

std::pair<int64_t, int64_t> DieValueRange(const DiceTerm& t)
{
    int64_t lowest = t.Fudge() ? -1 : 1 + int64_t{t.eachDie};
    int64_t highest = t.Fudge() ? 1 : int64_t{t.sides} + t.eachDie;
    if (t.hasLeast) {
        lowest = std::max<int64_t>(lowest, t.least);
        highest = std::max<int64_t>(highest, t.least);
    }
    if (t.hasMost) {
        lowest = std::min<int64_t>(lowest, t.most);
        highest = std::min<int64_t>(highest, t.most);
    }
    return {lowest, highest};
}

std::string TermNotation(const DiceTerm& t)
{
    std::string text;
    if (t.count != 1)
        text += std::to_string(static_cast<uint32_t>(t.count));
    if (t.multiply)
        text += '*';
    const std::string die = t.Fudge() ? "dF" : "d" + Signed(t.sides);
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
    for (size_t i = 0; i < formula.diceWords.size(); ++i) {
        const OutcomeWord* word = OutcomeWordOf(formula.diceWords[i]);
        text += std::string(i == 0 ? ": " : ", ") + (word ? word->text : "?");
    }
    for (size_t i = 0; i < formula.bands.size(); ++i) {
        const TotalBand& band = formula.bands[i];
        text += i == 0 && formula.diceWords.empty() ? ": " : ", ";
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

CAmbrelSet TermAsSet(const DiceTerm& t)
{
    CAmbrelSet set;
    SetClassicFields(set, t);
    return set;
}

// The fields a term and a classic set share, one for one.
constexpr std::pair<int32_t DiceTerm::*, int32_t CAmbrelSet::*> kSharedFields[] = {
    {&DiceTerm::sideKind, &CAmbrelSet::m_nSideKind}, {&DiceTerm::sides, &CAmbrelSet::m_nSides},
    {&DiceTerm::count, &CAmbrelSet::m_nRollCount},   {&DiceTerm::keepCount, &CAmbrelSet::m_nKeepCount},
    {&DiceTerm::openHigh, &CAmbrelSet::m_bOpenHigh}, {&DiceTerm::high, &CAmbrelSet::m_nHighThreshold},
    {&DiceTerm::openLow, &CAmbrelSet::m_bOpenLow},   {&DiceTerm::low, &CAmbrelSet::m_nLowThreshold},
    {&DiceTerm::doubles, &CAmbrelSet::m_bDoubles},
};

void SetClassicFields(CAmbrelSet& set, const DiceTerm& t)
{
    for (const auto& [term, classic] : kSharedFields)
        set.*classic = t.*term;
    // A term's constant is on each die; the combine mode is one of three.
    set.m_bAddConstant = t.eachDie != 0;
    set.m_bConstantEachDie = t.eachDie != 0;
    set.m_nConstant = t.eachDie;
    const bool keep = t.Keep() == TermKeep::Highest;
    set.m_bKeepHighest = keep;
    set.m_bMultiplyRolls = !keep && t.multiply;
    set.m_bAddRolls = !keep && !t.multiply;
}

DiceTerm TermOfSet(const CAmbrelSet& set, int32_t& totalConstant)
{
    DiceTerm t;
    for (const auto& [term, classic] : kSharedFields)
        t.*term = set.*classic;
    const bool eachDie = set.m_bAddConstant && set.m_bConstantEachDie;
    t.eachDie = eachDie ? set.m_nConstant : 0;
    totalConstant = set.m_bAddConstant && !eachDie ? set.m_nConstant : 0;
    t.keep = static_cast<int32_t>(set.m_bKeepHighest ? TermKeep::Highest : TermKeep::All);
    t.multiply = !set.m_bKeepHighest && !set.m_bAddRolls && set.m_bMultiplyRolls;
    return t;
}

bool FormulaIsClassic(const Formula& f)
{
    if (!f.bands.empty() || !f.diceWords.empty() || f.parts.size() != 1 || f.parts[0].negative ||
        f.parts[0].terms.size() != 1)
        return false;
    const DiceTerm& t = f.parts[0].terms[0];
    return t.Classic() && (t.eachDie == 0 || f.constant == 0);
}

void SetNearestClassic(CAmbrelSet& set, const Formula& formula)
{
    if (formula.parts.empty() || formula.parts[0].terms.empty())
        return;
    DiceTerm t = formula.parts[0].terms[0];
    const uint32_t count = static_cast<uint32_t>(t.count), k = static_cast<uint32_t>(t.keepCount);
    switch (t.Keep()) {
    case TermKeep::All:
    case TermKeep::Highest:
        break;
    case TermKeep::Lowest:
        t.count = static_cast<int32_t>(std::min(count, k));
        break;
    case TermKeep::DropLowest:
        if (count > k) {
            t.keep = static_cast<int32_t>(TermKeep::Highest);
            t.keepCount = static_cast<int32_t>(count - k);
        }
        break;
    case TermKeep::DropHighest:
        t.count = static_cast<int32_t>(count > k ? count - k : count);
        break;
    }
    if (t.Keep() != TermKeep::Highest)
        t.keep = static_cast<int32_t>(TermKeep::All);
    const CAmbrelSet nearest = TermAsSet(t);
    set.SetClassicOptions(nearest);
    if (t.eachDie == 0 && formula.constant != 0) {
        set.m_bAddConstant = 1;
        set.m_bConstantEachDie = 0;
        set.m_nConstant = formula.constant;
    }
}
