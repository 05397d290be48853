#include "document/RollSetPages.h"

#include <variant>

#include "document/TypedNotation.h"

#include "document/AddRollValues.h"
#include "framework/DataExchange.h"
#include "model/SideKind.h"

void RollNamePageValues::DoDataExchange(DataExchange& dx)
{
    dx.Text(IDC_PAGE_NAME, m_strName);
    dx.MaxChars(IDC_PAGE_NAME, m_strName, kMaxNameChars);
}

void RollSidesPageValues::DoDataExchange(DataExchange& dx)
{
    dx.Radio(IDC_SIDE_D2, m_nSideKind);
    dx.NumberInRange(IDC_OTHER_SIDES, m_nOtherSides, 1, kMaxDialogNumber);
}

void MultiplePageValues::DoDataExchange(DataExchange& dx)
{
    dx.Radio(IDC_ADD_ROLLS, m_nRollMode);
    dx.NumberInRange(IDC_KEEP_COUNT, m_nKeepCount, 1, kMaxDialogNumber);
    dx.NumberInRange(IDC_ROLL_COUNT, m_nRollCount, 1, kMaxDialogNumber);
}

void RollConstantPageValues::DoDataExchange(DataExchange& dx)
{
    dx.NumberInRange(IDC_CONSTANT, m_nConstant, 0, kMaxDialogNumber);
    dx.Check(IDC_ADD_CONSTANT, m_bAddConstant);
    dx.Check(IDC_CONSTANT_EACH_DIE, m_bConstantEachDie);
}

void OpenEndedPageValues::DoDataExchange(DataExchange& dx)
{
    dx.Check(IDC_DOUBLES, m_bDoubles);
    dx.Check(IDC_OPEN_HIGH, m_bOpenHigh);
    dx.Check(IDC_OPEN_LOW, m_bOpenLow);
    dx.NumberInRange(IDC_HIGH_THRESHOLD, m_nHighThreshold, 0, kMaxDialogNumber);
    dx.NumberInRange(IDC_LOW_THRESHOLD, m_nLowThreshold, 0, kMaxDialogNumber);
}

void NotationPageValues::DoDataExchange(DataExchange& dx)
{
    m_read = ExchangeNotation(dx, IDC_PAGE_NOTATION, m_strNotation, "");
}

void RollSetPages::LoadFrom(const CAmbrelSet& set)
{
    // A pool the pages can show is edited on them; any other formula on
    // the Notation page.
    pool.m_pool = PoolValues();
    notation.m_strNotation = pool.m_pool.LoadFrom(set) ? "" : BoxNotation(set);
    name.m_strName = set.m_strName;
    sides.m_nSideKind = set.m_nSideKind;
    sides.m_nOtherSides = static_cast<uint32_t>(set.m_nSides);
    constant.m_bAddConstant = set.m_bAddConstant;
    constant.m_nConstant = static_cast<uint32_t>(set.m_nConstant);
    constant.m_bConstantEachDie = set.m_bConstantEachDie;
    openEnded.m_bDoubles = set.m_bDoubles;
    openEnded.m_bOpenHigh = set.m_bOpenHigh;
    openEnded.m_bOpenLow = set.m_bOpenLow;
    openEnded.m_nHighThreshold = static_cast<uint32_t>(set.m_nHighThreshold);
    openEnded.m_nLowThreshold = static_cast<uint32_t>(set.m_nLowThreshold);
    multiple.m_nKeepCount = static_cast<uint32_t>(set.m_nKeepCount);
    multiple.m_nRollCount = static_cast<uint32_t>(set.m_nRollCount);
    multiple.m_nRollMode = RollModeOf(set);
}

void RollSetPages::StoreInto(CAmbrelSet& set) const
{
    set.m_nSideKind = sides.m_nSideKind;
    set.m_nSides = SidesOfKind(sides.m_nSideKind, sides.m_nOtherSides);
    set.m_strName = name.m_strName;
    set.m_bAddConstant = constant.m_bAddConstant;
    set.m_nConstant = static_cast<int32_t>(constant.m_nConstant);
    set.m_bConstantEachDie = constant.m_bConstantEachDie;
    set.m_bDoubles = openEnded.m_bDoubles;
    set.m_bOpenHigh = openEnded.m_bOpenHigh;
    set.m_nHighThreshold = static_cast<int32_t>(openEnded.m_nHighThreshold);
    set.m_bOpenLow = openEnded.m_bOpenLow;
    set.m_nLowThreshold = static_cast<int32_t>(openEnded.m_nLowThreshold);
    set.m_nKeepCount = static_cast<int32_t>(multiple.m_nKeepCount);
    set.m_nRollCount = static_cast<int32_t>(multiple.m_nRollCount);
    SetRollMode(set, multiple.m_nRollMode);
    // Text on the Notation page makes the set; without it the set is the
    // classic one of the other pages.
    set.m_formula = {};
    if (notation.m_strNotation.find_first_not_of(" \t") == std::string::npos) {
        pool.m_pool.Apply(set);
        return;
    }
    auto read = TypedNotation::Read(notation.m_strNotation, name.m_strName);
    if (auto* values = std::get_if<AddRollValues>(&read))
        set.SetOptions(values->MakeSet());
}

std::optional<std::string> RollSetPages::Refusal() const
{
    if (!pool.m_pool.m_bCount || notation.m_strNotation.find_first_not_of(" \t") != std::string::npos)
        return std::nullopt;
    CAmbrelSet probe;
    RollSetPages classic = *this;
    classic.pool.m_pool.m_bCount = 0;
    classic.StoreInto(probe);
    return pool.m_pool.Apply(probe);
}
