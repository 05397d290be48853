#include "model/Formula.h"

#include <algorithm>

#include "model/FormulaSets.h"
#include "model/OutcomeWords.h"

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
