#include <algorithm>
#include <cstdio>

#include "model/AmbrelSet.h"
#include "model/SideKind.h"

namespace {

template <typename... Args> void AppendFormatted(std::string& out, const char* format, Args... args)
{
    char buffer[96];
    int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n > 0)
        out.append(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
}

}  // namespace

std::string CAmbrelSet::GetNotation() const
{
    if (HasFormula())
        return FormulaNotation(m_formula);
    std::string die;
    if (m_nSideKind == SIDE_FUDGE)
        die = "dF";
    else
        AppendFormatted(die, "d%d", m_nSides);

    std::string text;
    if (m_nRollCount != 1)
        AppendFormatted(text, "%u", static_cast<uint32_t>(m_nRollCount));
    if (m_bMultiplyRolls)
        text += '*';
    if (!m_bAddConstant)
        text += die;
    else if (m_bConstantEachDie)
        AppendFormatted(text, "(%s + %d)", die.c_str(), m_nConstant);
    else
        AppendFormatted(text, "%s + %d", die.c_str(), m_nConstant);
    text += ' ';
    if (m_bKeepHighest)
        AppendFormatted(text, "Keep %d ", m_nKeepCount);
    if (m_bOpenHigh)
        AppendFormatted(text, "Hi%d ", m_nHighThreshold);
    if (m_bOpenLow)
        AppendFormatted(text, "Lo%d ", m_nLowThreshold);
    if (m_bDoubles)
        text += "Dbls ";
    return text;
}
