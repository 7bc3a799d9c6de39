// How fast the engine writes a full-column report, beside a floor measured in the same run:
// the same numbers formatted by std::to_chars (fixed, the same places) into one buffer.
#include "cut_report.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// A job of 50,000 cuts with every column shown.
globturn::CutInputs ManyRowsJob() {
    globturn::CutInputs inputs;
    inputs.Set("LongitudinalFeed", "0.0002");
    return inputs;
}

class BufferSink : public globturn::CutReportSink {
public:
    std::string text;
    std::size_t lines = 0;
    void AppendLine(std::string_view line) override {
        text.append(line);
        text += '\n';
        ++lines;
    }
};

void BM_Engine_BuildCutTable(benchmark::State& state) {
    const globturn::CutInputs inputs = ManyRowsJob();
    BufferSink sink;
    for (auto _ : state) {
        sink.text.clear();
        sink.lines = 0;
        globturn::BuildCutTable(inputs, {}, '.', sink);
        benchmark::DoNotOptimize(sink.text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (sink.lines - 24)));
}

void AppendFixed(std::string& out, double value, int places) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    const auto length = result.ptr - buffer;
    if (length < 9) {
        out.append(9 - length, ' ');
    }
    out.append(buffer, result.ptr);
}

void BM_Floor_ToCharsFixed(benchmark::State& state) {
    // The rows are computed once outside the loop: the floor is formatting alone.
    const std::vector<globturn::CutRow> rows =
        globturn::ComputeSchedule(globturn::ReadCutJob(ManyRowsJob(), '.')).Rows;
    std::string text;
    for (auto _ : state) {
        text.clear();
        for (const auto& row : rows) {
            char number[16];
            const auto end = std::to_chars(number, number + sizeof number, row.N).ptr;
            text.append(3 - std::min<std::ptrdiff_t>(3, end - number), ' ');
            text.append(number, end);
            AppendFixed(text, row.XF, 3);
            AppendFixed(text, row.DX, 3);
            AppendFixed(text, row.YF, 3);
            AppendFixed(text, row.DY, 3);
            AppendFixed(text, row.WD, 3);
            AppendFixed(text, row.XT, 0);
            AppendFixed(text, row.XD, 1);
            AppendFixed(text, row.YT, 0);
            AppendFixed(text, row.YD, 1);
            text += '\n';
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows.size()));
}

BENCHMARK(BM_Engine_BuildCutTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ToCharsFixed)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that main can compare the engine with its floor.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    constexpr double Goal = 1.5;
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double engine = reporter.seconds["BM_Engine_BuildCutTable"];
    const double floor = reporter.seconds["BM_Floor_ToCharsFixed"];
    if (engine > 0 && floor > 0) {
        const double ratio = engine / floor;
        std::printf("engine / to_chars floor = %.2f (goal <= %.1f): %s\n", ratio, Goal,
                    ratio <= Goal ? "met" : "NOT met");
    }
    return 0;
}
