#include "cli/CliOdds.h"

#include <algorithm>

#include "cli/CliCommon.h"
#include "cli/CliJson.h"
#include "framework/CodePage.h"
#include "model/OutcomeWords.h"
#include "model/odds/Comparison.h"
#include "model/odds/Odds.h"
#include "model/odds/OddsText.h"

namespace {

std::string Heading(const CAmbrelSet& set)
{
    std::string notation = CodePage::ToUtf8(set.GetNotation());
    while (!notation.empty() && notation.back() == ' ')
        notation.pop_back();  // "4d6 Keep 3 " is written with a blank after it
    return CodePage::ToUtf8(set.ShownName()) + " (" + notation + ")";
}

// Past this many totals shown, neighbouring totals share a line, as they
// share a bar of the window's chart.
constexpr size_t kMostOddsLines = 300;

// The totals that show, in columns that stay aligned whatever their widths,
// one a line or, past kMostOddsLines of them, in bins of neighbours (unless
// `allTotals`); the far tails in one line.
void PrintOdds(const CAmbrelSet& set, const Odds& odds, bool first, bool allTotals, std::FILE* out)
{
    if (!first)
        std::fputs("\n", out);
    std::fprintf(out, "%s\n", Heading(set).c_str());
    if (odds.wraps)
        std::fputs("totals can pass 32 bits (2147483647) and wrap around, as a file keeps them: "
                   "these figures are of the wrapped totals\n",
                   out);
    if (!odds.exact && !odds.estimated) {
        if (odds.mean && odds.sd)
            std::fprintf(out, "mean %s  sd %s\n", FormatDecimal(*odds.mean).c_str(), FormatDecimal(*odds.sd).c_str());
        std::fprintf(out, "%s\n", odds.why.c_str());
        return;
    }
    if (odds.estimated) {
        std::fprintf(out, "%s\nestimated from %llu rolls, with 95%% intervals: mean %s", odds.why.c_str(),
                     static_cast<unsigned long long>(odds.rolls), FormatDecimal(*odds.mean).c_str());
        if (odds.meanFromRolls)  // else the closed form's, exact
            std::fprintf(out, " +- %s", FormatDecimal(odds.MeanMargin()).c_str());
    } else
        std::fprintf(out, "mean %s", FormatDecimal(*odds.mean).c_str());
    std::fprintf(out, "  sd %s  min %d  median %d  max %d\n", FormatDecimal(*odds.sd).c_str(), odds.minimum,
                 odds.median, odds.maximum);
    const Odds::Shown shown = odds.ShownOutcomes();
    const std::vector<double> atLeast = odds.AtLeast(), atMost = odds.AtMost();
    const int64_t low = odds.outcomes[shown.first].first, high = odds.outcomes[shown.last].first;
    const int64_t span = high - low + 1;
    const int64_t bin = allTotals || span <= static_cast<int64_t>(kMostOddsLines)
        ? 1
        : (span + static_cast<int64_t>(kMostOddsLines) - 1) / static_cast<int64_t>(kMostOddsLines);
    // A bin's first and last totals, "3171..3182".
    const auto named = [bin, high](int64_t from) {
        const int64_t to = std::min(from + bin - 1, high);
        return to == from ? std::to_string(from) : std::to_string(from) + ".." + std::to_string(to);
    };
    int width = 5;
    for (int64_t total : {low, high - (high - low) % bin})
        width = std::max(width, static_cast<int>(named(total).size()));
    if (bin > 1)
        std::fprintf(out, "%lld totals in bins of %lld (--all-totals for every total)\n", static_cast<long long>(span),
                     static_cast<long long>(bin));
    std::fprintf(out, "%*s  %12s  %s%12s  %12s\n", width, "total", "probability", odds.estimated ? "         +-  " : "",
                 "at least", "at most");
    for (size_t i = shown.first; i <= shown.last;) {
        // A bin: the chance of any of its totals, of at least its first and at most its last.
        const int64_t from = low + (odds.outcomes[i].first - low) / bin * bin;
        const size_t start = i;
        double p = 0;
        for (; i <= shown.last && odds.outcomes[i].first < from + bin; ++i)
            p += odds.outcomes[i].second;
        const std::string margin = odds.estimated ? FormatPercent(odds.Margin(p)) : std::string();
        std::fprintf(
            out, "%*s  %12s  %s%s%12s  %12s\n", width, named(from).c_str(), FormatPercent(p).c_str(),
            margin.empty() ? "" : (std::string(11 - std::min<size_t>(11, margin.size()), ' ') + margin).c_str(),
            margin.empty() ? "" : "  ", FormatPercent(atLeast[start]).c_str(), FormatPercent(atMost[i - 1]).c_str());
    }
    if (shown.Narrower()) {
        const double leftOut = shown.probabilityLeftOut + odds.omitted;
        std::fprintf(out, "%lld totals below %d or above %d left out, together %s\n",
                     static_cast<long long>(shown.leftOut), odds.outcomes[shown.first].first,
                     odds.outcomes[shown.last].first,
                     leftOut > 0 ? FormatPercent(leftOut).c_str() : ("below " + OddsText::TableLeftOut()).c_str());
    }
    if (odds.omitted > 0)
        std::fprintf(out, "Left out of the chains of open-ended rolls: %.3g\n", odds.omitted);
}

void OddsJson(const CAmbrelSet& set, const Odds& odds, const CliOptions& o, std::FILE* out)
{
    auto optional = [](const std::optional<double>& v) { return v ? JsonNumber(*v) : std::string("null"); };
    std::fputs("{\"name\": ", out);
    WriteJsonString(out, set.m_strName);
    std::fputs(", \"notation\": ", out);
    WriteJsonString(out, set.GetNotation());
    std::fprintf(out, ", \"exact\": %s", odds.exact ? "true" : "false");
    if (odds.wraps)
        std::fputs(", \"wraps\": true", out);
    if (!odds.exact) {
        std::fputs(", \"reason\": ", out);
        WriteJsonString(out, odds.why);
        std::fprintf(out, ", \"estimated\": %s", odds.estimated ? "true" : "false");
        if (odds.estimated)
            std::fprintf(out, ", \"rolls\": %llu, \"meanMargin\": %s", static_cast<unsigned long long>(odds.rolls),
                         JsonNumber(odds.MeanMargin()).c_str());
    }
    std::fprintf(out, ", \"omitted\": %s, \"mean\": %s, \"sd\": %s", JsonNumber(odds.omitted).c_str(),
                 optional(odds.mean).c_str(), optional(odds.sd).c_str());
    if (odds.exact || odds.estimated)
        std::fprintf(out, ", \"min\": %d, \"max\": %d, \"median\": %d", odds.minimum, odds.maximum, odds.median);
    else
        std::fputs(", \"min\": null, \"max\": null, \"median\": null", out);
    if (o.atLeast)
        std::fprintf(out, ", \"atLeast\": %s", optional(ChanceOfAtLeast(odds, *o.atLeast)).c_str());
    std::fputs(", \"outcomes\": [", out);
    for (size_t i = 0; i < odds.outcomes.size(); ++i)
        std::fprintf(out, "%s[%d, %s]", i ? ", " : "", odds.outcomes[i].first,
                     JsonNumber(odds.outcomes[i].second).c_str());
    std::fputs("]", out);
    if (!odds.words.empty()) {
        std::fputs(", \"words\": [", out);
        for (size_t i = 0; i < odds.words.size(); ++i) {
            std::fputs(i ? ", {\"word\": " : "{\"word\": ", out);
            WriteJsonString(out, OutcomeWordOf(odds.words[i].first)->text);
            std::fprintf(out, ", \"probability\": %s}", JsonNumber(odds.words[i].second).c_str());
        }
        std::fputs("]", out);
    }
    std::fputs("}", out);
}

// "Fireball beats Lightning Bolt 57.1200%, ties 4.0000%, loses 38.8800%"
void VersusText(const CAmbrelSet& first, const CAmbrelSet& second, const std::optional<Versus>& versus, std::FILE* out)
{
    const std::string a = CodePage::ToUtf8(first.ShownName()), b = CodePage::ToUtf8(second.ShownName());
    std::string line = Translatable::Filled(OddsText::kVersusUnknown, {a, b});
    if (versus) {
        line = Translatable::Filled(
            OddsText::kVersus,
            {a, b, FormatPercent(versus->win), FormatPercent(versus->tie), FormatPercent(versus->lose)});
        if (versus->estimated)
            line = Translatable::Filled(OddsText::kEstimated, {line});
    }
    std::fprintf(out, "\n%s\n", line.c_str());
}

}  // namespace

void OddsCommand(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out)
{
    const std::vector<const CAmbrelSet*> sets = ChosenSets(doc, o);
    std::vector<Odds> odds;
    for (const CAmbrelSet* set : sets) {
        if (std::ferror(out))
            return;
        odds.push_back(ComputeOdds(*set, nullptr, o.seed));
        if (o.json) {
            const char* before =
                o.versus ? (odds.size() == 1 ? "{\"sets\": [" : ", ") : (odds.size() == 1 ? "[\n  " : ",\n  ");
            std::fputs(before, out);
            OddsJson(*set, odds.back(), o, out);
        } else {
            PrintOdds(*set, odds.back(), odds.size() == 1, o.allTotals, out);
            for (const auto& [word, chance] : odds.back().words)
                std::fprintf(out, "%s: %s\n", OutcomeWordOf(word)->text, FormatPercent(chance).c_str());
            if (o.atLeast) {
                const auto chance = ChanceOfAtLeast(odds.back(), *o.atLeast);
                const std::string margin =
                    chance && odds.back().estimated ? " +- " + FormatPercent(odds.back().Margin(*chance)) : "";
                std::fprintf(out, "at least %d: %s%s\n", *o.atLeast,
                             chance ? FormatPercent(*chance).c_str() : "not known", margin.c_str());
            }
        }
        FlushOutput(out);
    }
    const std::optional<Versus> versus = o.versus ? Compare(odds[0], odds[1]) : std::nullopt;
    if (o.json && o.versus) {
        const auto number = [&](double Versus::*part) { return versus ? JsonNumber((*versus).*part) : "null"; };
        std::fprintf(out, "], \"win\": %s, \"tie\": %s, \"lose\": %s, \"estimated\": %s}\n",
                     number(&Versus::win).c_str(), number(&Versus::tie).c_str(), number(&Versus::lose).c_str(),
                     versus && versus->estimated ? "true" : "false");
    } else if (o.json) {
        std::fputs(sets.empty() ? "[]\n" : "\n]\n", out);
    } else if (o.versus) {
        VersusText(*sets[0], *sets[1], versus, out);
    }
}
