#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/AddRollValues.h"
#include "document/PoolValues.h"
#include "model/AmbrelSet.h"

class DataExchange;

// The values of the five pages of "Dice Roll Set Properties", their exchange
// lists, and how they are loaded from and stored into a roll set.
constexpr int IDC_PAGE_NAME = 1033;  // the Name page's text box
constexpr int IDC_PAGE_NOTATION = 1041;  // the Notation page's text box

struct RollNamePageValues {
    std::string m_strName;
    void DoDataExchange(DataExchange& dx);
};

struct RollSidesPageValues {
    int32_t m_nSideKind = -1;
    uint32_t m_nOtherSides = 0;
    void DoDataExchange(DataExchange& dx);
};

struct MultiplePageValues {
    RollMode m_nRollMode = RollMode::None;
    uint32_t m_nKeepCount = 0;
    uint32_t m_nRollCount = 0;
    void DoDataExchange(DataExchange& dx);
};

struct RollConstantPageValues {
    uint32_t m_nConstant = 0;
    int32_t m_bAddConstant = 0;
    int32_t m_bConstantEachDie = 0;
    void DoDataExchange(DataExchange& dx);
};

struct OpenEndedPageValues {
    int32_t m_bDoubles = 0;
    int32_t m_bOpenHigh = 0;
    int32_t m_bOpenLow = 0;
    uint32_t m_nHighThreshold = 0;
    uint32_t m_nLowThreshold = 0;
    void DoDataExchange(DataExchange& dx);
};

// The Notation page: a set of terms or new options is edited here (its
// notation shown); text here decides over the other pages.
struct NotationPageValues {
    std::string m_strNotation;
    // What the text reads as, after a read of the page.
    std::optional<AddRollValues> m_read;
    void DoDataExchange(DataExchange& dx);
};

// The Count Successes page: a pool of the other pages' dice.
struct PoolPageValues {
    PoolValues m_pool;
    void DoDataExchange(DataExchange& dx) { m_pool.DoDataExchange(dx); }
};

struct RollSetPages {
    RollNamePageValues name;
    RollSidesPageValues sides;
    MultiplePageValues multiple;
    RollConstantPageValues constant;
    OpenEndedPageValues openEnded;
    PoolPageValues pool;
    NotationPageValues notation;

    // Fills every page from the set; of several combine modes the one its
    // dice are rolled in is chosen (RollModeOf), and none leaves none chosen.
    void LoadFrom(const CAmbrelSet& set);
    // Writes the pages into the set (after OK): the number of sides follows
    // the kind, and exactly the chosen combine mode is set.
    void StoreInto(CAmbrelSet& set) const;
    // Why the pages cannot make a set (a pool of dice that cannot count),
    // where they cannot: OK shows it and stays.
    std::optional<std::string> Refusal() const;
};
