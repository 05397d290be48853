#include "model/odds/OddsText.h"

#include <cmath>
#include <cstdio>

#include "model/odds/Odds.h"

namespace OddsText {

namespace {

// A bound such as 1e-9 as a percentage with just the digits it needs.
std::string PercentBound(double fraction)
{
    const double percent = 100 * fraction;
    const int decimals = percent >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(percent) - 1e-9));
    char text[48];
    std::snprintf(text, sizeof text, "%.*f%%", decimals, percent);
    return text;
}

}  // namespace

std::string TableLeftOut() { return PercentBound(Odds::kLeftOutAtMost); }
std::string ChartLeftOut() { return PercentBound(Odds::kChartLeftOutAtMost); }

}  // namespace OddsText
