// The console report, keeping each benchmark's median of its repetitions (in the benchmark's own
// time unit) so that main can set it beside a floor measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the registered name, without the repetition suffixes.
    std::map<std::string, double> medians;
    // The same for the processor time, which on a shared machine waits less on other work.
    std::map<std::string, double> cpuMedians;

    void ReportRuns(const std::vector<Run>& runs) override {
        // The median: one update of a large text or picture varies a lot between runs.
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
