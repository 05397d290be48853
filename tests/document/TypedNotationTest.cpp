#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "document/TypedNotation.h"
#include "framework/Document.h"
#include "model/dice/DieGenerator.h"
#include "model/SideKind.h"
#include "support/RecordingView.h"
#include "support/TestNames.h"

namespace {

// The notation of the set the add dialog makes of what `text` reads as, or
// the refusal's message behind "!! ".
std::string Reading(const std::string& text)
{
    auto read = TypedNotation::Read(text);
    if (auto* values = std::get_if<AddRollValues>(&read))
        return values->MakeSet().GetNotation();
    return "!! " + std::get<TypedNotation::Refusal>(read).message;
}

struct Form {
    const char* what;
    const char* typed;
    const char* notation;  // canonical, or "!! " and the message
};

const Form kForms[] = {
    // Everything a set's notation shows, with and without its final blank.
    {"keep", "4d6 Keep 3 ", "4d6 Keep 3 "},
    {"keep without the final blank", "4d6 Keep 3", "4d6 Keep 3 "},
    {"constant on each die", "2(d6 + 1) ", "2(d6 + 1) "},
    {"multiply", "3*d6 ", "3*d6 "},
    {"multiply one die", "*d6 ", "*d6 "},
    {"multiply with a constant on each die", "3*(d6 + 1) ", "3*(d6 + 1) "},
    {"constant on the total", "d20 + 5 ", "d20 + 5 "},
    {"negative constant", "d6 + -2 ", "d6 + -2 "},
    {"fudge", "4dF ", "4dF "},
    {"other sides", "2d7 ", "2d7 "},
    {"open-ended rules and doubles", "d100 Hi96 Lo5 Dbls ", "d100 Hi96 Lo5 Dbls "},
    {"everything at once", "5(d10 + 2) Keep 3 Hi10 ", "5(d10 + 2) Keep 3 Hi10 "},
    // What players type.
    {"plus", "3d6+2", "3d6 + 2 "},
    {"minus", "2d8-1", "2d8 + -1 "},
    {"a count of one", "1d20", "d20 "},
    {"percentile", "d%", "d100 "},
    {"lower-case fudge", "4df", "4dF "},
    {"k", "4d6k3", "4d6 Keep 3 "},
    {"kh", "4d6kh3", "4d6 Keep 3 "},
    {"exploding", "d10!", "d10 Hi10 "},
    {"exploding percentile", "d100!", "d100 Hi100 "},
    {"exploding fudge", "4dF!", "4dF Hi1 "},
    {"exploding with a constant on each die", "2(d6 + 1)!", "2(d6 + 1) Hi7 "},
    {"blanks between every part", "  3 d 6 + 2 k 2  ", "3d6 + 2 Keep 2 "},
    {"upper case", "4D6K3 HI6 LO1 DBLS", "4d6 Keep 3 Hi6 Lo1 Dbls "},
    {"constant after keep", "4d6k3+2", "4d6 + 2 Keep 3 "},
    {"the largest constant", "d6 + 2147483647", "d6 + 2147483647 "},
    {"the smallest constant", "d6 - 2147483648", "d6 + -2147483648 "},
    {"a constant that would wrap past the largest", "d6 + 2147483648",
     "!! The constant must be between -2147483648 and 2147483647 (column 6)."},
    {"a constant that would wrap to another", "d6 - 4294967295",
     "!! The constant must be between -2147483648 and 2147483647 (column 6)."},
    {"a constant past 64 bits", "d6 + -99999999999999999999",
     "!! The constant must be between -2147483648 and 2147483647 (column 7)."},
    // Refusals say where and what, or give the dialog's message.
    {"nothing", "", "!! Expected a die such as \"d6\" (column 1)."},
    {"no sides", "3d", "!! Expected the number of sides after \"d\" (column 3)."},
    {"no die", "3x6", "!! Expected a die such as \"d6\" (column 2)."},
    {"no constant", "d6 +", "!! Expected a number after \"+\" (column 5)."},
    {"unclosed", "2(d6 + 1", "!! Expected \")\" (column 9)."},
    {"keep without a count", "d6 Keep", "!! Expected a number after \"Keep\" (column 8)."},
    {"keep twice", "d6 k3 k4", "!! \"Keep\" is given twice (column 7)."},
    {"two high rules", "d6! Hi3", "!! \"Hi\" is given twice (column 5)."},
    {"multiply and keep", "3*d6 k2", "!! \"*\" and \"Keep\" cannot be used together (column 6)."},
    {"something else", "d6 foo", "!! Unexpected \"f\" (column 4)."},
    {"no dice", "0d6",
     "!! The number of dice \"0\" is out of range (column 1). Please enter an integer between 1 and 1000000."},
    {"too many dice", "2000000d6",
     "!! The number of dice \"2000000\" is out of range (column 1). Please enter an integer between 1 and 1000000."},
    {"no sides at all", "d0",
     "!! The number of sides \"0\" is out of range (column 2). Please enter an integer between 1 and 1000000."},
    {"threshold past the dialog's", "d6 Hi2000000",
     "!! The threshold of \"Hi\" \"2000000\" is out of range (column 6). Please enter an integer between 0 and "
     "1000000."},
    {"keep past the dialog's", "3d6 k 0",
     "!! The number of dice to keep \"0\" is out of range (column 7). Please enter an integer between 1 and 1000000."},
    {"number past 32 bits", "d99999999999",
     "!! The number of sides \"99999999999\" is out of range (column 2). Please enter a positive integer."},
};

class TypedForms : public testing::TestWithParam<Form> {};

TEST_P(TypedForms, ReadAsTheDialogWouldMakeThem) { EXPECT_EQ(Reading(GetParam().typed), GetParam().notation); }

INSTANTIATE_TEST_SUITE_P(TypedNotation, TypedForms, testing::ValuesIn(kForms), NamedByDescription{});

TEST(TypedNotation, TheSetIsNamedByTheTextAsTyped)
{
    auto read = TypedNotation::Read("  3d6+2 ");
    ASSERT_TRUE(std::holds_alternative<AddRollValues>(read));
    EXPECT_EQ(std::get<AddRollValues>(read).m_strName, "3d6+2");
    EXPECT_EQ(std::get<AddRollValues>(read).m_nConstant, 2u);

    auto negative = TypedNotation::Read("3d6-2", "Sneak attack");
    ASSERT_TRUE(std::holds_alternative<AddRollValues>(negative));
    EXPECT_EQ(std::get<AddRollValues>(negative).m_nConstant, 4294967294u) << "as the dialog stores -2";
    EXPECT_EQ(std::get<AddRollValues>(negative).m_strName, "Sneak attack");

    const std::string longText = "d6" + std::string(80, ' ') + "+1";
    EXPECT_EQ(Reading(longText), "!! Please enter no more than 80 characters.") << "the name is the typed text";
}

// The dialog's values at random, within its limits.
AddRollValues RandomDialogValues(std::mt19937& rng)
{
    auto pick = [&](uint32_t lo, uint32_t hi) { return std::uniform_int_distribution<uint32_t>(lo, hi)(rng); };
    AddRollValues v;
    v.m_nSideKind = static_cast<int32_t>(pick(0, kSideKindCount - 1));
    v.m_nOtherSides = pick(0, 3) == 0 ? pick(1, 1000000) : pick(1, 30);
    v.m_nRollCount = pick(1, 12);
    v.m_nRollMode = static_cast<RollMode>(pick(0, 2));
    v.m_nKeepCount = pick(1, 14);
    v.m_bAddConstant = static_cast<int32_t>(pick(0, 1));
    v.m_nConstant = pick(0, 2) == 0 ? static_cast<uint32_t>(rng()) : pick(0, 5) - 2u;
    v.m_bConstantEachDie = static_cast<int32_t>(pick(0, 1));
    v.m_bOpenHigh = pick(0, 2) == 0;
    v.m_nHighThreshold = pick(0, 1) ? pick(0, 12) : pick(0, 1000000);
    v.m_bOpenLow = pick(0, 2) == 0;
    v.m_nLowThreshold = pick(0, 12);
    v.m_bDoubles = pick(0, 3) == 0;
    v.m_strName = "random";
    return v;
}

// What a roll with a document shows, and its total.
std::vector<std::string> RollLines(CAmbrelSet set, uint32_t seed)
{
    CAmbrelDoc document;
    RecordingView view;
    document.AddView(&view);
    DieGenerator::Seed(seed);
    const int32_t total = set.Roll(&document);
    std::vector<std::string> lines = view.Payloads();
    lines.erase(lines.begin());  // the heading names the set
    lines.push_back(std::to_string(total));
    return lines;
}

// For every set the add dialog can make, reading its notation makes a set
// that shows the same notation and rolls the same dice, lines and total.
TEST(TypedNotation, EveryDialogSetRoundTripsThroughItsNotation)
{
    std::mt19937 rng(20261216);
    for (int round = 0; round < 3000; ++round) {
        const CAmbrelSet made = RandomDialogValues(rng).MakeSet();
        const std::string notation = made.GetNotation();
        auto read = TypedNotation::Read(notation);
        ASSERT_TRUE(std::holds_alternative<AddRollValues>(read))
            << notation << ": " << std::get<TypedNotation::Refusal>(read).message;
        const CAmbrelSet again = std::get<AddRollValues>(read).MakeSet();
        ASSERT_EQ(again.GetNotation(), notation);
        const uint32_t seed = static_cast<uint32_t>(rng());
        ASSERT_EQ(RollLines(again, seed), RollLines(made, seed)) << notation;
    }
}

// Any bytes give a set or a message, never a crash or a hang.
TEST(TypedNotation, AnyBytesAreReadOrRefused)
{
    std::mt19937 rng(99);
    const std::string alphabet = "0123456789dDfF%!+-*() kKhHiIlLoObBsSeEpP\t\xff\x80";
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        const size_t length = rng() % 24;
        for (size_t i = 0; i < length; ++i)
            text += rng() % 8 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        auto read = TypedNotation::Read(text);
        if (auto* refusal = std::get_if<TypedNotation::Refusal>(&read)) {
            ASSERT_FALSE(refusal->message.empty()) << text;
        }
    }
}

}  // namespace
