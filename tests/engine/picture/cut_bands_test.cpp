// The bands the picture fills as removed or roughed, against the tools' regions rebuilt from the
// rows' numbers alone: every point the cuts took from the bar lies in exactly one band (the bands
// neither overlap nor leave a gap), no point they did not take lies in any, and a roughing pass's
// band is told apart. Random balls with rounded corners, necks traversed or plunged, parted off
// or not, depth limits, and the taper and cove forms.
#include "profile_picture.h"

#include "engine_test_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace globturn {
namespace {

// A row's tool as a set of points: a box open upwards from its underside, its bottom corners
// rounded. The facing tool reaches from before the end face to XF, its chuck-side corner rounded;
// the valley tool from XF − W to XS, both rounded, never more than half its width.
struct Region {
    double Left, Right, Bottom, Rho;
    bool RoundLeft;

    bool Holds(double x, double y) const {
        if (x < Left || x > Right || y < Bottom) {
            return false;
        }
        const double cy = Bottom + Rho;
        if (y >= cy) {
            return true;
        }
        if (RoundLeft && x < Left + Rho) {
            return std::hypot(x - Left - Rho, y - cy) <= Rho;
        }
        if (x > Right - Rho) {
            return std::hypot(x - Right + Rho, y - cy) <= Rho;
        }
        return true;
    }
};

Region RegionOf(const CutRow& row, const CutJob& job) {
    const double bottom = 0.5 * job.BarDiameter - row.YF;
    if (row.Half == CutHalf::First) {
        return {-1e9, row.XF, bottom, job.CornerRadius, false};
    }
    const double corner = job.ValleyCornerRadius.value_or(job.CornerRadius);
    const double rho = std::min(corner, 0.5 * job.ToolWidth);
    return {row.XF - job.ToolWidth, std::max(row.XF, row.XS), bottom, rho, true};
}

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

CutJob RandomJob(std::mt19937_64& random, int index) {
    std::uniform_real_distribution<double> unit(0, 1);
    CutJob job = JobOf(20 + 10 * unit(random), 20, 0.2 + 0.8 * unit(random));
    job.CornerRadius = index % 3 == 0 ? 0 : unit(random);
    switch (index % 4) {
    case 1:
        job.NeckDiameter = 4 + 8 * unit(random);
        job.ToolWidth = 2 + 2 * unit(random);
        job.NeckLength = index % 8 == 1 ? 3 + 5 * unit(random) : 0;
        break;
    case 2:
        job.Form = WorkForm::Taper;
        job.EndDiameter = 8 + 6 * unit(random);
        job.FarDiameter = job.BarDiameter * (0.6 + 0.3 * unit(random));
        job.TaperLength = 10 + 10 * unit(random);
        job.ToolWidth = 1 + 2 * unit(random);
        job.PartOff = true;
        break;
    case 3:
        job.Form = WorkForm::Cove;
        job.CoveRadius = 4 + 2 * unit(random);
        job.CoveCentre = 12;
        job.CoveBottom = job.BarDiameter - 4 - 3 * unit(random);
        job.ToolWidth = 0.8 + 1.5 * unit(random);
        job.ValleyCornerRadius = 0.4 * job.ToolWidth * unit(random);
        break;
    default:
        break;
    }
    if (index % 2 == 1) {
        job.DepthOfCut = 1 + 2 * unit(random);
    }
    if (index % 5 == 2) {
        job.Plan = CutPlanKind::EqualLeftover;
        job.LargestLeftover = 0.05 + 0.2 * unit(random);
    }
    return job;
}

TEST(CutBands, everyPointTheCutsTookLiesInExactlyOneBand) {
    std::mt19937_64 random(20260412);
    std::uniform_real_distribution<double> unit(0, 1);
    int jobs = 0;
    for (int index = 0; index < 40; ++index) {
        const CutJob job = RandomJob(random, index);
        const CutSchedule schedule = ComputeSchedule(job);
        if (schedule.End != ScheduleEnd::Complete || schedule.Rows.size() < 2) {
            continue;
        }
        ++jobs;
        SCOPED_TRACE("job " + std::to_string(index));
        const ProfilePicture picture = DescribeProfile(schedule, '.');
        std::vector<Region> regions;
        double reach = 0;
        for (const CutRow& row : schedule.Rows) {
            regions.push_back(RegionOf(row, job));
            reach = std::max(reach, regions.back().Right);
        }
        const double bar = 0.5 * job.BarDiameter;
        // Which row first took the point: the roughing pass or the finishing cut it belongs to.
        const auto takenBy = [&](double x, double y) -> std::ptrdiff_t {
            if (y > bar || y < 0 || x < 0) {
                return -1;
            }
            for (std::size_t k = 0; k < regions.size(); ++k) {
                if (regions[k].Holds(x, y)) {
                    return static_cast<std::ptrdiff_t>(k);
                }
            }
            return -1;
        };
        for (int i = 0; i < 300; ++i) {
            const double x = reach * unit(random);
            const double y = bar * unit(random);
            // Not within reach of a region's edge, where a chord may stand either side.
            constexpr double Margin = 2e-3;
            const bool taken = takenBy(x, y) >= 0;
            if (taken != (takenBy(x + Margin, y) >= 0) || taken != (takenBy(x - Margin, y) >= 0) ||
                taken != (takenBy(x, y + Margin) >= 0) || taken != (takenBy(x, y - Margin) >= 0)) {
                continue;
            }
            int holding = 0;
            bool roughed = false;
            for (std::size_t s = picture.RemovedShapes; s < picture.RemovedShapesEnd; ++s) {
                const PictureShape& band = picture.Shapes[s];
                if (Inside(picture.PointsOf(band), {x, y})) {
                    ++holding;
                    roughed = band.Role == PictureRole::Roughed;
                }
            }
            ASSERT_EQ(holding, taken ? 1 : 0) << "(" << x << ", " << y << ")";
            if (taken) {
                const bool roughing =
                    schedule.Rows[static_cast<std::size_t>(takenBy(x, y))].Roughing;
                // A slice of a stretch stepped along begins at the cut before: a point the next
                // cut took under the corner of one before it may be drawn in that one's slice,
                // but never a roughing pass's in a finishing cut's band or back.
                EXPECT_EQ(roughed, roughing) << "(" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(jobs, 25);
}

} // namespace
} // namespace globturn
