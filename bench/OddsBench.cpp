// The odds of the sets the targets name, exact or estimated, each figure
// printed beside its target. Run by hand: build/bench/ambrel_odds_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <variant>

#include <sys/resource.h>

#include "TargetReporter.h"
#include "document/TypedNotation.h"
#include "model/AmbrelSet.h"
#include "model/odds/Odds.h"

namespace {

struct Target {
    const char* notation;
    double seconds;  // the target
    int32_t fileCount = 0;  // the count only a file can give, where not 0
};

const Target kTargets[] = {
    {"4d6k3", 50e-6},
    {"100d6", 1e-3},
    {"d100 Hi96 Lo5 Dbls", 10e-3},
    {"1000d6k500", 1.0},
    {"1000000d100", 2.0},
    {"1000000*d100", 5.0},  // too large: the estimate that stands in must come in time
    {"5d10 Keep 3 Hi10", 10e-3},
    {"10d10 Keep 5 Hi10", 50e-3},
    {"1000d6 Keep 500 Hi6", 1.0},
    {"5d10 Keep 3 Hi10 Lo2", 10e-3},
    {"3*d6 Hi6", 10e-3},
    {"(d6 + 2147483645) Hi6", 1.0},  // totals that wrap, die by die
    {"4d100 Keep 2 Dbls", 2.0},  // an estimate of 1,000,000 rolls (the doubles rule is not computed)
    {"1000000d6 Hi6", 1.0},  // the limit of extra dice reached but for 1e-18
    {"60000d6 Hi6", 1.0},  // the same, with its sixes' own sixes counted
    {"d100 Keep 1 Dbls", 10e-3},  // the highest of chains whose earning faces lie between others
    // Sets of terms, new options and pools: every example under 10 ms, and
    // 4d6 Drop Lowest 1 as quick as 4d6k3 (the same dice).
    {"4d6 Drop Lowest 1", 50e-6},
    {"2d20kl1", 10e-3},
    {"2d6ro<=2", 10e-3},
    {"2d6r1", 10e-3},
    {"1d20min10", 10e-3},
    {"1d8+2d6+3", 10e-3},
    {"Highest(d8 Hi8, d6 Hi6)", 10e-3},
    {"d20 - d4", 10e-3},
    {"2d20 Keep Lowest 1 + 5", 10e-3},
    {"30d10>=8!", 10e-3},
    {"8d10>=6 Twice >= 10: Critical Success", 10e-3},
    {"3d6 Keep 1: Critical Success, 6 Success, 4-5 Partial Success, Else Bad Outcome", 10e-3},
    // A file's 4,294,967,295 dice, each looked at: one roll takes seconds,
    // and the estimate must stop inside it.
    {"d2 Hi1", 5.0, -1},
    {"d100 Hi10 Dbls", 5.0, -1},
};

CAmbrelSet SetOf(const Target& target)
{
    CAmbrelSet set = std::get<AddRollValues>(TypedNotation::Read(target.notation)).MakeSet();
    if (target.fileCount != 0)
        set.m_nRollCount = target.fileCount;
    return set;
}

std::string NameOf(const Target& target)
{
    return target.fileCount == 0 ? target.notation : SetOf(target).GetNotation();
}

void OddsOf(benchmark::State& state, const Target& target)
{
    const CAmbrelSet set = SetOf(target);
    std::string label;
    for (auto _ : state) {
        const Odds odds = ComputeOdds(set);
        label = odds.exact   ? "exact"
            : odds.estimated ? "estimated from " + std::to_string(odds.rolls) + " rolls"
                             : "too large";
        benchmark::DoNotOptimize(odds.outcomes.data());
    }
    state.SetLabel(label);
}

std::string Readable(double s)
{
    char text[32];
    if (s < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", s * 1e6);
    else if (s < 1)
        std::snprintf(text, sizeof text, "%.2f ms", s * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    for (const Target& target : kTargets)
        benchmark::RegisterBenchmark(("odds/" + NameOf(target)).c_str(), OddsOf, target)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOdds against their targets\n");
    for (const Target& target : kTargets) {
        const std::string name = "odds/" + NameOf(target);
        if (reporter.seconds.count(name))
            std::printf("%-26s %10s   target < %s\n", NameOf(target).c_str(), Readable(reporter.seconds[name]).c_str(),
                        Readable(target.seconds).c_str());
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.0f MB   target <= 256 MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    benchmark::Shutdown();
    return 0;
}
