#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/AmbrelSet.h"

class DataExchange;

// The add dialog's and the property sheet's "Count Successes" choices: a
// pool made without notation from the dice the other choices give.
enum PoolControl : int {
    IDC_COUNT_SUCCESSES = 1042,
    IDC_COUNT_FROM = 1043,
    IDC_COUNT_TWICE = 1044,
    IDC_TWICE_FROM = 1045,
    IDC_COUNT_CANCEL = 1046,
    IDC_CANCEL_TO = 1047,
};

struct PoolValues {
    int32_t m_bCount = 0;
    uint32_t m_nCountFrom = 6;
    int32_t m_bTwice = 0;
    uint32_t m_nTwiceFrom = 10;
    int32_t m_bCancel = 0;
    uint32_t m_nCancelTo = 1;

    void DoDataExchange(DataExchange& dx);

    // Makes `set`, a classic set of the other choices, a pool that counts as
    // these say (nothing where they count nothing); typed notation's refusal
    // where it cannot be one ("Counting successes cannot go with ...").
    std::optional<std::string> Apply(CAmbrelSet& set) const;
    // Takes the choices of a set that is a pool of one term the other choices
    // can show; false, and nothing taken, for any other set.
    bool LoadFrom(const CAmbrelSet& set);
};
