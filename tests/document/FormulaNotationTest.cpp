// Typed formulas: the forms players bring from other rollers read as
// Ambrel writes them, Ambrel's own words read back to the same set, and
// what cannot mean anything is refused where it stands.

#include <gtest/gtest.h>

#include <variant>

#include "document/TypedNotation.h"
#include "support/SetOfNotation.h"

namespace {

std::string Reading(const char* typed)
{
    auto read = TypedNotation::Read(typed);
    if (auto* refusal = std::get_if<TypedNotation::Refusal>(&read))
        return "!! " + refusal->message;
    return std::get<AddRollValues>(read).MakeSet().GetNotation();
}

}  // namespace

TEST(FormulaNotation, TypedFormsReadInAmbrelsWords)
{
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"2d20kl1", "2d20 Keep Lowest 1 "},
        {"4d6dl1", "4d6 Drop Lowest 1 "},
        {"4d6dh1", "4d6 Drop Highest 1 "},
        {"2d6ro<=2", "2d6 Reroll 1-2 Once "},
        {"2d6r1", "2d6 Reroll 1 Always "},
        {"2d6 r<3", "2d6 Reroll 1-2 Always "},
        {"d6 ro>=5", "d6 Reroll 5-6 Once "},
        {"1d20min10", "d20 Min 10 "},
        {"1d8+2d6+3", "d8 + 2d6 + 3 "},
        {"3 + d6", "d6 + 3 "},
        {"d20 - d4", "d20 - d4 "},
        {"-d4 + d20", "-d4 + d20 "},
        {"2d20 keep lowest 1 + 5", "2d20 Keep Lowest 1 + 5 "},
        {"highest(d8!, d6!)", "Highest(d8 Hi8, d6 Hi6) "},
        {"LOWEST( d20 , d20 ) - 2", "Lowest(d20, d20) - 2 "},
        {"4dF dl1", "4dF Drop Lowest 1 "},
        {"2(d6 - 1) + 3", "2(d6 - 1) + 3 "},
        {"d20 Reroll 1 Once Min 2 Max 19", "d20 Reroll 1 Once Min 2 Max 19 "},
        {"4dF Reroll -1 to 0 Once", "4dF Reroll -1 to 0 Once "},
        {"d6 Reroll 1 - d4", "d6 Reroll 1 Always - d4 "},
        {"8d10>=6", "8d10 Count >= 6 "},
        {"8d10 count >= 6 twice >= 10", "8d10 Count >= 6 Twice >= 10 "},
        {"5d10>=8f1", "5d10 Count >= 8 Cancel <= 1 "},
        {"12d6 Count 5-6", "12d6 Count >= 5 "},
        {"10d10>=8 Hi10", "10d10 Hi10 Count >= 8 "},
        {"6d20 Count <= 12", "6d20 Count <= 12 "},
        {"5d10>=6 pairs 10 add 2", "5d10 Count >= 6 Pairs >= 10 Add 2 "},
        {"6d10 Count 4-7", "6d10 Count 4-7 "},
        {"2d6+1: 10+ strong hit, 7-9 weak hit, 6- miss", "2d6 + 1: 10+ Strong Hit, 7-9 Weak Hit, 6- Miss "},
        {"3d6k1: 6 Success, 4 to 5 Partial Success, else Bad Outcome",
         "3d6 Keep 1: 6 Success, 4-5 Partial Success, Else Bad Outcome "},
        {"4dF + 1: -2- Terrible, -1 Poor, 0 to 1 Mediocre", "4dF + 1: -2- Terrible, -1 Poor, 0-1 Mediocre "},
        // What a classic set can say is a classic set.
        {"4d6 Keep Highest 3", "4d6 Keep 3 "},
        {"d6 + 1 + d0", "!! The number of sides must be between 1 and 1000000 (column 11)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reading(c.typed), c.written) << c.typed;
    EXPECT_FALSE(SetOf("4d6 Keep Highest 3").HasFormula());
    EXPECT_TRUE(SetOf("4d6dl1").HasFormula());
}

TEST(FormulaNotation, AmbrelsNotationReadsBackToTheSameSet)
{
    for (const char* typed : {"1d8+2d6+3", "2d20kl1+5", "Highest(d8 Hi8, d6 Hi6) - 1", "d20 - d4", "2d6ro<=2",
                              "d20 Min 10 Max 15", "3*d6 + d4", "Lowest(2d20 Keep 1, d20 Reroll 1 Once)",
                              "4dF Drop Highest 2 + -3", "10(d10 + 2) Keep 3 Hi12 + d6", "d4 + (d6 - 6)!",
                              "d100 Hi96 Lo5 Dbls + d100 Reroll 1-5 Always", "2d6 + d4 - 2147483648"}) {
        const CAmbrelSet first = SetOf(typed);
        ASSERT_TRUE(first.HasFormula()) << typed;
        const std::string written = first.GetNotation();
        CAmbrelSet again = SetOf(written.c_str());
        again.m_strName = first.m_strName;
        EXPECT_TRUE(again.SameOptions(first)) << typed << " -> " << written;
        EXPECT_EQ(again.GetNotation(), written);
    }
}

TEST(FormulaNotation, WhatCannotMeanAnythingIsRefusedWhereItStands)
{
    struct Case {
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {
        {"3*d6 kl1", "\"*\" and \"kl\" cannot be used together (column 6)."},
        {"3*d6 Keep 2", "\"*\" and \"Keep\" cannot be used together (column 6)."},
        {"d6 Reroll 1-6", "A reroll of every value the die shows would never end (column 1)."},
        {"d6 Reroll 5-2", "The reroll range ends before it starts (column 4)."},
        {"d6 Reroll 7 Once", "The die shows no value in the reroll range (column 1)."},
        {"d20 Min 12 Max 8", "\"Min\" is more than \"Max\" (column 1)."},
        {"d6 + d4 kl0", "The count after \"kl\" must be between 1 and 1000000 (column 11)."},
        {"2000000d6 + d4", "The number of dice must be between 1 and 1000000 (column 1)."},
        {"d6 + 2 + 3 + d4", "\"The constant\" is given twice (column 8)."},
        {"Highest(d8, d6", "Expected \",\" or \")\" (column 15)."},
        {"d6 + highest d4", "Expected \"(\" (column 14)."},
        {"d6 Drop 1", "Expected \"Lowest\" or \"Highest\" after \"Drop\" (column 9)."},
        {"d6 kl1 kl1", "\"Keep\" is given twice (column 8)."},
        {"d6 +", "Expected a number after \"+\" (column 5)."},
        {"2d6: 10+ Glory", "Expected a word for the band, such as \"Success\" (column 10)."},
        {"2d6: 9-7 Miss", "The band ends before it starts (column 6)."},
        {"3d6: Botch", "\"Botch\" and \"Glitch\" go with dice that count successes (column 6)."},
        {"3d6: Hit",
         "Expected a band such as \"10+\", or a word the dice say such as \"Critical Success\" (column 6)."},
        {"2d6: 7 Hit 8", "Unexpected \"8\" (column 12)."},
        {"4d6k3>=5", "Counting successes cannot go with keeping, dropping or \"*\" (column 1)."},
        {"d6>=7", "The die shows no value that counts (column 1)."},
        {"5d10>=8 Twice >= 6", "\"Twice\" must be among the values that count (column 1)."},
        {"5d10>=8 Cancel <= 9", "\"Cancel\" must be below the values that count (column 1)."},
        {"d6 Cancel <= 1", "\"Twice\", \"Cancel\" and \"Pairs\" go with \"Count\" (column 1)."},
        {"d10>=8 Lo1", "Counting successes cannot go with \"Lo\" or \"Dbls\" (column 1)."},
        {"5d10>=6 Pairs >= 5 Add 2", "\"Pairs\" must be among the values that count (column 1)."},
        {"5d10>=6! Pairs >= 10 Add 2", "\"Pairs\" cannot go with dice that add dice (column 1)."},
        {"5d10>=6 Pairs >= 10 2", "Expected \"Add\" and a number after \"Pairs\" (column 21)."},
        {"d20 + 4000000000", "The constant must be between -2147483648 and 2147483647 (column 7)."},
        // Values past 32 bits are no value of the range "Reroll 1" gives.
        {"d4 + (d6 + 2147483647) Reroll 1 Once", "The die shows no value in the reroll range (column 6)."},
        {"d4 + (d6 + 2147483647)>=8", "The die shows no value that counts (column 6)."},
        // "!" opens at the die's top value, which must be a threshold "Hi" can say.
        {"d4 + (d6 - 7)!", "A threshold must be between 0 and 1000000 (column 14)."},
        {"d4 + (d1000000 + 5)!", "A threshold must be between 0 and 1000000 (column 20)."},
        {"d4 + (d6 + 2147483647)!", "A threshold must be between 0 and 1000000 (column 23)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reading(c.typed), std::string("!! ") + c.refusal) << c.typed;
}

TEST(FormulaNotation, ALongFormulaNamesItsSetAsFarAsANameMayGo)
{
    const std::string typed = "d4 + d6 + d8 + d10 + d12 + d20 + d100 + 2d4 + 2d6 + 2d8 + 2d10 + 2d12 + 2d20 + 3d6";
    ASSERT_GT(typed.size(), kMaxNameChars);
    const CAmbrelSet set = SetOf(typed.c_str());
    EXPECT_EQ(set.m_strName, typed.substr(0, kMaxNameChars));
    EXPECT_EQ(set.m_formula.TermCount(), 14u);
}
