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
};

void OddsOf(benchmark::State& state, const char* notation)
{
    const CAmbrelSet set = std::get<AddRollValues>(TypedNotation::Read(notation)).MakeSet();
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
        benchmark::RegisterBenchmark((std::string("odds/") + target.notation).c_str(), OddsOf, target.notation)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOdds against their targets\n");
    for (const Target& target : kTargets) {
        const std::string name = std::string("odds/") + target.notation;
        if (reporter.seconds.count(name))
            std::printf("%-26s %10s   target < %s\n", target.notation, Readable(reporter.seconds[name]).c_str(),
                        Readable(target.seconds).c_str());
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.0f MB   target <= 256 MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    benchmark::Shutdown();
    return 0;
}
