/*
 * Pins down how a CAmbrelSet gets its values and passes them on: from its constructor, from Init
 * with named or positional arguments, and by assignment. Later tests lean on the defaults checked
 * first, since they change a fresh set and compare it with another fresh one. Each test builds its
 * own sets, so the order they run in does not matter. Options are kept apart from the last result
 * and the list index, which SameOptions ignores and assignment resets.
 */
#include <gtest/gtest.h>

#include "model/AmbrelSet.h"
#include "model/SideKind.h"

TEST(AmbrelSet, DefaultsDescribeOneSixSidedDie)
{
    CAmbrelSet s;
    EXPECT_EQ(s.m_strName, "Unnamed Roll Set");
    EXPECT_EQ(s.m_nSideKind, SIDE_D6);
    EXPECT_EQ(s.m_nSides, 6);
    EXPECT_EQ(s.m_nRollCount, 1);
    EXPECT_EQ(s.m_nKeepCount, 1);
    EXPECT_EQ(s.m_bAddConstant, 0);
    EXPECT_EQ(s.m_nConstant, 0);
    // The flags are integers, so one sum of zero covers several that are off.
    EXPECT_EQ(s.m_bAddRolls + s.m_bMultiplyRolls + s.m_bKeepHighest, 0);
    EXPECT_EQ(s.m_bOpenHigh + s.m_bOpenLow + s.m_bDoubles + s.m_bConstantEachDie, 0);
    EXPECT_EQ(s.m_nLastResult, 0);
    EXPECT_EQ(s.m_nListIndex, -1);
}

// The argument given to Init, then the kind and side count expected back. They can differ: passing
// 0 must give SIDE_FUDGE with 6 sides, while -3 is kept as -3 under SIDE_OTHER.
struct SideCase {
    int32_t passed, kind, sides;
};

class InitSides : public testing::TestWithParam<SideCase> {};

TEST_P(InitSides, KindComesFromTheCountAlone)
{
    CAmbrelSet s;
    s.Init({.name = "x", .sides = GetParam().passed});
    EXPECT_EQ(s.m_nSideKind, GetParam().kind);
    EXPECT_EQ(s.m_nSides, GetParam().sides);
}

INSTANTIATE_TEST_SUITE_P(AmbrelSet, InitSides,
                         testing::Values(SideCase{0, SIDE_FUDGE, 6}, SideCase{2, SIDE_D2, 2}, SideCase{4, SIDE_D4, 4},
                                         SideCase{6, SIDE_D6, 6}, SideCase{8, SIDE_D8, 8}, SideCase{10, SIDE_D10, 10},
                                         SideCase{12, SIDE_D12, 12}, SideCase{20, SIDE_D20, 20},
                                         SideCase{100, SIDE_D100, 100}, SideCase{7, SIDE_OTHER, 7},
                                         SideCase{1, SIDE_OTHER, 1}, SideCase{-3, SIDE_OTHER, -3}),
                         [](const auto& named) {
                             // GoogleTest allows no minus sign in a test name, so it is spelled
                             // out: the last case, index 11, becomes "sides11_minus3".
                             return "sides" + std::to_string(named.index) + "_" +
                                 (named.param.passed < 0 ? "minus" + std::to_string(-named.param.passed)
                                                         : std::to_string(named.param.passed));
                         });

TEST(AmbrelSet, InitSetsEveryOptionInArgumentOrder)
{
    CAmbrelSet s;
    // Values unlike the defaults, so that a reset by Init can be told from a field it never
    // touched.
    s.m_nListIndex = 5;
    s.m_nLastResult = 9;
    s.Init("Fireball", 6, 8, 3, 1, 0, 1, 1, 4, 1, 6, 1, 2, 1);
    EXPECT_EQ(s.m_strName, "Fireball");
    EXPECT_EQ(s.m_nRollCount, 8);
    EXPECT_EQ(s.m_bAddConstant, 1);
    EXPECT_EQ(s.m_nConstant, 3);
    EXPECT_EQ(s.m_bConstantEachDie, 1);
    EXPECT_EQ(s.m_bAddRolls, 0);
    EXPECT_EQ(s.m_bMultiplyRolls, 1);
    EXPECT_EQ(s.m_bKeepHighest, 1);
    EXPECT_EQ(s.m_nKeepCount, 4);
    EXPECT_EQ(s.m_bOpenHigh, 1);
    EXPECT_EQ(s.m_nHighThreshold, 6);
    EXPECT_EQ(s.m_bOpenLow, 1);
    EXPECT_EQ(s.m_nLowThreshold, 2);
    EXPECT_EQ(s.m_bDoubles, 1);
    EXPECT_EQ(s.m_nLastResult, 0);
    EXPECT_EQ(s.m_nListIndex, 5) << "Init leaves the list index alone";
}

TEST(AmbrelSet, InitWithConstantZeroLeavesTheConstantFields)
{
    CAmbrelSet fresh;
    fresh.Init({.name = "", .constantEachDie = true});
    EXPECT_EQ(fresh.m_bAddConstant, 0);
    EXPECT_EQ(fresh.m_bConstantEachDie, 1);

    // A constant of 0 does not switch off an earlier one: 1 and 7 survive here. Code that reuses a
    // set must clear both fields itself.
    CAmbrelSet used;
    used.m_bAddConstant = 1;
    used.m_nConstant = 7;
    used.Init({.name = ""});
    EXPECT_EQ(used.m_bAddConstant, 1);
    EXPECT_EQ(used.m_nConstant, 7);
}

TEST(AmbrelSet, AssignmentCopiesOptionsAndForgetsResultAndItem)
{
    CAmbrelSet a;
    a.Init({.name = "Axe", .sides = 12, .count = 2, .constant = 4, .keep = 3, .openHigh = true, .high = 12});
    a.m_nLastResult = 17;
    a.m_nListIndex = 3;
    CAmbrelSet b;
    // Neither a's values nor the defaults, so the 0 and -1 below can only come from the
    // assignment.
    b.m_nLastResult = 5;
    b.m_nListIndex = 8;
    b = a;
    EXPECT_TRUE(b.SameOptions(a));
    EXPECT_EQ(b.m_nLastResult, 0);
    EXPECT_EQ(b.m_nListIndex, -1);

    // Assigning a set to itself must skip the reset, or it would lose its own result and index.
    CAmbrelSet& self = a;
    a = self;
    EXPECT_EQ(a.m_nLastResult, 17);
    EXPECT_EQ(a.m_nListIndex, 3);
}

// Each option of the record, alone, is copied and tells two sets apart; the
// last result and the list's place are neither.
TEST(AmbrelSet, EveryOptionIsCopiedAndCompared)
{
    // The order of kRecordFields matters: the first kOptionFields entries are taken as options,
    // the rest as state. An option listed after that boundary would be expected not to be copied.
    for (size_t i = 0; i < std::size(kRecordFields); ++i) {
        CAmbrelSet changed;
        changed.*kRecordFields[i] += 7;
        const bool option = i < kOptionFields;
        EXPECT_EQ(changed.SameOptions(CAmbrelSet()), !option) << "field " << i;
        CAmbrelSet copy;
        copy = changed;
        EXPECT_EQ(copy.*kRecordFields[i] == changed.*kRecordFields[i], option) << "field " << i;
    }
}

// A file may hold a name of any length, and a zero byte ends it as shown;
// what is shown is cut short, the name itself is kept whole.
TEST(AmbrelSet, LongNamesAreShownCutShort)
{
    const size_t most = CAmbrelSet::kShownNameChars;
    struct Case {
        const char* what;
        std::string name, shown;
    };
    // One character past the limit, the last one gives way to the \x85 mark, so the shown text is
    // as long as the name. The zero byte case needs the explicit length 4, as a plain literal
    // would stop before the zero.
    const Case cases[] = {
        {"short", "Fireball", "Fireball"},
        {"as long as is shown", std::string(most, 'n'), std::string(most, 'n')},
        {"one past", std::string(most + 1, 'n'), std::string(most, 'n') + "\x85"},
        {"a megabyte", std::string(1 << 20, 'n'), std::string(most, 'n') + "\x85"},
        {"ended by a zero byte", std::string("abc\0", 4) + std::string(1000, 'n'), "abc"},
    };
    for (const Case& c : cases) {
        CAmbrelSet set;
        set.m_strName = c.name;
        EXPECT_EQ(set.ShownName(), c.shown) << c.what;
        EXPECT_EQ(set.m_strName, c.name) << c.what;
    }
}
