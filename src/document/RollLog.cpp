#include "document/RollLog.h"

#include <ctime>

#include "framework/CodePage.h"
#include "model/AmbrelSet.h"

namespace {

// A field as CSV wants it: quoted, its quotes doubled, where it holds a
// comma, a quote or a line break.
std::string Field(const std::string& utf8)
{
    if (utf8.find_first_of(",\"\r\n") == std::string::npos)
        return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string LocalTime(RollLog::Clock::time_point time)
{
    const std::time_t seconds = RollLog::Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : "";
}

}  // namespace

void RollLog::Begin(const CAmbrelSet& set, Clock::time_point now)
{
    m_rolls.push_back({now, set.WholeName(), set.GetNotation(), {}, 0});
    // The notation a set shows ends in a blank: the log's does not.
    while (!m_rolls.back().notation.empty() && m_rolls.back().notation.back() == ' ')
        m_rolls.back().notation.pop_back();
    m_open = true;
}

void RollLog::Die(int32_t value)
{
    if (!m_open)
        return;
    m_rolls.back().dice.push_back(value);
    ++m_dice;
}

void RollLog::End(int32_t total)
{
    if (!m_open)
        return;
    m_rolls.back().total = total;
    m_open = false;
    while ((m_dice > kMostDice || m_rolls.size() > kMostRolls) && m_rolls.size() > 1) {
        m_dice -= m_rolls.front().dice.size();
        m_rolls.pop_front();
    }
}

std::string RollLog::CsvHeading() { return "time,set,notation,dice,total\r\n"; }

std::string RollLog::CsvRow(const Roll& roll)
{
    std::string dice;
    for (int32_t value : roll.dice) {
        if (!dice.empty())
            dice += ' ';
        dice += std::to_string(value);
    }
    return LocalTime(roll.time) + "," + Field(CodePage::ToUtf8(roll.name)) + "," +
        Field(CodePage::ToUtf8(roll.notation)) + "," + dice + "," + std::to_string(roll.total) + "\r\n";
}

std::string RollLog::Csv() const
{
    std::string csv = CsvHeading();
    for (const Roll& roll : m_rolls)
        csv += CsvRow(roll);
    return csv;
}
