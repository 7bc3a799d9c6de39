// The radicand in integers beside the x87 long double evaluation, where long double has a 64-bit
// significand: what the long double path that ExtendedRadicand takes there saves.
#include "extended_radicand.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

namespace {

struct Point {
    double x;
    double radius;
};

// The positions of a 50,000-cut job on a ball of radius 10.
std::vector<Point> Positions() {
    std::vector<Point> points;
    double x = 0;
    while (x <= 10) {
        points.push_back({x, 10});
        x += 0.0002;
    }
    return points;
}

void BM_Integers_ExtendedRadicandInIntegers(benchmark::State& state) {
    const std::vector<Point> points = Positions();
    for (auto _ : state) {
        double sum = 0;
        for (const Point& p : points) {
            sum += globturn::ExtendedRadicandInIntegers(p.x, p.radius);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}

void BM_Floor_LongDouble(benchmark::State& state) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        state.SkipWithError("long double has no 64-bit significand here");
        return;
    }
    const std::vector<Point> points = Positions();
    for (auto _ : state) {
        double sum = 0;
        for (const Point& p : points) {
            const long double offset = static_cast<long double>(p.x) - p.radius;
            sum += static_cast<double>(static_cast<long double>(p.radius) * p.radius -
                                       offset * offset);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}

BENCHMARK(BM_Integers_ExtendedRadicandInIntegers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_LongDouble)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
