#include "document/RollSetPages.h"

#include <type_traits>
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

namespace {

// A page's value and the set's field it shows, where they go across as they
// are (the "Other" sides and the combine mode do not: see below).
template <auto page, auto value, auto field> struct PageField {
    static void Load(RollSetPages& pages, const CAmbrelSet& set)
    {
        auto& shown = pages.*page.*value;
        shown = static_cast<std::remove_reference_t<decltype(shown)>>(set.*field);
    }
    static void Store(const RollSetPages& pages, CAmbrelSet& set)
    {
        auto& stored = set.*field;
        stored = static_cast<std::remove_reference_t<decltype(stored)>>(pages.*page.*value);
    }
};

template <typename... Fields> struct PageFieldList {
    static void Load(RollSetPages& pages, const CAmbrelSet& set) { (Fields::Load(pages, set), ...); }
    static void Store(const RollSetPages& pages, CAmbrelSet& set) { (Fields::Store(pages, set), ...); }
};

using RollSetPageFields = PageFieldList<
    PageField<&RollSetPages::name, &RollNamePageValues::m_strName, &CAmbrelSet::m_strName>,
    PageField<&RollSetPages::sides, &RollSidesPageValues::m_nSideKind, &CAmbrelSet::m_nSideKind>,
    PageField<&RollSetPages::constant, &RollConstantPageValues::m_bAddConstant, &CAmbrelSet::m_bAddConstant>,
    PageField<&RollSetPages::constant, &RollConstantPageValues::m_nConstant, &CAmbrelSet::m_nConstant>,
    PageField<&RollSetPages::constant, &RollConstantPageValues::m_bConstantEachDie, &CAmbrelSet::m_bConstantEachDie>,
    PageField<&RollSetPages::openEnded, &OpenEndedPageValues::m_bDoubles, &CAmbrelSet::m_bDoubles>,
    PageField<&RollSetPages::openEnded, &OpenEndedPageValues::m_bOpenHigh, &CAmbrelSet::m_bOpenHigh>,
    PageField<&RollSetPages::openEnded, &OpenEndedPageValues::m_nHighThreshold, &CAmbrelSet::m_nHighThreshold>,
    PageField<&RollSetPages::openEnded, &OpenEndedPageValues::m_bOpenLow, &CAmbrelSet::m_bOpenLow>,
    PageField<&RollSetPages::openEnded, &OpenEndedPageValues::m_nLowThreshold, &CAmbrelSet::m_nLowThreshold>,
    PageField<&RollSetPages::multiple, &MultiplePageValues::m_nKeepCount, &CAmbrelSet::m_nKeepCount>,
    PageField<&RollSetPages::multiple, &MultiplePageValues::m_nRollCount, &CAmbrelSet::m_nRollCount>>;

}  // namespace

void RollSetPages::LoadFrom(const CAmbrelSet& set)
{
    // A pool the pages can show is edited on them; any other formula on
    // the Notation page.
    pool.m_pool = PoolValues();
    notation.m_strNotation = pool.m_pool.LoadFrom(set) ? "" : BoxNotation(set);
    RollSetPageFields::Load(*this, set);
    sides.m_nOtherSides = static_cast<uint32_t>(set.m_nSides);
    multiple.m_nRollMode = RollModeOf(set);
}

void RollSetPages::StoreInto(CAmbrelSet& set) const
{
    RollSetPageFields::Store(*this, set);
    set.m_nSides = SidesOfKind(sides.m_nSideKind, sides.m_nOtherSides);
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
