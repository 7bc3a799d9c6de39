// The picture's leftover (what each step leaves for the file, filled orange) sampled point by
// point against the finished work worked out from the job's own numbers (finished_outline.h): no
// point of it inside the work, none below the axis. Random outlines and balls with rounded
// corners, at whole divisions of dials of every kind and without, and the ball of the first run
// with a corner and a neck at whole divisions, whose picture once filled a half disc below the
// centre line.
#include "finished_outline.h"
#include "random_outline.h"

#include "cut_schedule.h"
#include "input_fields.h"
#include "profile_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace globturn {
namespace {

using simulation::FinishedOutline;
using simulation::OutlinePoint;

std::string Text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

struct PictureJob {
    std::vector<std::pair<std::string, std::string>> Texts; // input, text ("1" a tick)
    double BarRadius = 0;
    std::vector<OutlinePoint> Points; // the finished work, as the job gives it
    bool PartedOff = false;
    std::string Name;
};

// The job's inputs, to repeat a failure by hand.
std::string InputsOf(const PictureJob& job) {
    std::string text;
    for (const auto& [field, value] : job.Texts) {
        text += " " + field + "=\"" + value + "\"";
    }
    return text;
}

CutSchedule ScheduleOf(const PictureJob& job) {
    CutInputs inputs('.');
    for (const auto& [field, text] : job.Texts) {
        inputs.Set(field, text);
    }
    return ComputeSchedule(ReadCutJob(inputs, '.'));
}

// Whole divisions on dials of 0.01 to 0.05 a division, counting either way, the cross dial on the
// radius or the diameter; or none.
void AddDials(std::mt19937_64& random, PictureJob& job) {
    constexpr double Divisions[] = {0.01, 0.02, 0.025, 0.05};
    if (random() % 4 == 0) {
        return;
    }
    job.Texts.push_back({"WholeDivisions", "1"});
    job.Texts.push_back({"LongDistPerDiv", Text(Divisions[random() % 4])});
    job.Texts.push_back({"CrossDistPerDiv", Text(Divisions[random() % 4])});
    job.Texts.push_back({"LongPositiveFeed", random() % 2 == 0 ? "1" : "0"});
    job.Texts.push_back({"CrossPositiveFeed", random() % 2 == 0 ? "1" : "0"});
    job.Texts.push_back({"CrossDialReadsDiameter", random() % 2 == 0 ? "1" : "0"});
}

void AddPlan(std::mt19937_64& random, PictureJob& job) {
    std::uniform_real_distribution<double> unit(0, 1);
    switch (random() % 3) {
    case 0:
        job.Texts.push_back({"LongitudinalFeed", Text(0.1 + 0.9 * unit(random))});
        break;
    case 1:
        job.Texts.push_back({"PlannerCutPlan", "leftover"});
        job.Texts.push_back({"PlannerLeftover", Text(0.02 + 0.2 * unit(random))});
        break;
    default:
        job.Texts.push_back({"PlannerCutPlan", "cuts"});
        job.Texts.push_back({"PlannerCuts", std::to_string(3 + random() % 20)});
    }
}

PictureJob RandomOutlineJob(std::mt19937_64& random, int index) {
    std::uniform_real_distribution<double> unit(0, 1);
    const simulation::RandomOutline outline = simulation::MakeRandomOutline(random);
    PictureJob job;
    job.Name = "outline " + std::to_string(index) + " " + outline.Text();
    job.BarRadius = 0.5 * outline.BarDiameter;
    job.Points = outline.Points;
    job.PartedOff = outline.PartOff;
    job.Texts = {{"BarDiameter", Text(outline.BarDiameter)},
                 {"Form", "outline"},
                 {"Outline", outline.Text()},
                 {"PartOff", outline.PartOff ? "1" : "0"},
                 {"CornerRadius", Text(0.05 + 1.5 * unit(random))}};
    const double width = 0.5 + 3.5 * unit(random);
    job.Texts.push_back({"ToolWidth", Text(width)});
    job.Texts.push_back({"ValleyCornerRadius", Text(0.5 * width * unit(random))});
    if (random() % 2 == 0) {
        job.Texts.push_back({"DepthOfCut", Text(0.5 + 2 * unit(random))});
    }
    AddPlan(random, job);
    AddDials(random, job);
    return job;
}

// A ball of radius R at the end of the bar: its pole, its equator, and its far side down to the
// neck, which runs on (past where any cut reaches), or to the axis.
std::vector<OutlinePoint> BallPoints(double radius, std::optional<double> neckRadius) {
    std::vector<OutlinePoint> points{{0, 0, radius}, {radius, 2 * radius, radius}};
    if (!neckRadius) {
        points.push_back({2 * radius, 0, std::nullopt});
        return points;
    }
    const double along = std::sqrt(radius * radius - *neckRadius * *neckRadius);
    points.push_back({radius + along, 2 * *neckRadius, std::nullopt});
    points.push_back({radius + along + 1000, 2 * *neckRadius, std::nullopt});
    return points;
}

PictureJob RandomBallJob(std::mt19937_64& random, int index) {
    std::uniform_real_distribution<double> unit(0, 1);
    PictureJob job;
    const double ball = std::round(100 * (5 + 20 * unit(random))) / 100;
    const double bar = std::round(100 * ball * (1 + 0.3 * unit(random))) / 100;
    job.Name = "ball " + std::to_string(index) + " of " + Text(ball) + " on " + Text(bar);
    job.BarRadius = 0.5 * bar;
    std::optional<double> neck;
    job.Texts = {{"BarDiameter", Text(bar)},
                 {"BallDiameter", Text(ball)},
                 {"CornerRadius", Text(0.05 + unit(random))}};
    if (random() % 2 == 0) {
        const double diameter = std::round(100 * ball * (0.3 + 0.4 * unit(random))) / 100;
        neck = 0.5 * diameter;
        job.Texts.push_back({"NeckDiameter", Text(diameter)});
        job.Texts.push_back({"ToolWidth", Text(2 + 2 * unit(random))});
    }
    job.Points = BallPoints(0.5 * ball, neck);
    AddPlan(random, job);
    AddDials(random, job);
    return job;
}

PictureJob FirstRunWithCornerAndNeck() {
    PictureJob job;
    job.Name = "the first run's ball with a corner and a neck, at whole divisions";
    job.BarRadius = 12.5;
    job.Points = BallPoints(10, 4);
    job.Texts = {{"BarDiameter", "25"},       {"PlannerCutPlan", "leftover"},
                 {"PlannerLeftover", "0.05"}, {"CornerRadius", "0.4"},
                 {"NeckDiameter", "8"},       {"ToolWidth", "3"},
                 {"WholeDivisions", "1"}};
    return job;
}

// Whether p lies inside the polygon, as the painters fill it (even-odd).
bool Inside(std::span<const PicturePoint> polygon, PicturePoint p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PicturePoint& a = polygon[i];
        const PicturePoint& b = polygon[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) {
            inside = !inside;
        }
    }
    return inside;
}

// How far a chord of the finished work may fall inside an arc of it: the picture draws arcs in
// steps of half a degree.
double ChordAllowance(const PictureJob& job) {
    double allowance = 1e-9 * job.BarRadius;
    for (const OutlinePoint& point : job.Points) {
        if (point.Radius) {
            allowance = std::max(allowance, 2 * std::fabs(*point.Radius) *
                                                (1 - std::cos(std::numbers::pi / 720)));
        }
    }
    return allowance + 1e-7 * job.BarRadius;
}

// Samples every leftover on a grid over its box; gives how many samples fell inside one.
std::size_t ExpectLeftoverOutsideTheWork(const PictureJob& job) {
    const CutSchedule schedule = ScheduleOf(job);
    if (schedule.End != ScheduleEnd::Complete || schedule.Rows.empty()) {
        return 0;
    }
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    const FinishedOutline work(job.BarRadius, job.Points, job.PartedOff);
    const double allowance = ChordAllowance(job);
    constexpr int Grid = 24;
    std::size_t samples = 0;
    for (const PictureShape& shape : picture.Shapes) {
        if (shape.Role != PictureRole::Leftover || shape.Count < 3) {
            continue;
        }
        const auto polygon = picture.PointsOf(shape);
        PicturePoint low = polygon.front();
        PicturePoint high = polygon.front();
        for (const PicturePoint& p : polygon) {
            low = {std::min(low.X, p.X), std::min(low.Y, p.Y)};
            high = {std::max(high.X, p.X), std::max(high.Y, p.Y)};
        }
        for (int i = 0; i < Grid; ++i) {
            for (int j = 0; j < Grid; ++j) {
                const PicturePoint p{low.X + (high.X - low.X) * (i + 0.5) / Grid,
                                     low.Y + (high.Y - low.Y) * (j + 0.5) / Grid};
                if (!Inside(polygon, p)) {
                    continue;
                }
                ++samples;
                EXPECT_GE(p.Y, 0) << job.Name << InputsOf(job) << ": cut " << shape.Cut
                                  << " below the axis at (" << p.X << ", " << p.Y << ")";
                const double distance = work.Nearest({p.X, p.Y}).Distance;
                EXPECT_GE(distance, -allowance)
                    << job.Name << InputsOf(job) << ": cut " << shape.Cut << " fills the work at ("
                    << p.X << ", " << p.Y << ")";
                if (distance < -allowance || p.Y < 0) {
                    return samples; // one is enough to see what went wrong
                }
            }
        }
    }
    return samples;
}

TEST(PictureLeftover, firstRunWithCornerAndNeckAtWholeDivisions_staysAboveTheAxisAndTheBall) {
    EXPECT_GT(ExpectLeftoverOutsideTheWork(FirstRunWithCornerAndNeck()), 0u);
}

TEST(PictureLeftover, randomOutlinesWithCornersAndWholeDivisions_neverFillTheWork) {
    std::mt19937_64 random(20260331);
    std::size_t samples = 0;
    for (int i = 0; i < 60; ++i) {
        samples += ExpectLeftoverOutsideTheWork(RandomOutlineJob(random, i));
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(samples, 1000u);
}

TEST(PictureLeftover, randomBallsWithCornersAndWholeDivisions_neverFillTheWork) {
    std::mt19937_64 random(20260401);
    std::size_t samples = 0;
    for (int i = 0; i < 40; ++i) {
        samples += ExpectLeftoverOutsideTheWork(RandomBallJob(random, i));
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(samples, 1000u);
}

} // namespace
} // namespace globturn
