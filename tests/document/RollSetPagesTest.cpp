#include <gtest/gtest.h>

#include <map>

#include "document/AddRollValues.h"
#include "document/RollSetPages.h"
#include "framework/DataExchange.h"
#include "model/SideKind.h"
#include "support/TestNames.h"

namespace {

struct PagesCase {
    const char* what;
    void (*setUp)(CAmbrelSet&);
    void (*edit)(RollSetPages&);
    void (*check)(const CAmbrelSet&);
};

class PagesRoundTrip : public testing::TestWithParam<PagesCase> {};

}  // namespace

// Loading the pages from a set and storing them back, with what the user
// changed on the pages in between.
TEST_P(PagesRoundTrip, StoresAsTheSheetDoes)
{
    CAmbrelSet set;
    GetParam().setUp(set);
    set.m_nLastResult = 33;
    set.m_nListIndex = 4;
    RollSetPages pages;
    pages.LoadFrom(set);
    GetParam().edit(pages);
    pages.StoreInto(set);
    GetParam().check(set);
    EXPECT_EQ(set.m_nLastResult, 33);
    EXPECT_EQ(set.m_nListIndex, 4);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RollSetPages, PagesRoundTrip,
    testing::Values(
        PagesCase{"d6 holding seven sides becomes six", [](CAmbrelSet& s) { s.m_nSides = 7; }, [](RollSetPages&) {},
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSides, 6); }},
        PagesCase{"fudge stores six whatever the Other box holds", [](CAmbrelSet& s) { s.m_nSideKind = SIDE_FUDGE; },
                  [](RollSetPages& p) { p.sides.m_nOtherSides = 99; },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSides, 6); EXPECT_EQ(s.m_nSideKind, SIDE_FUDGE); }},
        PagesCase{"Other with six stays Other", [](CAmbrelSet&) {}, [](RollSetPages& p) { p.sides.m_nSideKind = SIDE_OTHER; },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSideKind, SIDE_OTHER); EXPECT_EQ(s.m_nSides, 6); }},
        PagesCase{"kind outside the range takes the Other box", [](CAmbrelSet& s) { s.m_nSideKind = 12; s.m_nSides = 13; },
                  [](RollSetPages&) {}, [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSideKind, 12); EXPECT_EQ(s.m_nSides, 13); }},
        PagesCase{"no button chosen stores minus one", [](CAmbrelSet&) {},
                  [](RollSetPages& p) { p.sides.m_nSideKind = -1; p.sides.m_nOtherSides = 5; },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSideKind, -1); EXPECT_EQ(s.m_nSides, 5); }},
        // The dice add: the sheet must not turn them into a product on OK.
        PagesCase{"add and multiply: add wins, as the dice roll",
                  [](CAmbrelSet& s) { s.m_bAddRolls = 1; s.m_bMultiplyRolls = 1; },
                  [](RollSetPages& p) { EXPECT_EQ(p.multiple.m_nRollMode, RollMode::Add); },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bAddRolls, 1); EXPECT_EQ(s.m_bMultiplyRolls, 0); }},
        PagesCase{"all three: keep highest wins",
                  [](CAmbrelSet& s) { s.m_bAddRolls = s.m_bMultiplyRolls = s.m_bKeepHighest = 1; },
                  [](RollSetPages& p) { EXPECT_EQ(p.multiple.m_nRollMode, RollMode::KeepHighest); },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bAddRolls + s.m_bMultiplyRolls, 0); EXPECT_EQ(s.m_bKeepHighest, 1); }},
        PagesCase{"none stays none", [](CAmbrelSet&) {}, [](RollSetPages& p) { EXPECT_EQ(p.multiple.m_nRollMode, RollMode::None); },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bAddRolls + s.m_bMultiplyRolls + s.m_bKeepHighest, 0); }},
        PagesCase{"negative values keep their bits",
                  [](CAmbrelSet& s) { s.m_nConstant = -2; s.m_nHighThreshold = -1; s.m_bAddConstant = 1; },
                  [](RollSetPages& p) { EXPECT_EQ(p.constant.m_nConstant, 4294967294u); EXPECT_EQ(p.openEnded.m_nHighThreshold, 4294967295u); },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nConstant, -2); EXPECT_EQ(s.m_nHighThreshold, -1); }},
        PagesCase{"every page's values reach the set", [](CAmbrelSet&) {},
                  [](RollSetPages& p) {
                      p.name.m_strName = "New";
                      p.sides.m_nSideKind = SIDE_D100;
                      p.multiple = {RollMode::KeepHighest, 3, 4};
                      p.constant = {5, 1, 1};
                      p.openEnded = {1, 1, 1, 90, 3};
                  },
                  [](const CAmbrelSet& s) { EXPECT_EQ(s.m_strName, "New"); EXPECT_EQ(s.GetNotation(), "4(d100 + 5) Keep 3 Hi90 Lo3 Dbls "); }}),
    NamedByDescription());
// clang-format on

namespace {
struct PageFields : FieldAccess {
    std::map<int, std::string> texts;
    std::map<int, int> checks;
    std::string GetText(int id) const override { return texts.at(id); }
    void SetText(int id, const std::string& t) override { texts[id] = t; }
    int GetCheck(int id) const override { return checks.at(id); }
    void SetCheck(int id, int c) override { checks[id] = c; }
    int GetRadio(int id) const override { return checks.at(id); }
    void SetRadio(int id, int i) override { checks[id] = i; }
};

template <typename Page> std::optional<DataExchangeFailure> LeavePage(Page& page, std::map<int, std::string> typed = {})
{
    PageFields fields;
    DataExchange fill(fields, false);
    page.DoDataExchange(fill);
    for (const auto& [id, text] : typed)
        fields.texts[id] = text;
    DataExchange read(fields, true);
    page.DoDataExchange(read);
    return read.Failure();
}
}  // namespace

TEST(RollSetPages, PagesCheckTheirRangesInTheirOwnOrder)
{
    RollSetPages pages;
    CAmbrelSet set;
    set.m_nConstant = 5000000;
    set.m_nLowThreshold = -1;
    pages.LoadFrom(set);
    EXPECT_EQ(LeavePage(pages.constant)->message, "Please enter an integer between 0 and 1000000.");
    EXPECT_EQ(LeavePage(pages.openEnded)->controlId, IDC_LOW_THRESHOLD);
    // On Multiple Rolls the keep count is checked before the number of dice.
    auto failure = LeavePage(pages.multiple, {{IDC_ROLL_COUNT, "0"}, {IDC_KEEP_COUNT, "0"}});
    EXPECT_EQ(failure->controlId, IDC_KEEP_COUNT);
    EXPECT_EQ(LeavePage(pages.sides, {{IDC_OTHER_SIDES, ""}})->message, "Please enter a positive integer.");
    pages.name.m_strName = std::string(81, 'x');
    EXPECT_EQ(LeavePage(pages.name)->message, "Please enter no more than 80 characters.");
}
