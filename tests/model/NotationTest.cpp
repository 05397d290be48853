#include <gtest/gtest.h>

#include <functional>

#include "model/AmbrelSet.h"

namespace {

struct NotationCase {
    const char* expected;
    std::function<void(CAmbrelSet&)> setUp;
};

CAmbrelSet Make(const NotationCase& c)
{
    CAmbrelSet s;
    c.setUp(s);
    return s;
}

// clang-format off
const NotationCase kCases[] = {
    {"d6 ", [](CAmbrelSet&) {}},
    {"3d6 ", [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bAddRolls = 1; }},
    {"3*d6 ", [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bMultiplyRolls = 1; }},
    {"*d6 ", [](CAmbrelSet& s) { s.m_bMultiplyRolls = 1; }},
    {"4d6 Keep 3 ", [](CAmbrelSet& s) { s.m_nRollCount = 4; s.m_bKeepHighest = 1; s.m_nKeepCount = 3; }},
    {"d20 + 5 ", [](CAmbrelSet& s) { s.m_nSideKind = 6; s.m_nSides = 20; s.m_bAddConstant = 1; s.m_nConstant = 5; }},
    {"2(d6 + 1) ", [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bAddConstant = 1; s.m_nConstant = 1; s.m_bConstantEachDie = 1; }},
    {"4dF ", [](CAmbrelSet& s) { s.m_nRollCount = 4; s.m_nSideKind = 8; }},
    {"2d7 ", [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_nSideKind = 9; s.m_nSides = 7; }},
    {"d100 Hi96 Lo5 Dbls ", [](CAmbrelSet& s) { s.m_nSideKind = 7; s.m_nSides = 100; s.m_bOpenHigh = 1; s.m_nHighThreshold = 96; s.m_bOpenLow = 1; s.m_nLowThreshold = 5; s.m_bDoubles = 1; }},
    {"5(d10 + 2) Keep 3 Hi10 ", [](CAmbrelSet& s) { s.m_nRollCount = 5; s.m_nSideKind = 4; s.m_nSides = 10; s.m_bKeepHighest = 1; s.m_nKeepCount = 3; s.m_bAddConstant = 1; s.m_bConstantEachDie = 1; s.m_nConstant = 2; s.m_bOpenHigh = 1; s.m_nHighThreshold = 10; }},
    {"d6 Dbls ", [](CAmbrelSet& s) { s.m_bDoubles = 1; }},
    {"0d6 ", [](CAmbrelSet& s) { s.m_nRollCount = 0; }},
    {"d6 + -2 ", [](CAmbrelSet& s) { s.m_bAddConstant = 1; s.m_nConstant = -2; }},
    {"d6 + 0 ", [](CAmbrelSet& s) { s.m_bAddConstant = 1; }},
    {"d6 ", [](CAmbrelSet& s) { s.m_nConstant = 9; }},
    {"d6 ", [](CAmbrelSet& s) { s.m_bConstantEachDie = 1; s.m_nConstant = 9; }},
    {"3*d6 Keep 2 ", [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bMultiplyRolls = 1; s.m_bKeepHighest = 1; s.m_nKeepCount = 2; }},
    {"dF ", [](CAmbrelSet& s) { s.m_nSideKind = 8; s.m_nSides = 13; }},
    {"4294967295d6 ", [](CAmbrelSet& s) { s.m_nRollCount = -1; }},
    {"d6 Keep -1 ", [](CAmbrelSet& s) { s.m_bKeepHighest = 1; s.m_nKeepCount = -1; }},
};
// clang-format on

}  // namespace

class Notation : public testing::TestWithParam<NotationCase> {};

TEST_P(Notation, ReadsAsExpected) { EXPECT_EQ(Make(GetParam()).GetNotation(), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(AmbrelSet, Notation, testing::ValuesIn(kCases),
                         [](const auto& named) { return "case" + std::to_string(named.index); });
// clang-format on
