#pragma once

// A console reporter that also keeps each benchmark's real time per
// iteration, for the figures printed beside their targets.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    std::map<std::string, double> seconds;
};
