#include "document/AddRollValues.h"

#include "document/TypedNotation.h"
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
    m_pool.DoDataExchange(dx);
    if (!dx.Reading() && m_strNotation.empty())
        m_strNotation = BoxNotation(MakeSet());
    if (auto read = ExchangeNotation(dx, IDC_NOTATION, m_strNotation, m_strName)) {
        // The notation decides: its set, under the name given.
        const std::string notation = m_strNotation;
        *this = *read;
        m_strNotation = notation;
    } else if (dx.Reading()) {
        m_formula = {};
        // A pool of the choices above must be one typed notation can read.
        if (!dx.Failed() && m_pool.m_bCount) {
            CAmbrelSet probe = MakeSet();
            if (probe.HasFormula())
                return;
            if (const auto refusal = m_pool.Apply(probe))
                dx.Refuse(IDC_COUNT_FROM, *refusal);
        }
    }
}

std::optional<AddRollValues> ExchangeNotation(DataExchange& dx, int id, std::string& notation, const std::string& name)
{
    dx.Text(id, notation);
    if (!dx.Reading() || dx.Failed() || notation.find_first_not_of(" \t") == std::string::npos)
        return std::nullopt;
    auto read = TypedNotation::Read(notation, name);
    if (auto* refusal = std::get_if<TypedNotation::Refusal>(&read)) {
        dx.Refuse(id, refusal->message);
        return std::nullopt;
    }
    return std::get<AddRollValues>(read);
}

std::string BoxNotation(const CAmbrelSet& set)
{
    if (!set.HasFormula())
        return "";
    std::string notation = set.GetNotation();
    while (!notation.empty() && notation.back() == ' ')
        notation.pop_back();
    return notation;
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
    m_pool.Apply(set);  // refused choices never pass the exchange
    return set;
}
