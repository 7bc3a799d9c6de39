// How fast the engine writes a full-column report, beside a floor measured in the same run:
// the same numbers formatted by std::to_chars (fixed, the same places) into one buffer. Two
// jobs: equal steps with the columns shown at first, and equal leftover with LH as well.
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

// About 50,000 cuts placed by equal leftover, every column shown, LH among them.
globturn::CutInputs LeftoverJob() {
    globturn::CutInputs inputs;
    inputs.Set("PlannerCutPlan", "leftover");
    inputs.Set("PlannerLeftover", "0.0001001");
    return inputs;
}

// A plan for a tool with a rounded corner on the 20 ball and bar: the plan's field and number,
// the corner radius, and a neck of 8 cut by a parting tool 3 wide, or none.
struct RoundedJob {
    const char* name;
    const char* plan;
    const char* field;
    const char* number;
    const char* corner;
    bool neck;
};

const RoundedJob RoundedJobs[] = {
    {"leftover-0.05-r0.4", "leftover", "PlannerLeftover", "0.05", "0.4", false},
    {"leftover-0.05-r0.4-neck", "leftover", "PlannerLeftover", "0.05", "0.4", true},
    {"leftover-0.001-r0.4", "leftover", "PlannerLeftover", "0.001", "0.4", false},
    {"leftover-0.001-r0.4-neck", "leftover", "PlannerLeftover", "0.001", "0.4", true},
    {"cuts-20-r1", "cuts", "PlannerCuts", "20", "1", false},
    {"cuts-20-r1-neck", "cuts", "PlannerCuts", "20", "1", true},
    {"cuts-2000-r1", "cuts", "PlannerCuts", "2000", "1", false},
    {"cuts-2000-r1-neck", "cuts", "PlannerCuts", "2000", "1", true},
};

globturn::CutInputs InputsOf(const RoundedJob& job) {
    globturn::CutInputs inputs;
    inputs.Set("PlannerCutPlan", job.plan);
    inputs.Set(job.field, job.number);
    inputs.Set("CornerRadius", job.corner);
    if (job.neck) {
        inputs.Set("NeckDiameter", "8");
        inputs.Set("ToolWidth", "3");
    }
    return inputs;
}

globturn::ShownColumns WithLeftover() {
    globturn::ShownColumns columns;
    columns.Show("LH");
    return columns;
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

void RunEngine(benchmark::State& state, const globturn::CutInputs& inputs,
               const globturn::ShownColumns& columns) {
    // As the window rebuilds: the texts read, the schedule computed into the last one's memory,
    // its report written. The window always has its last schedule and text; one pass before the
    // clock starts gives this run theirs, as the floor's first pass gives it its text.
    BufferSink sink;
    globturn::CutSchedule schedule;
    const auto rebuild = [&] {
        sink.text.clear();
        sink.lines = 0;
        globturn::RecomputeSchedule(globturn::ReadCutJob(inputs, '.'), schedule);
        globturn::WriteCutReport(schedule, columns, '.', sink);
    };
    rebuild();
    for (auto _ : state) {
        rebuild();
        benchmark::DoNotOptimize(sink.text.data());
    }
    const std::size_t rows = schedule.Rows.size();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
}

void BM_Engine_BuildCutTable(benchmark::State& state) {
    RunEngine(state, ManyRowsJob(), {});
}

void BM_Engine_LeftoverWithLH(benchmark::State& state) {
    RunEngine(state, LeftoverJob(), WithLeftover());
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

void RunFloor(benchmark::State& state, const globturn::CutInputs& inputs, bool leftover) {
    // The rows are computed once outside the loop: the floor is formatting alone.
    const std::vector<globturn::CutRow> rows =
        globturn::ComputeSchedule(globturn::ReadCutJob(inputs, '.')).Rows;
    std::string text;
    const auto format = [&] {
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
            if (leftover) {
                AppendFixed(text, row.LH, 3);
            }
            AppendFixed(text, row.XT, 0);
            AppendFixed(text, row.XD, 1);
            AppendFixed(text, row.YT, 0);
            AppendFixed(text, row.YD, 1);
            text += '\n';
        }
    };
    format();
    for (auto _ : state) {
        format();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows.size()));
}

void BM_Floor_ToCharsFixed(benchmark::State& state) {
    RunFloor(state, ManyRowsJob(), false);
}

void BM_Floor_LeftoverWithLH(benchmark::State& state) {
    RunFloor(state, LeftoverJob(), true);
}

void BM_Engine_Rounded(benchmark::State& state, const RoundedJob& job) {
    RunEngine(state, InputsOf(job), WithLeftover());
    state.counters["rows"] = static_cast<double>(
        globturn::ComputeSchedule(globturn::ReadCutJob(InputsOf(job), '.')).Rows.size());
}

void BM_Floor_Rounded(benchmark::State& state, const RoundedJob& job) {
    RunFloor(state, InputsOf(job), true);
}

BENCHMARK(BM_Engine_BuildCutTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ToCharsFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_LeftoverWithLH)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_LeftoverWithLH)->Unit(benchmark::kMillisecond);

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
    for (const RoundedJob& job : RoundedJobs) {
        benchmark::RegisterBenchmark((std::string("BM_Engine_Rounded/") + job.name).c_str(),
                                     BM_Engine_Rounded, job)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Floor_Rounded/") + job.name).c_str(),
                                     BM_Floor_Rounded, job)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto compare = [&](const char* job, const char* engineRun, const char* floorRun) {
        const double engine = reporter.seconds[engineRun];
        const double floor = reporter.seconds[floorRun];
        if (engine > 0 && floor > 0) {
            const double ratio = engine / floor;
            std::printf("%s: engine / to_chars floor = %.2f (goal <= %.1f): %s\n", job, ratio, Goal,
                        ratio <= Goal ? "met" : "NOT met");
        }
    };
    compare("equal steps", "BM_Engine_BuildCutTable", "BM_Floor_ToCharsFixed");
    compare("equal leftover with LH", "BM_Engine_LeftoverWithLH", "BM_Floor_LeftoverWithLH");
    // The rounded corner's plans hold far fewer rows than the capacity: their figure is the time
    // itself, which is mostly the plan's root finds, beside the formatting of the same rows.
    for (const RoundedJob& job : RoundedJobs) {
        const double engine = reporter.seconds[std::string("BM_Engine_Rounded/") + job.name];
        const double floor = reporter.seconds[std::string("BM_Floor_Rounded/") + job.name];
        if (engine > 0 && floor > 0) {
            std::printf("%-25s engine %8.3f ms, to_chars floor %7.3f ms, ratio %.1f\n", job.name,
                        engine, floor, engine / floor);
        }
    }
    return 0;
}
