// Speed of the dice: Ambrel's engine against the plain draw-by-draw roller,
// on the same dice in one process. Prints the time per die of each and the
// ratios at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "model/AmbrelSet.h"
#include "model/DieGenerator.h"
#include "model/TestRoll.h"
#include "reference/StraightRoller.h"

namespace {

constexpr int kAddDice = 10000;

CAmbrelSet AddSet(int dice)
{
    CAmbrelSet s;
    s.Init("bench", 6, dice, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0);
    return s;
}

CAmbrelSet KeepSet(int dice, int keep)
{
    CAmbrelSet s;
    s.Init("bench", 6, dice, 0, 0, 0, 0, 1, keep, 0, 0, 0, 0, 0);
    return s;
}

void SetDiceCounter(benchmark::State& state, int dicePerRoll)
{
    state.counters["dice"] = dicePerRoll;
}

void Engine(benchmark::State& state, CAmbrelSet set)
{
    DieGenerator::Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Roll(nullptr));
    SetDiceCounter(state, set.m_nRollCount);
}

void Straight(benchmark::State& state, CAmbrelSet set)
{
    straight::Generator g{1};
    for (auto _ : state)
        benchmark::DoNotOptimize(straight::Roll(set, g, false).total);
    SetDiceCounter(state, set.m_nRollCount);
}

void TestRoll(benchmark::State& state, CAmbrelSet set)
{
    DieGenerator::Seed(1);
    for (auto _ : state) {
        TestRollRun run(set);
        run.RollMore(TestRollRun::kRolls);
        benchmark::DoNotOptimize(run.Mean());
    }
}

// Remembers each benchmark's time per die for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto dice = run.counters.find("dice");
            if (dice != run.counters.end() && run.iterations > 0)
                nsPerDie[run.benchmark_name()] = run.real_accumulated_time * 1e9 /
                                                 static_cast<double>(run.iterations) /
                                                 dice->second.value;
        }
    }
    std::map<std::string, double> nsPerDie;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("add_d6_10000/straight", Straight, AddSet(kAddDice));
    benchmark::RegisterBenchmark("add_d6_10000/engine", Engine, AddSet(kAddDice));
    benchmark::RegisterBenchmark("keep500of1000_d6/straight", Straight, KeepSet(1000, 500));
    benchmark::RegisterBenchmark("keep500of1000_d6/engine", Engine, KeepSet(1000, 500));
    benchmark::RegisterBenchmark("test_roll/4d6_keep3", TestRoll, KeepSet(4, 3))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("test_roll/1000000d6", TestRoll, AddSet(1000000))
        ->Unit(benchmark::kMillisecond)->Iterations(1);

    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& t = reporter.nsPerDie;
    auto show = [&](const char* name) {
        if (t.count(name))
            std::printf("%-28s %8.3f ns per die\n", name, t[name]);
    };
    std::printf("\nSummary\n");
    for (const char* name : {"add_d6_10000/straight", "add_d6_10000/engine",
                             "keep500of1000_d6/straight", "keep500of1000_d6/engine"})
        show(name);
    if (t.count("add_d6_10000/straight") && t.count("add_d6_10000/engine"))
        std::printf("add mode: engine is %.2f times faster per die than draw by draw (target >= 5)\n",
                    t["add_d6_10000/straight"] / t["add_d6_10000/engine"]);
    if (t.count("keep500of1000_d6/engine") && t.count("add_d6_10000/engine"))
        std::printf("keep 500 of 1000 costs %.2f times add mode per die (target <= 4)\n",
                    t["keep500of1000_d6/engine"] / t["add_d6_10000/engine"]);
    benchmark::Shutdown();
    return 0;
}
