// Speed of the dice: Ambrel's engine against the plain draw-by-draw roller,
// on the same dice in one process. Prints the time per die of each and the
// ratios at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "document/TypedNotation.h"
#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/Parallel.h"
#include "model/TestRoll.h"
#include "reference/StraightRoller.h"

namespace {

constexpr int kAddDice = 10000;

CAmbrelSet AddSet(int dice)
{
    CAmbrelSet s;
    s.Init({.name = "bench", .count = dice});
    return s;
}

// A set of the new options, as typed.
CAmbrelSet Typed(const char* notation)
{
    auto read = TypedNotation::Read(notation);
    return std::get<AddRollValues>(read).MakeSet();
}

CAmbrelSet KeepSet(int dice, int keep)
{
    CAmbrelSet s;
    s.Init({.name = "bench", .count = dice, .add = false, .keepHighest = true, .keep = keep});
    return s;
}

// The dice a roll throws before the open-ended rules: a formula's terms'.
int DiceOf(const CAmbrelSet& set)
{
    if (!set.HasFormula())
        return set.m_nRollCount;
    int dice = 0;
    for (const FormulaPart& part : set.m_formula.parts)
        for (const DiceTerm& term : part.terms)
            dice += term.count;
    return dice;
}

void SetDiceCounter(benchmark::State& state, int dicePerRoll) { state.counters["dice"] = dicePerRoll; }

void Engine(benchmark::State& state, CAmbrelSet set)
{
    DieGenerator::Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Roll(nullptr));
    SetDiceCounter(state, DiceOf(set));
}

void Straight(benchmark::State& state, CAmbrelSet set)
{
    straight::Generator g{1};
    for (auto _ : state)
        benchmark::DoNotOptimize(straight::Roll(set, g, false).total);
    SetDiceCounter(state, DiceOf(set));
}

void TestRoll(benchmark::State& state, CAmbrelSet set)
{
    DieGenerator::Seed(1);
    for (auto _ : state) {
        // In portions, as the window and the command line roll them.
        TestRollRun run(set);
        while (!run.RollPortion()) {}
        benchmark::DoNotOptimize(run.Mean());
    }
}

// One vector unit's kernel alone, on one core: 10,000 d6 summed.
void KernelSum(benchmark::State& state, DieGenerator::Kernel kernel)
{
    if (!DieGenerator::KernelAvailable(kernel)) {
        state.SkipWithError("not on this CPU");
        return;
    }
    uint32_t generator = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(DieGenerator::SumDiceWith(kernel, generator, 6, kAddDice));
    SetDiceCounter(state, kAddDice);
}

// One vector unit's per-face count alone, on one core: 10,000 d6 counted,
// the step keep highest adds to the dice.
void KernelCount(benchmark::State& state, DieGenerator::Kernel kernel)
{
    if (!DieGenerator::KernelAvailable(kernel)) {
        state.SkipWithError("not on this CPU");
        return;
    }
    uint32_t faces[6] = {};
    uint32_t generator = 1;
    for (auto _ : state) {
        DieGenerator::CountDiceWith(kernel, generator, 6, kAddDice, faces);
        generator = DieGenerator::SkipDice(generator, kAddDice);
        benchmark::DoNotOptimize(faces);
    }
    SetDiceCounter(state, kAddDice);
}

// Remembers each benchmark's time per die for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            // The machine is shared: of the repetitions, the quickest is the
            // one least disturbed.
            const std::string name = run.run_name.function_name +
                (run.run_name.args.empty() ? "" : "/" + run.run_name.args) +
                (run.run_name.iterations.empty() ? "" : "/" + run.run_name.iterations);
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto dice = run.counters.find("dice");
            if (dice != run.counters.end())
                KeepLeast(nsPerDie, name, perIteration * 1e9 / dice->second.value);
            KeepLeast(seconds, name, perIteration);
        }
    }
    static void KeepLeast(std::map<std::string, double>& figures, const std::string& name, double value)
    {
        auto [at, added] = figures.emplace(name, value);
        if (!added && value < at->second)
            at->second = value;
    }
    std::map<std::string, double> nsPerDie;
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("add_d6_10000/straight", Straight, AddSet(kAddDice));
    benchmark::RegisterBenchmark("add_d6_10000/engine", Engine, AddSet(kAddDice));
    benchmark::RegisterBenchmark("add_d6_10000/plain_kernel", KernelSum, DieGenerator::Kernel::Plain);
    benchmark::RegisterBenchmark("add_d6_10000/avx2_kernel", KernelSum, DieGenerator::Kernel::Avx2);
    benchmark::RegisterBenchmark("add_d6_10000/avx512_kernel", KernelSum, DieGenerator::Kernel::Avx512);
    benchmark::RegisterBenchmark("count_d6_10000/avx2_kernel", KernelCount, DieGenerator::Kernel::Avx2);
    benchmark::RegisterBenchmark("count_d6_10000/avx512_kernel", KernelCount, DieGenerator::Kernel::Avx512);
    // Enough dice for the cores to share.
    benchmark::RegisterBenchmark("add_d6_10000000/engine", Engine, AddSet(10000000))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("keep500of1000_d6/straight", Straight, KeepSet(1000, 500));
    benchmark::RegisterBenchmark("keep500of1000_d6/engine", Engine, KeepSet(1000, 500));
    // Enough dice for the cores to share one roll.
    benchmark::RegisterBenchmark("keep5000000of10000000_d6/engine", Engine, KeepSet(10000000, 5000000))
        ->Unit(benchmark::kMillisecond);
    // The new options beside the classic sets of the same dice.
    benchmark::RegisterBenchmark("keeplowest500of1000_d6/engine", Engine, Typed("1000d6 Keep Lowest 500"));
    benchmark::RegisterBenchmark("droplowest500of1000_d6/engine", Engine, Typed("1000d6 Drop Lowest 500"));
    benchmark::RegisterBenchmark("drophighest500of1000_d6/engine", Engine, Typed("1000d6 Drop Highest 500"));
    benchmark::RegisterBenchmark("reroll_once_d6_10000/engine", Engine, Typed("10000d6 Reroll 1 Once"));
    benchmark::RegisterBenchmark("reroll_once_1to2_d6_10000/engine", Engine, Typed("10000d6 Reroll 1-2 Once"));
    benchmark::RegisterBenchmark("reroll_always_d6_10000/engine", Engine, Typed("10000d6 Reroll 1 Always"));
    benchmark::RegisterBenchmark("min2_d6_10000/engine", Engine, Typed("10000d6 Min 2"));
    benchmark::RegisterBenchmark("pool_d10_10000/engine", Engine, Typed("10000d10>=6 Twice >= 10 f1"));
    benchmark::RegisterBenchmark("pool_d10_10000_ten_again/engine", Engine, Typed("10000d10>=8!"));
    benchmark::RegisterBenchmark("test_roll/4d6_keep3", TestRoll, KeepSet(4, 3))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("test_roll/4d6_drop_lowest1", TestRoll, Typed("4d6 Drop Lowest 1"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("test_roll/1000000d6", TestRoll, AddSet(1000000))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    // Fudge dice and products count their faces as sums do.
    benchmark::RegisterBenchmark("test_roll/999999dF", TestRoll, Typed("999999dF"))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("test_roll/999999*d6", TestRoll, Typed("999999*d6"))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    // Three repetitions of each unless asked otherwise; the summary quotes the quickest.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=3";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::string(a).rfind("--benchmark_repetitions", 0) == 0; }))
        args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& t = reporter.nsPerDie;
    auto show = [&](const char* name) {
        if (t.count(name))
            std::printf("%-28s %8.3f ns per die\n", name, t[name]);
    };
    std::printf("\nSummary\n");
    for (const char* name : {"add_d6_10000/straight", "add_d6_10000/engine", "add_d6_10000/plain_kernel",
                             "add_d6_10000/avx2_kernel", "add_d6_10000/avx512_kernel", "count_d6_10000/avx2_kernel",
                             "count_d6_10000/avx512_kernel", "add_d6_10000000/engine", "keep500of1000_d6/straight",
                             "keep500of1000_d6/engine", "keep5000000of10000000_d6/engine"})
        show(name);
    std::printf("widest vector unit: %s, cores: %u\n",
                DieGenerator::BestKernel() == DieGenerator::Kernel::Avx512     ? "AVX-512"
                    : DieGenerator::BestKernel() == DieGenerator::Kernel::Avx2 ? "AVX2"
                                                                               : "none",
                Parallel::Workers());
    if (t.count("add_d6_10000/straight") && t.count("add_d6_10000000/engine"))
        std::printf("add mode, all cores: %.1f times faster per die than draw by draw (target >= 30)\n",
                    t["add_d6_10000/straight"] / t["add_d6_10000000/engine"]);
    if (t.count("add_d6_10000/straight") && t.count("add_d6_10000/engine"))
        std::printf("add mode, 10,000 dice on one core: %.1f times faster per die than draw by draw\n",
                    t["add_d6_10000/straight"] / t["add_d6_10000/engine"]);
    if (t.count("keep5000000of10000000_d6/engine") && t.count("add_d6_10000000/engine"))
        std::printf("keep half of 10,000,000, all cores: %.2f times add mode per die\n",
                    t["keep5000000of10000000_d6/engine"] / t["add_d6_10000000/engine"]);
    for (const char* name :
         {"keeplowest500of1000_d6/engine", "droplowest500of1000_d6/engine", "drophighest500of1000_d6/engine"})
        if (t.count(name) && t.count("keep500of1000_d6/engine"))
            std::printf("%s: %.2f times keep highest 500 of 1000 per die (target about 1)\n", name,
                        t[name] / t["keep500of1000_d6/engine"]);
    for (const char* name : {"reroll_once_d6_10000/engine", "reroll_once_1to2_d6_10000/engine",
                             "reroll_always_d6_10000/engine", "min2_d6_10000/engine"})
        if (t.count(name) && t.count("add_d6_10000/engine"))
            std::printf("%s: %.2f times add mode per die (target <= 1.5)\n", name, t[name] / t["add_d6_10000/engine"]);
    for (const char* name : {"pool_d10_10000/engine", "pool_d10_10000_ten_again/engine"})
        if (t.count(name) && t.count("add_d6_10000/engine"))
            std::printf("%s: %.2f times add mode per die\n", name, t[name] / t["add_d6_10000/engine"]);
    if (t.count("keep500of1000_d6/engine") && t.count("add_d6_10000/engine"))
        std::printf("keep 500 of 1000 costs %.2f times add mode per die (target <= 1.5)\n",
                    t["keep500of1000_d6/engine"] / t["add_d6_10000/engine"]);
    for (const auto& [name, target] : {std::pair<const char*, const char*>{"test_roll/4d6_keep3", "<= 0.57 ms"},
                                       {"test_roll/4d6_drop_lowest1", "<= 0.57 ms"},
                                       {"test_roll/1000000d6/iterations:1", "< 1.2 s"},
                                       {"test_roll/999999dF/iterations:1", "< 1.2 s"},
                                       {"test_roll/999999*d6/iterations:1", "< 1.2 s"}})
        if (reporter.seconds.count(name))
            std::printf("%-22s %10.3f ms   target %s\n", name, reporter.seconds[name] * 1e3, target);
    benchmark::Shutdown();
    return 0;
}
