#include <gtest/gtest.h>

#include <numeric>

#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "document/RollLog.h"
#include "model/dice/DieGenerator.h"
#include "support/SetOfNotation.h"

namespace {

// The fields of one CSV row, quotes undone.
std::vector<std::string> Fields(const std::string& row)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"')
            fields.back() += row[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (!(c == '\r' || c == '\n') || quoted)
            fields.back() += c;
    }
    return fields;
}

}  // namespace

// Every roll into the transcript is logged as it happens: its time, the
// set's name and notation, each die and the total, for a CSV a group shares.
TEST(RollLog, EachRollIsLoggedWithItsTimeDiceAndTotal)
{
    CAmbrelDoc doc;
    AddRollValues values = std::get<AddRollValues>(TypedNotation::Read("3d6+2"));
    values.m_strName = "Fire, \"big\" ball \xE9";  // a comma, quotes, and an e acute in Windows-1252
    const CAmbrelSet& fire = doc.AddSet(values);
    DieGenerator::Seed(4);
    const auto before = RollLog::Clock::now();
    const int32_t total = doc.RollSet(fire);
    CAmbrelSet typed = SetOf("d20");
    doc.RollOutside(typed);
    const auto after = RollLog::Clock::now();

    ASSERT_EQ(doc.Log().Rolls().size(), 2u);
    const RollLog::Roll& roll = doc.Log().Rolls().front();
    EXPECT_EQ(roll.dice.size(), 3u);
    EXPECT_EQ(roll.total, total);
    EXPECT_EQ(std::accumulate(roll.dice.begin(), roll.dice.end(), 2), total);
    EXPECT_GE(roll.time, before);
    EXPECT_LE(roll.time, after);
    EXPECT_EQ(doc.Log().Rolls().back().dice.size(), 1u);
    EXPECT_EQ(doc.Sets().GetCount(), 1) << "a typed roll leaves the document alone";

    const std::string csv = doc.Log().Csv();
    ASSERT_EQ(csv.substr(0, csv.find("\r\n") + 2), "time,set,notation,dice,total\r\n");
    const std::string row = RollLog::CsvRow(roll);
    EXPECT_EQ(row.substr(row.size() - 2), "\r\n");
    const std::vector<std::string> fields = Fields(row);
    ASSERT_EQ(fields.size(), 5u) << row;
    EXPECT_EQ(fields[0].size(), std::string("2027-01-04 17:10:05").size()) << fields[0];
    EXPECT_EQ(fields[1], "Fire, \"big\" ball \xC3\xA9") << "UTF-8, quoted";
    EXPECT_EQ(fields[2], "3d6 + 2");
    EXPECT_EQ(fields[3],
              std::to_string(roll.dice[0]) + " " + std::to_string(roll.dice[1]) + " " + std::to_string(roll.dice[2]));
    EXPECT_EQ(fields[4], std::to_string(total));
}

// The log holds the newest rolls, as the transcript holds its newest lines.
TEST(RollLog, KeepsTheNewestRolls)
{
    CAmbrelDoc doc;
    CAmbrelSet many = SetOf("1000d6");
    for (size_t i = 0; i < RollLog::kMostDice / 1000 + 5; ++i)
        doc.RollOutside(many);
    EXPECT_EQ(doc.Log().Rolls().size(), RollLog::kMostDice / 1000);
    CAmbrelSet one = SetOf("d1");
    for (size_t i = 0; i < RollLog::kMostRolls + 1; ++i)
        doc.RollOutside(one);
    EXPECT_EQ(doc.Log().Rolls().size(), RollLog::kMostRolls);
    EXPECT_EQ(doc.Log().Rolls().back().notation, "d1");
}
