// Painting the profile picture, at the table's capacity, beside a floor measured in the same run:
// the same picture of the first-run job's 200 cuts. Steps finer than a pixel are merged before
// they reach the painter, so the work should follow the pixels, not the cuts. Also the
// description's cost in a rebuild, beside the schedule it is made from.
#include "cut_schedule.h"
#include "median_reporter.h"
#include "picture_painter.h"
#include "picture_view.h"
#include "profile_picture.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>

namespace {

struct Job {
    std::string name;
    double ball;
    double increment;
    double corner = 0;
};

// The first-run job, one of exactly the capacity (cuts at 0, 1, ..., MaxCuts - 1), and steps far
// finer than a pixel with a large rounded corner, up to the capacity: each step's corner arcs
// must not cost more than the step can show.
const Job Jobs[] = {
    {"200", 20, 0.05},
    {"20000", 20, 0.0005},
    {"capacity", 2.0 * (globturn::MaxCuts - 1), 1},
    {"tiny-rounded", 20, 1e-19, 4},
};

// The picture's room in the planner panel as the window first opens, and the exported PNG (drawn
// at twice the sizes of lines and words).
struct Size {
    std::string name;
    int width;
    int height;
    double unit;
};
const Size Sizes[] = {{"panel", 288, 560, 1}, {"png", 1440, 730, 2}};

globturn::CutSchedule ScheduleOf(const Job& job) {
    globturn::CutJob cut;
    cut.BarDiameter = job.ball;
    cut.BallDiameter = job.ball;
    cut.LongitudinalFeed = job.increment;
    cut.LongDistPerDiv = 0.025;
    cut.CrossDistPerDiv = 0.025;
    cut.CornerRadius = job.corner;
    return globturn::ComputeSchedule(cut);
}

void BM_Paint(benchmark::State& state, const Job& job, const Size& size) {
    const globturn::CutSchedule schedule = ScheduleOf(job);
    // A cut in the middle selected, as when the caret is in the table.
    const globturn::ProfilePicture picture =
        globturn::DescribeProfile(schedule, '.', schedule.Rows.size() / 2);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        globturn::PaintProfilePicture(painter, picture, QRectF(0, 0, size.width, size.height),
                                      size.unit);
    }
    state.counters["cuts"] = static_cast<double>(schedule.Rows.size());
}

void BM_Describe(benchmark::State& state, const Job& job) {
    const globturn::CutSchedule schedule = ScheduleOf(job);
    for (auto _ : state) {
        benchmark::DoNotOptimize(globturn::DescribeProfile(schedule, '.'));
    }
}

void BM_Schedule(benchmark::State& state, const Job& job) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScheduleOf(job));
    }
}

} // namespace

int main(int argc, char** argv) {
    constexpr int Repetitions = 7;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    for (const Size& size : Sizes) {
        for (const Job& job : Jobs) {
            benchmark::RegisterBenchmark(("Paint/" + size.name + "/" + job.name).c_str(), BM_Paint,
                                         job, size)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(Repetitions)
                ->ReportAggregatesOnly(true);
        }
    }
    for (const Job& job : Jobs) {
        benchmark::RegisterBenchmark(("Describe/" + job.name).c_str(), BM_Describe, job)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Schedule/" + job.name).c_str(), BM_Schedule, job)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Painting the largest table may take at most twice the time of the first-run job's.
    constexpr double Goal = 2;
    for (const Size& size : Sizes) {
        const double floor = reporter.medians["Paint/" + size.name + "/200"];
        for (const Job& job : Jobs) {
            const double paint = reporter.medians["Paint/" + size.name + "/" + job.name];
            if (paint > 0 && floor > 0) {
                std::printf("paint %-5s %-8s %7.2f ms, 200 cuts %7.2f ms, ratio %.2f (goal <= %.0f)"
                            ": %s\n",
                            size.name.c_str(), job.name.c_str(), paint, floor, paint / floor, Goal,
                            paint / floor <= Goal ? "met" : "NOT met");
            }
        }
    }
    for (const Job& job : Jobs) {
        const double describe = reporter.medians["Describe/" + job.name];
        const double schedule = reporter.medians["Schedule/" + job.name];
        if (describe > 0 && schedule > 0) {
            std::printf("describe %-8s %7.2f ms beside its schedule's %7.2f ms (%.2f)\n",
                        job.name.c_str(), describe, schedule, describe / schedule);
        }
    }
    return 0;
}
