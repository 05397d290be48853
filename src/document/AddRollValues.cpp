#include "document/AddRollValues.h"

#include "framework/DataExchange.h"
#include "model/RollRules.h"
#include "model/SideKind.h"

void AddRollValues::DoDataExchange(DataExchange& dx)
{
    dx.Radio(IDC_SIDE_D2, m_nSideKind);
    dx.NumberInRange(IDC_ROLL_COUNT, m_nRollCount, 1, kMaxDialogNumber);
    dx.NumberInRange(IDC_OTHER_SIDES, m_nOtherSides, 1, kMaxDialogNumber);
    dx.NumberInRange(IDC_KEEP_COUNT, m_nKeepCount, 1, kMaxDialogNumber);
    dx.Number(IDC_CONSTANT, m_nConstant);
    dx.Check(IDC_CONSTANT_EACH_DIE, m_bConstantEachDie);
    dx.Radio(IDC_ADD_ROLLS, m_nRollMode);
    dx.Check(IDC_DOUBLES, m_bDoubles);
    dx.Check(IDC_OPEN_HIGH, m_bOpenHigh);
    dx.Check(IDC_OPEN_LOW, m_bOpenLow);
    dx.NumberInRange(IDC_HIGH_THRESHOLD, m_nHighThreshold, 0, kMaxDialogNumber);
    dx.NumberInRange(IDC_LOW_THRESHOLD, m_nLowThreshold, 0, kMaxDialogNumber);
    dx.Check(IDC_ADD_CONSTANT, m_bAddConstant);
    dx.Text(IDC_NAME, m_strName);
    dx.MaxChars(IDC_NAME, m_strName, kMaxNameChars);
}

RollMode RollModeOf(const CAmbrelSet& set)
{
    // The mode the dice are rolled in, where a file sets more than one: the
    // sheet shows it, and its OK keeps it.
    switch (RollRules(set).combine) {
    case Combine::KeepHighest:
        return RollMode::KeepHighest;
    case Combine::Add:
        return RollMode::Add;
    case Combine::Multiply:
        return RollMode::Multiply;
    case Combine::None:
        break;
    }
    return RollMode::None;
}

void SetRollMode(CAmbrelSet& set, RollMode mode)
{
    set.m_bAddRolls = mode == RollMode::Add;
    set.m_bMultiplyRolls = mode == RollMode::Multiply;
    set.m_bKeepHighest = mode == RollMode::KeepHighest;
}

CAmbrelSet AddRollValues::MakeSet() const
{
    // Fudge passes a side count of 0, which Init turns into six-sided dF.
    const int32_t sides = m_nSideKind == SIDE_FUDGE ? 0 : SidesOfKind(m_nSideKind, m_nOtherSides);
    int32_t constant = m_bAddConstant ? static_cast<int32_t>(m_nConstant) : 0;

    CAmbrelSet set;
    if (!m_formula.Empty()) {
        set.m_strName = m_strName;
        set.SetFormula(m_formula);
        return set;
    }
    set.Init({.name = m_strName,
              .sides = sides,
              .count = static_cast<int32_t>(m_nRollCount),
              .constant = constant,
              .constantEachDie = m_bConstantEachDie != 0,
              .add = m_nRollMode == RollMode::Add,
              .multiply = m_nRollMode == RollMode::Multiply,
              .keepHighest = m_nRollMode == RollMode::KeepHighest,
              .keep = static_cast<int32_t>(m_nKeepCount),
              .openHigh = m_bOpenHigh != 0,
              .high = static_cast<int32_t>(m_nHighThreshold),
              .openLow = m_bOpenLow != 0,
              .low = static_cast<int32_t>(m_nLowThreshold),
              .doubles = m_bDoubles != 0});
    return set;
}
