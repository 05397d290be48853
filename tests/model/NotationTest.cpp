#include <gtest/gtest.h>

#include <functional>

#include "model/AmbrelSet.h"
#include "model/SideKind.h"
#include "support/TestNames.h"

namespace {

struct NotationCase {
    const char* what;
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
    {"one d6 by default", "d6 ", [](CAmbrelSet&) {}},
    {"dice added", "3d6 ", [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bAddRolls = 1; }},
    {"dice multiplied", "3*d6 ", [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bMultiplyRolls = 1; }},
    {"one die multiplied", "*d6 ", [](CAmbrelSet& s) { s.m_bMultiplyRolls = 1; }},
    {"keep the highest", "4d6 Keep 3 ", [](CAmbrelSet& s) { s.m_nRollCount = 4; s.m_bKeepHighest = 1; s.m_nKeepCount = 3; }},
    {"constant on the total", "d20 + 5 ", [](CAmbrelSet& s) { s.m_nSideKind = SIDE_D20; s.m_nSides = 20; s.m_bAddConstant = 1; s.m_nConstant = 5; }},
    {"constant on each die", "2(d6 + 1) ", [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bAddConstant = 1; s.m_nConstant = 1; s.m_bConstantEachDie = 1; }},
    {"fudge dice", "4dF ", [](CAmbrelSet& s) { s.m_nRollCount = 4; s.m_nSideKind = SIDE_FUDGE; }},
    {"other side count", "2d7 ", [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_nSideKind = SIDE_OTHER; s.m_nSides = 7; }},
    {"d100 open ended both ways with doubles", "d100 Hi96 Lo5 Dbls ", [](CAmbrelSet& s) { s.m_nSideKind = SIDE_D100; s.m_nSides = 100; s.m_bOpenHigh = 1; s.m_nHighThreshold = 96; s.m_bOpenLow = 1; s.m_nLowThreshold = 5; s.m_bDoubles = 1; }},
    {"keep with constant on each die and open high", "5(d10 + 2) Keep 3 Hi10 ", [](CAmbrelSet& s) { s.m_nRollCount = 5; s.m_nSideKind = SIDE_D10; s.m_nSides = 10; s.m_bKeepHighest = 1; s.m_nKeepCount = 3; s.m_bAddConstant = 1; s.m_bConstantEachDie = 1; s.m_nConstant = 2; s.m_bOpenHigh = 1; s.m_nHighThreshold = 10; }},
    {"doubles of a d6", "d6 Dbls ", [](CAmbrelSet& s) { s.m_bDoubles = 1; }},
    {"no dice", "0d6 ", [](CAmbrelSet& s) { s.m_nRollCount = 0; }},
    {"negative constant", "d6 + -2 ", [](CAmbrelSet& s) { s.m_bAddConstant = 1; s.m_nConstant = -2; }},
    {"constant of zero checked", "d6 + 0 ", [](CAmbrelSet& s) { s.m_bAddConstant = 1; }},
    {"constant unchecked left out", "d6 ", [](CAmbrelSet& s) { s.m_nConstant = 9; }},
    {"constant on each die unchecked left out", "d6 ", [](CAmbrelSet& s) { s.m_bConstantEachDie = 1; s.m_nConstant = 9; }},
    {"multiply and keep", "3*d6 Keep 2 ", [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bMultiplyRolls = 1; s.m_bKeepHighest = 1; s.m_nKeepCount = 2; }},
    {"fudge ignores its side count", "dF ", [](CAmbrelSet& s) { s.m_nSideKind = SIDE_FUDGE; s.m_nSides = 13; }},
    {"count read as unsigned", "4294967295d6 ", [](CAmbrelSet& s) { s.m_nRollCount = -1; }},
    {"keep count read as signed", "d6 Keep -1 ", [](CAmbrelSet& s) { s.m_bKeepHighest = 1; s.m_nKeepCount = -1; }},
};
// clang-format on

}  // namespace

class Notation : public testing::TestWithParam<NotationCase> {};

TEST_P(Notation, ReadsAsExpected) { EXPECT_EQ(Make(GetParam()).GetNotation(), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(AmbrelSet, Notation, testing::ValuesIn(kCases), NamedByDescription{});
// clang-format on
