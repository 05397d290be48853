// Odds as you type: from the Roll box's text to the mean, range and chance
// of a target the status bar shows, for sets a user types (under 1,000
// dice), each beside its target of 10 ms. Run by hand:
// build/bench/ambrel_typed_odds_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <variant>

#include "TargetReporter.h"
#include "document/TypedNotation.h"
#include "model/AmbrelSet.h"
#include "model/odds/Comparison.h"
#include "model/odds/Odds.h"

namespace {

constexpr double kTarget = 10e-3;

const char* const kTyped[] = {
    "d20",
    "3d6+2",
    "4d6k3",
    "8d6",
    "2(d6 + 1)",
    "3*d6",
    "4dF",
    "d%",
    "d10!",
    "d100 Hi96 Lo5",
    "d100 Hi96 Lo5 Dbls",
    "5(d10 + 2) Keep 3 Hi10",
    "10d10 Keep 5 Hi10",
    "100d6",
    "999d6",
    "999d20",
    "999d100",
    "999d6k500",
    "999d6 Hi6",
    "999d10k3",
};

void TypedOdds(benchmark::State& state, const char* typed)
{
    std::string label;
    for (auto _ : state) {
        // What the status bar needs, from the text.
        const auto read = TypedNotation::Read(typed);
        const Odds odds = ComputeOdds(std::get<AddRollValues>(read).MakeSet());
        benchmark::DoNotOptimize(ChanceOfAtLeast(odds, odds.median));
        label = odds.exact ? "exact" : odds.estimated ? "estimated" : "not known";
    }
    state.SetLabel(label);
}

}  // namespace

int main(int argc, char** argv)
{
    for (const char* typed : kTyped)
        benchmark::RegisterBenchmark((std::string("typed/") + typed).c_str(), TypedOdds, typed)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOdds as you type against the target of %.0f ms\n", kTarget * 1e3);
    int over = 0;
    for (const char* typed : kTyped) {
        const std::string name = std::string("typed/") + typed;
        if (!reporter.seconds.count(name))
            continue;
        const double s = reporter.seconds[name];
        over += s >= kTarget;
        std::printf("%-26s %9.3f ms%s\n", typed, s * 1e3, s < kTarget ? "" : "   over the target");
    }
    std::printf("%d of %zu over the target\n", over, std::size(kTyped));
    benchmark::Shutdown();
    return 0;
}
