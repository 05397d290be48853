#include <gtest/gtest.h>

#include "support/TestNames.h"

#include <random>
#include <string>
#include <vector>

#include "framework/Document.h"
#include "framework/Translatable.h"
#include "document/AmbrelDoc.h"
#include "model/AmbrelSet.h"
#include "model/RollLimit.h"
#include "model/SideKind.h"
#include "model/dice/DieGenerator.h"
#include "document/UpdateHints.h"
#include "reference/StraightRoller.h"
#include "support/DiceSeeds.h"
#include "support/RecordingView.h"
#include "support/SetOfNotation.h"

namespace {

struct RollCase {
    const char* name;
    const char* notation;
    std::vector<int32_t> dice;  // what the dice show, before constant and bands
    std::vector<std::string> lines;  // transcript after the heading, without CR LF
    int32_t result;
    void (*setUp)(CAmbrelSet&);
};

CAmbrelSet MakeSet(const RollCase& c)
{
    CAmbrelSet s;
    c.setUp(s);
    return s;
}

// Rolls `set` with a document on the given dice and returns what the views got.
RecordingView RollOn(CAmbrelSet& set, uint32_t sides, const std::vector<int32_t>& dice, int32_t& total)
{
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    DieGenerator::Seed(SeedForDice(sides, dice));
    total = set.Roll(&doc);
    return view;
}

std::vector<std::string> DieLines(const RecordingView& view)
{
    std::vector<std::string> lines;
    for (size_t i = 1; i < view.updates.size(); ++i) {
        std::string text = view.updates[i].payload;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        lines.push_back(text.substr(0, text.size() - 2));
    }
    return lines;
}

// clang-format off
const RollCase kWorkedExamples[] = {
    {"add", "3d6 ", {4, 2, 6}, {"Roll #0: 4    Total: 4", "Roll #1: 2    Total: 6", "Roll #2: 6    Total: 12"}, 12,
     [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bAddRolls = 1; }},
    {"keep 2 of 3", "3d6 Keep 2 ", {4, 2, 6}, {"Roll #0: 4    Total: 4", "Roll #1: 2    Total: 6", "Roll #2: 6    Total: 10"}, 10,
     [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bKeepHighest = 1; s.m_nKeepCount = 2; }},
    {"keep 3 of 4", "4d6 Keep 3 ", {2, 6, 4, 1}, {"Roll #0: 2    Total: 2", "Roll #1: 6    Total: 8", "Roll #2: 4    Total: 12", "Roll #3: 1    Total: 12"}, 12,
     [](CAmbrelSet& s) { s.m_nRollCount = 4; s.m_bKeepHighest = 1; s.m_nKeepCount = 3; }},
    {"constant on total", "2d6 + 3 ", {5, 1}, {"Roll #0: 5    Total: 8", "Roll #1: 1    Total: 9"}, 9,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bAddRolls = 1; s.m_bAddConstant = 1; s.m_nConstant = 3; }},
    {"constant on each die", "2(d6 + 1) ", {5, 1}, {"Roll #0: 6    Total: 6", "Roll #1: 2    Total: 8"}, 8,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bAddRolls = 1; s.m_bAddConstant = 1; s.m_nConstant = 1; s.m_bConstantEachDie = 1; }},
    {"fudge", "3dF ", {1, 4, 6}, {"Roll #0: -1    Total: -1", "Roll #1: 0    Total: -1", "Roll #2: 1    Total: 0"}, 0,
     [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_nSideKind = SIDE_FUDGE; s.m_bAddRolls = 1; }},
    {"high and low", "d100 Hi96 Lo5 ", {3, 97, 40}, {"Roll #0: 3    Total: 3", "Roll #1: 97    Total: -94", "Roll #2: 40    Total: -134"}, -134,
     [](CAmbrelSet& s) { s.m_nSideKind = SIDE_D100; s.m_nSides = 100; s.m_bAddRolls = 1; s.m_bOpenHigh = 1; s.m_nHighThreshold = 96; s.m_bOpenLow = 1; s.m_nLowThreshold = 5; }},
    {"doubles", "d100 Dbls ", {44, 100, 7}, {"Roll #0: 44    Total: 44", "Roll #1: 100    Total: 144", "Roll #2: 7    Total: 151"}, 151,
     [](CAmbrelSet& s) { s.m_nSideKind = SIDE_D100; s.m_nSides = 100; s.m_bAddRolls = 1; s.m_bDoubles = 1; }},
    {"multiply", "3*d6 ", {2, 3, 4}, {"Roll #0: 2    Total: 2", "Roll #1: 3    Total: 6", "Roll #2: 4    Total: 24"}, 24,
     [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bMultiplyRolls = 1; }},
    {"low rule subtracts every later die", "3d6 Lo2 ", {1, 5, 6, 4}, {"Roll #0: 1    Total: 1", "Roll #1: 5    Total: -4", "Roll #2: 6    Total: -10", "Roll #3: 4    Total: -14"}, -14,
     [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bAddRolls = 1; s.m_bOpenLow = 1; s.m_nLowThreshold = 2; }},
    {"keep count above the dice", "2d6 Keep 3 ", {5, 3}, {"Roll #0: 5    Total: 5", "Roll #1: 3    Total: 8"}, 8,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bKeepHighest = 1; s.m_nKeepCount = 3; }},
    {"keep count zero", "2d6 Keep 0 ", {5, 3}, {"Roll #0: 5    Total: 0", "Roll #1: 3    Total: 0"}, 0,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bKeepHighest = 1; s.m_nKeepCount = 0; }},
    {"fudge kept below zero", "3dF Keep 2 ", {1, 2, 1}, {"Roll #0: -1    Total: 0", "Roll #1: -1    Total: 0", "Roll #2: -1    Total: 0"}, 0,
     [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_nSideKind = SIDE_FUDGE; s.m_bKeepHighest = 1; s.m_nKeepCount = 2; }},
    {"fudge shifted by each-die constant", "2(dF + 2) ", {1, 3}, {"Roll #0: 0    Total: 0", "Roll #1: 1    Total: 1"}, 1,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_nSideKind = SIDE_FUDGE; s.m_bAddRolls = 1; s.m_bAddConstant = 1; s.m_bConstantEachDie = 1; s.m_nConstant = 2; }},
    {"fudge below zero counts plus one", "2(dF + -2) ", {1, 2}, {"Roll #0: 1    Total: 1", "Roll #1: -1    Total: 0"}, 0,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_nSideKind = SIDE_FUDGE; s.m_bAddRolls = 1; s.m_bAddConstant = 1; s.m_bConstantEachDie = 1; s.m_nConstant = -2; }},
    {"no combine mode", "2d6 + 4 ", {5, 3}, {"Roll #0: 5    Total: 4", "Roll #1: 3    Total: 4"}, 4,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bAddConstant = 1; s.m_nConstant = 4; }},
    {"keep wins over add and multiply", "3*d6 Keep 1 ", {2, 5, 3}, {"Roll #0: 2    Total: 2", "Roll #1: 5    Total: 5", "Roll #2: 3    Total: 5"}, 5,
     [](CAmbrelSet& s) { s.m_nRollCount = 3; s.m_bKeepHighest = 1; s.m_bAddRolls = 1; s.m_bMultiplyRolls = 1; }},
    {"add wins over multiply", "2*d6 ", {2, 5}, {"Roll #0: 2    Total: 2", "Roll #1: 5    Total: 7"}, 7,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bAddRolls = 1; s.m_bMultiplyRolls = 1; }},
    {"high threshold reached exactly", "d6 Hi6 ", {6, 2}, {"Roll #0: 6    Total: 6", "Roll #1: 2    Total: 8"}, 8,
     [](CAmbrelSet& s) { s.m_bAddRolls = 1; s.m_bOpenHigh = 1; s.m_nHighThreshold = 6; }},
    {"later low die earns nothing", "2d6 Lo2 ", {4, 1}, {"Roll #0: 4    Total: 4", "Roll #1: 1    Total: 5"}, 5,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bAddRolls = 1; s.m_bOpenLow = 1; s.m_nLowThreshold = 2; }},
    {"low rule in multiply mode", "2*d6 Lo2 ", {2, 3, 4}, {"Roll #0: 2    Total: 2", "Roll #1: 3    Total: 6", "Roll #2: 4    Total: 24"}, 24,
     [](CAmbrelSet& s) { s.m_nRollCount = 2; s.m_bMultiplyRolls = 1; s.m_bOpenLow = 1; s.m_nLowThreshold = 2; }},
    {"doubles only on d100 kind", "d100 Dbls ", {55}, {"Roll #0: 55    Total: 55"}, 55,
     [](CAmbrelSet& s) { s.m_nSideKind = SIDE_OTHER; s.m_nSides = 100; s.m_bAddRolls = 1; s.m_bDoubles = 1; }},
    {"five is not doubles", "d100 Dbls ", {5}, {"Roll #0: 5    Total: 5"}, 5,
     [](CAmbrelSet& s) { s.m_nSideKind = SIDE_D100; s.m_nSides = 100; s.m_bAddRolls = 1; s.m_bDoubles = 1; }},
    {"both rules earn a die each", "d100 Hi90 Dbls ", {99, 10, 20}, {"Roll #0: 99    Total: 99", "Roll #1: 10    Total: 109", "Roll #2: 20    Total: 129"}, 129,
     [](CAmbrelSet& s) { s.m_nSideKind = SIDE_D100; s.m_nSides = 100; s.m_bAddRolls = 1; s.m_bDoubles = 1; s.m_bOpenHigh = 1; s.m_nHighThreshold = 90; }},
};
// clang-format on

}  // namespace

class WorkedExample : public testing::TestWithParam<RollCase> {};

TEST_P(WorkedExample, TranscriptAndTotal)
{
    const RollCase& c = GetParam();
    CAmbrelSet set = MakeSet(c);
    ASSERT_EQ(set.GetNotation(), c.notation);
    int32_t total = 0;
    RecordingView view = RollOn(set, static_cast<uint32_t>(set.m_nSides), c.dice, total);
    ASSERT_FALSE(view.updates.empty());
    EXPECT_EQ(view.updates[0].payload, std::string("\r\nNew Roll: Unnamed Roll Set (") + c.notation + ")\r\n");
    for (const auto& u : view.updates) {
        EXPECT_EQ(u.hint, HINT_TRANSCRIPT);
        EXPECT_EQ(u.sender, nullptr);
    }
    EXPECT_EQ(DieLines(view), c.lines);
    EXPECT_EQ(total, c.result);
    EXPECT_EQ(set.m_nLastResult, c.result);

    // The same dice without a document give the same total and no text.
    DieGenerator::Seed(SeedForDice(static_cast<uint32_t>(set.m_nSides), c.dice));
    set.m_nLastResult = 12345;
    EXPECT_EQ(set.Roll(nullptr), c.result);
    EXPECT_EQ(set.m_nLastResult, c.result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(RollEngine, WorkedExample, testing::ValuesIn(kWorkedExamples),
    NamedByDescription());
// clang-format on

TEST(RollEngine, DefaultSetHeading)
{
    CAmbrelSet set;
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    set.Roll(&doc);
    ASSERT_EQ(view.updates.size(), 2u);
    EXPECT_EQ(view.updates[0].payload, "\r\nNew Roll: Unnamed Roll Set (d6 )\r\n");
}

// A translation may put the die line's numbers in another order; a broken
// one (a number missing) leaves the English line.
TEST(RollEngine, TranscriptLinesComeTranslated)
{
    static std::string dieLine;
    Translatable::SetTranslator([](const char* context, const char* text) {
        const std::string source = text;
        if (std::string(context) != "RollEngine")
            return source;
        if (source == "New Roll: %1 (%2)")
            return std::string("Neuer Wurf: %1 (%2)");
        return source == "Roll #%1: %2    Total: %3" ? dieLine : source;
    });
    struct Case {
        std::string translation;
        const char* line;
    };
    const Case cases[] = {
        {"Summe %3 nach Wurf #%1 (%2)", "Summe -1 nach Wurf #0 (2)\r\n"},
        {"Wurf #%1: %2    Summe: %3", "Wurf #0: 2    Summe: -1\r\n"},
        {"Wurf #%1: %2", "Roll #0: 2    Total: -1\r\n"},
    };
    for (const Case& c : cases) {
        dieLine = c.translation;
        CAmbrelSet set;
        set.Init({.name = "Hit", .constant = -3});
        CAmbrelDoc doc;
        RecordingView view;
        doc.AddView(&view);
        DieGenerator::Seed(SeedForDice(6, {2}));
        set.Roll(&doc);
        ASSERT_EQ(view.updates.size(), 2u) << c.translation;
        EXPECT_EQ(view.updates[0].payload, "\r\nNeuer Wurf: Hit (" + set.GetNotation() + ")\r\n");
        EXPECT_EQ(view.updates[1].payload, c.line);
    }
    Translatable::SetTranslator(nullptr);
}

TEST(RollEngine, HeadingNameEndsAtAZeroByte)
{
    CAmbrelSet set;
    set.m_strName = std::string("Bad\0name", 8);
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    set.Roll(&doc);
    EXPECT_EQ(view.updates[0].payload, "\r\nNew Roll: Bad (d6 )\r\n");
}

TEST(RollEngine, SideCountsPastTheSignedRangeRollLikeThePlainRoller)
{
    for (int keep : {0, 1}) {
        CAmbrelSet set;
        set.m_nSideKind = SIDE_OTHER;
        set.m_nSides = -10;  // read as 4,294,967,286 sides
        set.m_nRollCount = 50;
        set.m_bKeepHighest = keep;
        set.m_nKeepCount = 7;
        set.m_bAddRolls = 1;
        set.m_bOpenHigh = 1;
        set.m_nHighThreshold = 2000000000;
        for (uint32_t seed : {1u, 99u}) {
            DieGenerator::Seed(seed);
            straight::Generator g{seed};
            EXPECT_EQ(set.Roll(nullptr), straight::Roll(set, g, false).total);
            EXPECT_EQ(DieGenerator::State(), g.state);
        }
    }
}

// A handful of dice keeping the highest is picked out or sorted without a
// tally: every count up to and past that handful, every keep count, dice
// that count per face, dice that do not, and dice that wrap negative.
TEST(RollEngine, KeepingTheHighestOfAFewDiceMatchesThePlainRoller)
{
    // 16 sides is the most counted per face, 17 the fewest that are not.
    for (int32_t sides : {6, 16, 17, 1000, -1}) {
        for (int32_t count = 0; count <= 17; ++count) {
            for (int32_t keep = 0; keep <= count + 1; ++keep) {
                CAmbrelSet set;
                set.Init(
                    {.name = "few", .sides = sides, .count = count, .add = false, .keepHighest = true, .keep = keep});
                for (uint32_t seed : {3u, 0x9E3779B9u}) {
                    DieGenerator::Seed(seed);
                    straight::Generator g{seed};
                    ASSERT_EQ(set.Roll(nullptr), straight::Roll(set, g, false).total)
                        << count << "d" << sides << " keep " << keep << " seed " << seed;
                    ASSERT_EQ(DieGenerator::State(), g.state);
                }
            }
        }
    }
}
TEST(RollEngine, RollCountZeroThrowsNothingInEveryMode)
{
    for (int mode = 0; mode < 4; ++mode) {
        for (bool withConstant : {false, true}) {
            CAmbrelSet set;
            set.m_nRollCount = 0;
            set.m_bKeepHighest = mode == 0;
            set.m_bAddRolls = mode == 1;
            set.m_bMultiplyRolls = mode == 2;
            set.m_bAddConstant = withConstant;
            set.m_nConstant = 7;
            CAmbrelDoc doc;
            RecordingView view;
            doc.AddView(&view);
            DieGenerator::Seed(5);
            EXPECT_EQ(set.Roll(&doc), withConstant ? 7 : 0);
            EXPECT_EQ(view.updates.size(), 1u) << "only the heading";
            EXPECT_EQ(DieGenerator::State(), 5u) << "no draw";
        }
    }
}

TEST(RollEngine, EveryViewButNoSenderGetsTheTranscript)
{
    CAmbrelSet set;
    set.m_nRollCount = 2;
    CAmbrelDoc doc;
    RecordingView first, second;
    doc.AddView(&first);
    doc.AddView(&second);
    set.Roll(&doc);
    EXPECT_EQ(first.Payloads(), second.Payloads());
    EXPECT_EQ(first.updates.size(), 3u);
}

// An endless open-ended rule stops after 10,000 extra dice and says so.
TEST(RollEngine, OpenEndedRollsStopAfterTenThousandExtraDice)
{
    CAmbrelSet set;
    set.m_bAddRolls = 1;
    set.m_bOpenHigh = 1;
    set.m_nHighThreshold = 1;  // every die earns another
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    DieGenerator::Seed(3);
    set.Roll(&doc);
    ASSERT_EQ(view.updates.size(), 1u + 10001u + 1u);
    EXPECT_EQ(view.updates.back().payload, "Open-ended rolls stopped after 10000 extra dice.\r\n");
    EXPECT_EQ(view.updates[view.updates.size() - 2].payload.rfind("Roll #10000: ", 0), 0u);

    // Without a document the same roll ends too, with the same total.
    DieGenerator::Seed(3);
    straight::Generator g{3};
    EXPECT_EQ(set.Roll(nullptr), straight::Roll(set, g, false).total);
}

TEST(RollEngine, ALongTranscriptRollStopsWhenTheDocumentSaysSo)
{
    CAmbrelSet set;
    set.m_nRollCount = 1000000;
    set.m_bAddRolls = 1;
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    int asked = 0;
    doc.SetProgressObserver([&asked] { return ++asked < 3; });
    DieGenerator::Seed(9);
    const int32_t total = set.Roll(&doc);
    EXPECT_EQ(asked, 3);
    // Three checks, one every 65,536 dice: the roll ends after the third.
    ASSERT_EQ(view.updates.size(), 1u + 3 * 65536u + 1u);
    EXPECT_EQ(view.updates.back().payload, "Roll stopped before its last die.\r\n");
    straight::Generator g{9};
    int32_t expected = 0;
    for (int i = 0; i < 3 * 65536; ++i)
        expected += g.RollDie(6);
    EXPECT_EQ(total, expected);
    EXPECT_EQ(set.m_nLastResult, expected);
    EXPECT_EQ(DieGenerator::State(), g.state) << "only the dice thrown were drawn";
}

// A roll without a transcript ends at its caller's limit, a few thousand
// dice in, and leaves the last result as it was. A file's 4,294,967,295 dice
// and those they earn are counted past 32 bits: the roll does not end after
// the first die earns one (as it did when the count wrapped to 0).
TEST(RollEngine, ARollWithoutATranscriptStopsAtItsLimit)
{
    struct Case {
        const char* what;
        const char* notation;
        int32_t count;
    };
    const Case cases[] = {
        {"every die earns another", "d2 Hi1", -1},
        {"kept die by die", "d1000 Keep 2 Hi1000", -1},
        {"a term of a formula", "1000000d6! Keep Lowest 2 + 1", 1000000},
    };
    for (const Case& c : cases) {
        CAmbrelSet set = SetOf(c.notation);
        if (!set.HasFormula())
            set.m_nRollCount = c.count;
        set.m_nLastResult = 77;
        const RollLimit limit{.deadline = RollLimit::Clock::now()};
        RollReport report{.limit = &limit};
        EXPECT_EQ(set.Roll(nullptr, &report), 77) << c.what;
        EXPECT_TRUE(report.stopped) << c.what;
        EXPECT_EQ(report.limit, &limit) << c.what << ": the caller's limit is kept";
        EXPECT_EQ(set.m_nLastResult, 77) << c.what;
    }
}

TEST(RollEngine, SeveralRulesOnTheCapStillEarnUpToTheLimit)
{
    CAmbrelSet set;
    set.m_nSideKind = SIDE_D100;
    set.m_nSides = 100;
    set.m_bAddRolls = 1;
    set.m_bOpenHigh = 1;
    set.m_nHighThreshold = 0;
    set.m_bAddConstant = 1;
    set.m_bConstantEachDie = 1;
    set.m_nConstant = 0;
    set.m_bDoubles = 1;
    set.m_nRollCount = 5;
    for (uint32_t seed : {1u, 2u, 3u}) {
        DieGenerator::Seed(seed);
        straight::Generator g{seed};
        auto expected = straight::Roll(set, g, false);
        EXPECT_TRUE(expected.capped);
        EXPECT_EQ(set.Roll(nullptr), expected.total);
        EXPECT_EQ(DieGenerator::State(), g.state) << "5 + 10,000 dice drawn";
    }
}

TEST(RollEngine, HugeKeepCountFromAFileAllocatesOnlyForTheDiceThrown)
{
    CAmbrelSet set;
    set.m_nRollCount = 3;
    set.m_bKeepHighest = 1;
    set.m_nKeepCount = 2000000000;
    set.m_nSideKind = SIDE_OTHER;
    set.m_nSides = 1000000;  // large range: the heap form
    DieGenerator::Seed(11);
    straight::Generator g{11};
    int32_t expected = 0;
    for (int i = 0; i < 3; ++i)
        expected += g.RollDie(1000000);
    EXPECT_EQ(set.Roll(nullptr), expected);

    set.m_nKeepCount = -1;  // read as 4,294,967,295
    set.m_nSides = 6;
    set.m_nSideKind = SIDE_D6;
    DieGenerator::Seed(11);
    EXPECT_GT(set.Roll(nullptr), 0);
}

TEST(RollEngine, ArithmeticWrapsAtThirtyTwoBits)
{
    CAmbrelSet set;
    set.m_nRollCount = 2;
    set.m_bAddRolls = 1;
    set.m_bAddConstant = 1;
    set.m_bConstantEachDie = 1;
    set.m_nConstant = INT32_MAX;
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    DieGenerator::Seed(SeedForDice(6, {1, 1}));
    // each die: 1 + INT32_MAX wraps to INT32_MIN; two of them sum to 0
    EXPECT_EQ(set.Roll(&doc), 0);
    EXPECT_EQ(view.updates[1].payload, "Roll #0: -2147483648    Total: -2147483648\r\n");

    CAmbrelSet product;
    product.m_nRollCount = 40;
    product.m_bMultiplyRolls = 1;
    product.m_nSideKind = SIDE_OTHER;
    product.m_nSides = 1000;
    DieGenerator::Seed(4);
    straight::Generator g{4};
    EXPECT_EQ(product.Roll(nullptr), straight::Roll(product, g, false).total);
}

// A total that wrapped is never left looking like the dice's sum: the
// transcript says what they come to. A total that did not wrap says nothing.
TEST(RollEngine, AWrappedTotalIsSaidInTheTranscript)
{
    struct Case {
        const char* what;
        void (*setUp)(CAmbrelSet&);
        std::vector<int32_t> dice;
        std::string said;  // the last line; empty where the total did not wrap
    };
    const Case cases[] = {
        // A die of one side shows 1: with 19 on each, ten 20s.
        {"ten 20s multiplied",
         [](CAmbrelSet& s) {
             s.m_nRollCount = 10, s.m_nSides = 1, s.m_nSideKind = SIDE_OTHER, s.m_bAddRolls = 0, s.m_bMultiplyRolls = 1,
             s.m_bAddConstant = 1, s.m_bConstantEachDie = 1, s.m_nConstant = 19;
         },
         std::vector<int32_t>(10, 1),
         "The total wrapped past 32 bits, as a file keeps it: the dice come to 10240000000000."},
        {"three dice over a billion each, added",
         [](CAmbrelSet& s) {
             s.m_nRollCount = 3, s.m_bAddRolls = 1, s.m_bAddConstant = 1, s.m_bConstantEachDie = 1,
             s.m_nConstant = 1000000000;
         },
         {1, 2, 3},
         "The total wrapped past 32 bits, as a file keeps it: the dice come to 3000000006."},
        {"the highest two of three, a constant below",
         [](CAmbrelSet& s) {
             s.m_nRollCount = 3, s.m_bAddRolls = 0, s.m_bKeepHighest = 1, s.m_nKeepCount = 2, s.m_bAddConstant = 1,
             s.m_nConstant = -2147483647 - 1, s.m_nSides = 6;
         },
         {6, 1, 5},
         ""},
        {"forty 6s multiplied, past 64 bits",
         [](CAmbrelSet& s) {
             s.m_nRollCount = 40, s.m_nSides = 1, s.m_nSideKind = SIDE_OTHER, s.m_bAddRolls = 0, s.m_bMultiplyRolls = 1,
             s.m_bAddConstant = 1, s.m_bConstantEachDie = 1, s.m_nConstant = 5;
         },
         std::vector<int32_t>(40, 1),
         "The total wrapped past 32 bits, as a file keeps it: the dice come to a number beyond 64 bits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAmbrelSet set;
        c.setUp(set);
        int32_t total = 0;
        const RecordingView view = RollOn(set, static_cast<uint32_t>(set.m_nSides), c.dice, total);
        const std::vector<std::string> lines = DieLines(view);
        ASSERT_EQ(lines.size(), c.dice.size() + (c.said.empty() ? 0 : 1));
        if (!c.said.empty()) {
            EXPECT_EQ(lines.back(), c.said);
        }
    }
}

// The engine against the plain roller on many random sets, seeds and modes,
// with and without a transcript: every total, every line and the generator
// state after the roll must match.
// A set rolled with a transcript gives the same dice and total as without one.
void ExpectTheSameTotalWithATranscript(std::initializer_list<const char*> notations)
{
    for (const char* notation : notations) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            CAmbrelSet shown = SetOf(notation), quiet = SetOf(notation);
            CAmbrelDoc doc;
            RecordingView view;
            doc.AddView(&view);
            DieGenerator::Seed(seed);
            RollReport report;
            const int32_t total = shown.Roll(&doc, &report);
            ASSERT_FALSE(report.tooLarge) << notation;
            DieGenerator::Seed(seed);
            EXPECT_EQ(total, quiet.Roll(nullptr)) << notation << ", seed " << seed;
        }
    }
}

// Dice whose values all pass 32 bits together (d6 + 2147483647 shows
// -2147483648 to -2147483643) keep and drop their lowest with a transcript,
// the same dice and total as without one.
TEST(RollEngine, DiceThatWrapTogetherKeepTheirLowestWithATranscript)
{
    ExpectTheSameTotalWithATranscript({"2(d6 + 2147483647) kl1", "4(d6 + 2147483647) Drop Highest 1"});
}

// Dice whose values wrap partway (d6 + 2147483645 shows 2147483646,
// 2147483647, then -2147483648 and up) are too far apart for a tally: a few
// of them, with the dice they earn or are rerolled for, are kept as they
// come, with the same total as without a transcript.
TEST(RollEngine, DiceThatWrapPartwayKeepAndDropWithATranscript)
{
    ExpectTheSameTotalWithATranscript({"3(d6 + 2147483645) kl1", "3(d6 + 2147483645) Drop Highest 1",
                                       "4(d6 + 2147483645) Drop Lowest 2", "5(d6 + 2147483645) Keep 2 Min 0",
                                       "3(d6 + 2147483645) kl1 Reroll 2147483647 Always",
                                       "3(d6 + 2147483646) Drop Lowest 1 Hi6"});
}

TEST(RollEngine, MatchesThePlainRollerOnRandomSets)
{
    std::mt19937 rng(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // The last two are 2^32 - 1 and 2^31 + 1 sides: dice that wrap negative.
    const int32_t sideChoices[] = {1, 2, 4, 6, 8, 10, 12, 20, 100, 1000, 5000, 3000000, 0, -1, INT32_MIN + 1};
    for (int round = 0; round < 3000; ++round) {
        CAmbrelSet set;
        set.m_nSideKind = pick(0, 9);
        set.m_nSides = sideChoices[pick(0, 14)];
        set.m_nRollCount = pick(0, 3) == 0 ? pick(0, 3) : pick(1, 600);
        set.m_bKeepHighest = pick(0, 2) == 0;
        set.m_bAddRolls = pick(0, 1);
        set.m_bMultiplyRolls = pick(0, 3) == 0;
        set.m_nKeepCount = pick(0, 3) == 0 ? pick(0, 3) : pick(1, 700);
        set.m_bAddConstant = pick(0, 1);
        set.m_bConstantEachDie = pick(0, 1);
        set.m_nConstant = pick(0, 4) == 0 ? pick(INT32_MIN, INT32_MAX) : pick(-5, 5);
        set.m_bOpenHigh = pick(0, 2) == 0;
        set.m_nHighThreshold = pick(0, 1) ? pick(-2, 8) : pick(90, 1000);
        set.m_bOpenLow = pick(0, 2) == 0;
        set.m_nLowThreshold = pick(-2, 10);
        set.m_bDoubles = pick(0, 2) == 0;
        const uint32_t seed = static_cast<uint32_t>(rng());
        const bool withDocument = round % 4 == 0;

        straight::Generator g{seed};
        auto expected = straight::Roll(set, g, withDocument);
        DieGenerator::Seed(seed);
        CAmbrelDoc doc;
        RecordingView view;
        doc.AddView(&view);
        const int32_t total = set.Roll(withDocument ? &doc : nullptr);
        ASSERT_EQ(total, expected.total) << "round " << round << " " << set.GetNotation();
        ASSERT_EQ(DieGenerator::State(), g.state) << "round " << round;
        if (withDocument) {
            auto lines = view.Payloads();
            ASSERT_FALSE(lines.empty());
            lines.erase(lines.begin());
            if (const std::string wrapped = expected.WrappedLine(); !wrapped.empty())
                expected.lines.push_back(wrapped);
            if (expected.capped)
                expected.lines.push_back("Open-ended rolls stopped after 10000 extra dice.\r\n");
            ASSERT_EQ(lines, expected.lines) << "round " << round;
        } else {
            ASSERT_TRUE(view.updates.empty());
        }
    }
}

// A pool's transcript on chosen dice: each die's mark, the count and the
// words the dice say.
TEST(RollEngine, APoolMarksEachDieAndEndsWithItsCountAndWords)
{
    struct Case {
        const char* notation;
        uint32_t sides;
        std::vector<int32_t> dice;
        std::vector<std::string> lines;
        int32_t result;
    };
    const Case cases[] = {
        {"5d10>=8 Twice >= 10 f1!: Botch",
         10,
         {9, 10, 3, 1, 5, 2},
         {"Roll #0: 9 (success)    Total: 1", "Roll #1: 10 (success, counts 2, adds a die)    Total: 3",
          "Roll #2: 3    Total: 3", "Roll #3: 1 (takes a success away)    Total: 2", "Roll #4: 5    Total: 2",
          "Roll #5: 2 (added)    Total: 2", "Successes: 2", "Total: 2"},
         2},
        {"3d10>=6f1: Botch",
         10,
         {3, 1, 5},
         {"Roll #0: 3    Total: 0", "Roll #1: 1 (takes a success away)    Total: -1", "Roll #2: 5    Total: -1",
          "Successes: -1", "Total: -1", "Outcome: Botch"},
         -1},
        // A success cancelled is no botch.
        {"3d10>=6f1: Botch",
         10,
         {1, 10, 3},
         {"Roll #0: 1 (takes a success away)    Total: -1", "Roll #1: 10 (success)    Total: 0",
          "Roll #2: 3    Total: 0", "Successes: 0", "Total: 0"},
         0},
        {"3d6>=5: Glitch, Critical Glitch",
         6,
         {1, 1, 3},
         {"Roll #0: 1    Total: 0", "Roll #1: 1    Total: 0", "Roll #2: 3    Total: 0", "Successes: 0", "Total: 0",
          "Outcome: Glitch, Critical Glitch"},
         0},
        {"3d6>=5: Glitch, Critical Glitch",
         6,
         {1, 5, 1},
         {"Roll #0: 1    Total: 0", "Roll #1: 5 (success)    Total: 1", "Roll #2: 1    Total: 1", "Successes: 1",
          "Total: 1", "Outcome: Glitch"},
         1},
        {"3d6 Keep 1: Critical Success, 6 Success, Else Bad Outcome",
         6,
         {6, 2, 6},
         {"Roll #0: 6    Total: 6", "Roll #1: 2    Total: 6", "Roll #2: 6    Total: 6", "Kept: 6", "Total: 6",
          "Outcome: Success, Critical Success"},
         6},
    };
    for (const Case& c : cases) {
        CAmbrelSet set = SetOf(c.notation);
        int32_t total = 0;
        const RecordingView view = RollOn(set, c.sides, c.dice, total);
        EXPECT_EQ(DieLines(view), c.lines) << c.notation;
        EXPECT_EQ(total, c.result) << c.notation;
    }
}
