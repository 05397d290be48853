#include <gtest/gtest.h>

#include "support/TestNames.h"

#include <map>

#include "document/AddRollValues.h"
#include "framework/DataExchange.h"
#include "model/SideKind.h"

namespace {

// The add dialog's fields as plain values, for driving the exchange list.
struct Fields : FieldAccess {
    std::map<int, std::string> texts;
    std::map<int, int> checks;
    std::vector<int> read;  // ids in the order the exchange read them
    std::string GetText(int id) const override
    {
        const_cast<Fields*>(this)->read.push_back(id);
        return texts.at(id);
    }
    void SetText(int id, const std::string& text) override { texts[id] = text; }
    int GetCheck(int id) const override
    {
        const_cast<Fields*>(this)->read.push_back(id);
        return checks.at(id);
    }
    void SetCheck(int id, int c) override { checks[id] = c; }
    int GetRadio(int id) const override { return GetCheck(id); }
    void SetRadio(int id, int index) override { checks[id] = index; }
};

Fields DefaultFields()
{
    Fields f;
    AddRollValues defaults;
    DataExchange write(f, false);
    defaults.DoDataExchange(write);
    return f;
}

std::optional<DataExchangeFailure> Read(Fields& f, AddRollValues& out)
{
    DataExchange dx(f, true);
    out.DoDataExchange(dx);
    return dx.Failure();
}

}  // namespace

TEST(AddRollValues, DefaultsShowAsTheDialogOpens)
{
    Fields f = DefaultFields();
    EXPECT_EQ(f.checks[IDC_SIDE_D2], SIDE_D6);
    EXPECT_EQ(f.checks[IDC_ADD_ROLLS], 0);
    EXPECT_EQ(f.texts[IDC_OTHER_SIDES], "6");
    EXPECT_EQ(f.texts[IDC_ROLL_COUNT], "1");
    EXPECT_EQ(f.texts[IDC_KEEP_COUNT], "1");
    EXPECT_EQ(f.texts[IDC_CONSTANT], "0");
    EXPECT_EQ(f.texts[IDC_HIGH_THRESHOLD], "0");
    EXPECT_EQ(f.texts[IDC_LOW_THRESHOLD], "0");
    EXPECT_EQ(f.texts[IDC_NAME], "");
}

TEST(AddRollValues, ExchangeReadsInTheDialogsOrder)
{
    Fields f = DefaultFields();
    AddRollValues values;
    EXPECT_FALSE(Read(f, values));
    EXPECT_EQ(f.read, (std::vector<int>{IDC_SIDE_D2,      IDC_ROLL_COUNT,     IDC_OTHER_SIDES,
                                        IDC_KEEP_COUNT,   IDC_CONSTANT,       IDC_CONSTANT_EACH_DIE,
                                        IDC_ADD_ROLLS,    IDC_DOUBLES,        IDC_OPEN_HIGH,
                                        IDC_OPEN_LOW,     IDC_HIGH_THRESHOLD, IDC_LOW_THRESHOLD,
                                        IDC_ADD_CONSTANT, IDC_NAME,           IDC_COUNT_SUCCESSES,
                                        IDC_COUNT_FROM,   IDC_COUNT_TWICE,    IDC_TWICE_FROM,
                                        IDC_COUNT_CANCEL, IDC_CANCEL_TO,      IDC_NOTATION}));
}

struct Refusal {
    const char* what;
    int id;
    std::string text;
    std::string message;
};

class RefusedField : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedField, StopsWithItsMessage)
{
    Fields f = DefaultFields();
    f.texts[GetParam().id] = GetParam().text;
    AddRollValues values;
    auto failure = Read(f, values);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->controlId, GetParam().id);
    EXPECT_EQ(failure->message, GetParam().message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    AddRollValues, RefusedField,
    testing::Values(Refusal{"count 0", IDC_ROLL_COUNT, "0", "Please enter an integer between 1 and 1000000."},
                    Refusal{"count past a million", IDC_ROLL_COUNT, "1000001", "Please enter an integer between 1 and 1000000."},
                    Refusal{"count empty", IDC_ROLL_COUNT, "", "Please enter a positive integer."},
                    Refusal{"other sides empty", IDC_OTHER_SIDES, "", "Please enter a positive integer."},
                    Refusal{"other sides 0", IDC_OTHER_SIDES, "0", "Please enter an integer between 1 and 1000000."},
                    Refusal{"keep with a letter", IDC_KEEP_COUNT, "1x", "Please enter a positive integer."},
                    Refusal{"negative constant", IDC_CONSTANT, "-3", "Please enter a positive integer."},
                    Refusal{"high past a million", IDC_HIGH_THRESHOLD, "1000001", "Please enter an integer between 0 and 1000000."},
                    Refusal{"low not a number", IDC_LOW_THRESHOLD, "abc", "Please enter a positive integer."},
                    Refusal{"name of 81 characters", IDC_NAME, std::string(81, 'n'), "Please enter no more than 80 characters."}),
    NamedByDescription());
// clang-format on

TEST(AddRollValues, AcceptsTheBordersAndBlanks)
{
    Fields f = DefaultFields();
    f.texts[IDC_ROLL_COUNT] = "1000000";
    f.texts[IDC_HIGH_THRESHOLD] = "0";
    f.texts[IDC_CONSTANT] = " 5000000 ";
    f.texts[IDC_NAME] = std::string(80, 'n');
    AddRollValues values;
    EXPECT_FALSE(Read(f, values));
    EXPECT_EQ(values.m_nRollCount, 1000000u);
    EXPECT_EQ(values.m_nConstant, 5000000u);
}

TEST(AddRollValues, FirstRefusalWinsAndEarlierFieldsKeepTheirNewValues)
{
    Fields f = DefaultFields();
    f.texts[IDC_ROLL_COUNT] = "0";
    f.texts[IDC_OTHER_SIDES] = "";
    AddRollValues values;
    EXPECT_EQ(Read(f, values)->controlId, IDC_ROLL_COUNT);

    f.texts[IDC_ROLL_COUNT] = "4";
    f.read.clear();
    EXPECT_EQ(Read(f, values)->controlId, IDC_OTHER_SIDES);
    EXPECT_EQ(values.m_nRollCount, 4u);
    EXPECT_EQ(f.read.back(), IDC_OTHER_SIDES) << "nothing after the refused box is read";
}

struct MappingCase {
    const char* what;
    void (*setUp)(AddRollValues&);
    void (*check)(const CAmbrelSet&);
};

class AddMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(AddMapping, MakesTheSet)
{
    AddRollValues v;
    GetParam().setUp(v);
    GetParam().check(v.MakeSet());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    AddRollValues, AddMapping,
    testing::Values(
        MappingCase{"defaults", [](AddRollValues&) {},
                    [](const CAmbrelSet& s) {
                        EXPECT_EQ(s.m_strName, "");
                        EXPECT_EQ(s.m_nSideKind, SIDE_D6);
                        EXPECT_EQ(s.m_nSides, 6);
                        EXPECT_EQ(s.m_bAddRolls, 1);
                        EXPECT_EQ(s.m_bMultiplyRolls + s.m_bKeepHighest + s.m_bAddConstant, 0);
                        EXPECT_EQ(s.m_nKeepCount, 1);
                        EXPECT_EQ(s.m_nListIndex, -1);
                    }},
        MappingCase{"fudge", [](AddRollValues& v) { v.m_nSideKind = SIDE_FUDGE; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSideKind, SIDE_FUDGE); EXPECT_EQ(s.m_nSides, 6); }},
        MappingCase{"other 7", [](AddRollValues& v) { v.m_nSideKind = SIDE_OTHER; v.m_nOtherSides = 7; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSideKind, SIDE_OTHER); EXPECT_EQ(s.m_nSides, 7); }},
        MappingCase{"other 100 is a d100", [](AddRollValues& v) { v.m_nSideKind = SIDE_OTHER; v.m_nOtherSides = 100; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSideKind, SIDE_D100); }},
        MappingCase{"other 20 is a d20", [](AddRollValues& v) { v.m_nSideKind = SIDE_OTHER; v.m_nOtherSides = 20; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSideKind, SIDE_D20); EXPECT_EQ(s.GetNotation(), "d20 "); }},
        MappingCase{"standard die ignores the other box", [](AddRollValues& v) { v.m_nSideKind = SIDE_D20; v.m_nOtherSides = 3; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_nSides, 20); }},
        MappingCase{"constant unchecked", [](AddRollValues& v) { v.m_nConstant = 5; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bAddConstant, 0); EXPECT_EQ(s.m_nConstant, 0); }},
        MappingCase{"constant checked with 0", [](AddRollValues& v) { v.m_bAddConstant = 1; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bAddConstant, 0); }},
        MappingCase{"constant checked", [](AddRollValues& v) { v.m_bAddConstant = 1; v.m_nConstant = 4000000000u; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bAddConstant, 1); EXPECT_EQ(s.m_nConstant, static_cast<int32_t>(4000000000u)); }},
        MappingCase{"keep highest", [](AddRollValues& v) { v.m_nRollMode = RollMode::KeepHighest; v.m_nKeepCount = 2; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bKeepHighest, 1); EXPECT_EQ(s.m_bAddRolls, 0); EXPECT_EQ(s.m_nKeepCount, 2); }},
        MappingCase{"keep count kept in add mode", [](AddRollValues& v) { v.m_nKeepCount = 2; },
                    [](const CAmbrelSet& s) { EXPECT_EQ(s.m_bAddRolls, 1); EXPECT_EQ(s.m_nKeepCount, 2); }},
        MappingCase{"multiply and rules", [](AddRollValues& v) { v.m_nRollMode = RollMode::Multiply; v.m_bOpenHigh = 1; v.m_nHighThreshold = 6; v.m_bOpenLow = 1; v.m_nLowThreshold = 1; v.m_bDoubles = 1; v.m_bConstantEachDie = 1; },
                    [](const CAmbrelSet& s) {
                        EXPECT_EQ(s.m_bMultiplyRolls, 1);
                        EXPECT_EQ(s.GetNotation(), "*d6 Hi6 Lo1 Dbls ");
                        EXPECT_EQ(s.m_bConstantEachDie, 1);
                    }}),
    NamedByDescription());
// clang-format on
