// Whole divisions: the tool set back off the ball to readings a dial shows, and the leftover
// those positions really leave.
#include "whole_divisions.h"

#include "arithmetic_faults.h"
#include "second_half.h"
#include "turned_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace globturn {
namespace {

enum class Way { Less, More };

// The distance nearest to `distance`, the given way, at which the dial reads a whole division.
// A dial reads Origin + travel (or Origin − travel, counting down), travel in divisions; the
// travels that read whole are the origin's fraction apart from whole numbers. `scale` is how
// many times the distance the dial is moved (2 for a cross dial graduated on the diameter).
double WholeDivisionDistance(double distance, const DialSetting& dial, double scale, Way way) {
    const double perDivision = dial.DistancePerDivision / scale;
    if (!(std::fabs(perDivision) > 0) || !std::isfinite(perDivision)) {
        return distance; // the dial's own reading reports what is wrong with it
    }
    const double travel = distance / perDivision;
    if (!std::isfinite(travel)) {
        return distance;
    }
    const double base = dial.Positive ? -dial.Origin : dial.Origin;
    const double offset = travel - base;
    // A nearly whole offset is whole: what the division did to it is rounding, not travel.
    const double nearest = std::nearbyint(offset);
    double whole = nearest;
    if (std::fabs(offset - nearest) > 1e-9 * std::max(1.0, std::fabs(offset))) {
        const bool travelUp = (way == Way::More) == (perDivision > 0);
        whole = travelUp ? std::ceil(offset) : std::floor(offset);
    }
    return (base + whole) * perDivision;
}

// The reading for a travel that is whole by construction: the last rounding of the division and
// of the origin taken off, so that the table writes the whole number the dial shows.
DialReading WholeReading(double distance, const DialSetting& dial) {
    DialReading reading = ReadDial(distance, dial);
    const double whole = std::nearbyint(reading.Divisions);
    if (std::fabs(reading.Divisions - whole) <= 1e-6) {
        reading.Divisions = whole;
        if (dial.WrapAtFullTurn && whole == dial.DivisionsPerTurn) {
            reading.Divisions = 0;
        }
    }
    return reading;
}

bool PartsOff(const CutRow& row) {
    return row.Half == CutHalf::Second && row.WD == 0;
}

struct Centre {
    double X = 0;
    double Y = 0;
};

// The centre of the corner that shapes the ball (for a sharp corner, the corner itself).
Centre ShapingCorner(const CutRow& row, const ToolGeometry& tool) {
    const double rho = std::max(tool.CornerRadius, 0.0);
    const double b = tool.BarRadius - row.YF;
    const double x =
        row.Half == CutHalf::First ? row.XF - rho : row.XF - std::max(tool.Width, 0.0) + rho;
    return {x, b + rho};
}

// The ball's point on the line from its centre through the shaping corner's centre: where the
// corner comes nearest to the ball.
Contact NearestOnBall(const Centre& corner, double ballRadius) {
    const double dx = corner.X - ballRadius;
    const double distance = std::hypot(dx, corner.Y);
    if (!(distance > 0)) {
        return {ballRadius, 0};
    }
    return {ballRadius + ballRadius * dx / distance, ballRadius * corner.Y / distance};
}

// Where a row's share of the outline is measured from: the sharp corner itself, or the rounded
// corner's nearest point to the ball.
double MeasuredFrom(const CutRow& row, const ToolGeometry& tool) {
    const Centre corner = ShapingCorner(row, tool);
    if (!(tool.CornerRadius > 0)) {
        return corner.X;
    }
    return NearestOnBall(corner, tool.BallRadius).X;
}

// The outline's greatest height above the ball over [from, to] (either order), from the end face
// at `endFace` on, measured from the ball's centre; 0 where it stands nowhere above it. On a flat
// and on a corner's lower arc the height is greatest at an end, so the pieces' ends within the
// stretch are all it takes.
double HighestBetween(const TurnedOutline& outline, double from, double to, double ballRadius,
                      double endFace) {
    const double lo = std::max(std::min(from, to), endFace);
    const double hi = std::max(from, to);
    // Two contacts that differ by the rounding of their arithmetic stand in one place.
    if (!(hi - lo > 1e-9 * std::max(1.0, std::fabs(hi)))) {
        return 0;
    }
    double highest = 0;
    const auto consider = [&](double x, double y) {
        highest = std::max(highest, std::hypot(x - ballRadius, y) - ballRadius);
    };
    // The pieces over the open stretch: at each end the side of a step within it counts, as a
    // tool's face belongs to what it removes.
    const double reach = outline.Reach();
    if (lo < reach) {
        for (const OutlinePiece& piece : outline.PiecesIn(lo, std::min(hi, reach))) {
            const double a = std::max(piece.X0, lo);
            const double b = std::min(piece.X1, hi);
            if (a < b) {
                consider(a, piece.At(a));
                consider(b, piece.At(b));
            }
        }
    }
    if (hi > reach) {
        consider(std::max(lo, reach), outline.BarRadius());
        consider(hi, outline.BarRadius());
    }
    return highest;
}

struct Dials {
    DialSetting Long;
    DialSetting Cross;
    double CrossScale = 1; // 2 where a cross division comes off the diameter
};

Dials DialsOf(const CutJob& job) {
    return {{job.LongDivPerTurn, job.LongDistPerDiv, job.LongOrigin, job.LongPositiveFeed, false,
             "Longitudinal"},
            {job.CrossDivPerTurn, job.CrossDistPerDiv, job.CrossOrigin, job.CrossPositiveFeed, true,
             "Cross feed"},
            job.CrossDialReadsDiameter ? 2.0 : 1.0};
}

bool SamePlace(const CutRow& a, const CutRow& b) {
    return a.XF == b.XF && a.YF == b.YF && a.Half == b.Half;
}

// The rows are worked in the frame of the arc they shape (profile_cuts.h); the dials read the
// work's positions, `frame.Along` further along the bed, and the diameter is the work's,
// `frame.Above` higher.
void MoveRows(std::vector<CutRow>& rows, const ArcFrame& frame, bool toArc) {
    if (frame.IsWorkFrame()) {
        return;
    }
    for (CutRow& row : rows) {
        row.XF = toArc ? row.XF - frame.Along : row.XF + frame.Along;
        row.Touches = toArc ? frame.ToArc(row.Touches) : frame.ToWork(row.Touches);
    }
}

// The row's tool moved to whole divisions off the ball, its diameter and contact with it.
void SetBackOne(CutRow& row, const Dials& dials, const ToolGeometry& tool, const ArcFrame& frame) {
    const bool partsOff = PartsOff(row);
    // Where the corner stands on the equator, the tool may go on along the bed without touching
    // the ball: each half's cut there goes towards the other's, so that no ring of bar stands
    // between them.
    const bool first = row.Half == CutHalf::First;
    const bool onEquator =
        first ? row.Touches.X >= tool.BallRadius : row.Touches.X <= tool.BallRadius;
    const Way along = first == onEquator ? Way::More : Way::Less;
    row.XF = WholeDivisionDistance(row.XF + frame.Along, dials.Long, 1, along) - frame.Along;
    row.YF = WholeDivisionDistance(row.YF, dials.Cross, dials.CrossScale,
                                   partsOff ? Way::More : Way::Less);
    // Where the flat passes the axis (a rounded corner at the pole), the work has no diameter.
    row.WD =
        partsOff ? 0 : std::max(0.0, CheckedResult(2 * (tool.BarRadius + frame.Above - row.YF)));
    if (!partsOff) {
        row.Touches = NearestOnBall(ShapingCorner(row, tool), tool.BallRadius);
    }
}

// A contact's angle round the ball from its pole, seen from the ball's centre, and the ball's
// point at an angle.
double AngleRound(const Contact& contact, double ballRadius) {
    return std::atan2(contact.R, ballRadius - contact.X);
}
Contact OnBallAt(double angle, double ballRadius) {
    return {ballRadius - ballRadius * std::cos(angle), ballRadius * std::sin(angle)};
}

// A cut of the same half halfway round the ball between two cuts' contacts, placed on the ball,
// never beyond where the cuts of its half begin or end: a cut set back off the ball may touch it
// lower than the shaft in the first half (the shaft's cut) or than the neck in the second (the
// neck cut), and a cut there would cut into them.
CutRow Halfway(const CutRow& before, const CutRow& after, const ProfileCuts& cuts) {
    const ToolGeometry& tool = cuts.Tool;
    const double radius = tool.BallRadius;
    double middle = 0.5 * (AngleRound(before.Touches, radius) + AngleRound(after.Touches, radius));
    if (after.Half == CutHalf::First && cuts.Start.R > 0) {
        middle = std::max(middle, AngleRound(cuts.Start, radius));
    }
    if (after.Half == CutHalf::Second && cuts.NeckRadius) {
        middle = std::min(middle, AngleRound(NeckContact(tool, *cuts.NeckRadius), radius));
    }
    const Contact contact = OnBallAt(middle, radius);
    const ToolPosition position = PlaceTool(contact, tool, after.Half);
    CutRow row;
    row.XF = position.XF;
    row.YF = position.YF;
    row.WD = position.WD;
    row.Touches = contact;
    row.Half = after.Half;
    return row;
}

// A cut of the same half between two cuts whose tool stands at a whole longitudinal reading
// strictly between theirs, touching the ball: where the halfway cut sets back onto one of the two
// (near the pole, where a division along the bed is a long way round the ball), a division
// between them still leaves room for a cut. Nothing where no whole reading lies between them.
std::optional<CutRow> AtWholeReadingBetween(const CutRow& before, const CutRow& after,
                                            const ProfileCuts& cuts, const DialSetting& dial) {
    const double along = cuts.Frame.Along;
    const double middle = 0.5 * (before.XF + after.XF) + along;
    double target = WholeDivisionDistance(middle, dial, 1, Way::Less) - along;
    if (!(target > before.XF)) {
        target = WholeDivisionDistance(middle, dial, 1, Way::More) - along;
    }
    if (!(target > before.XF && target < after.XF)) {
        return std::nullopt;
    }
    // The tool's reading grows with the contact's angle round the ball within a half: bisect.
    const ToolGeometry& tool = cuts.Tool;
    const double radius = tool.BallRadius;
    const auto readingAt = [&](double angle) {
        return PlaceTool(OnBallAt(angle, radius), tool, after.Half).XF;
    };
    double lo = AngleRound(before.Touches, radius);
    double hi = AngleRound(after.Touches, radius);
    if (!(readingAt(lo) <= target && readingAt(hi) >= target)) {
        return std::nullopt;
    }
    for (int i = 0; i < 100 && hi - lo > 1e-15; ++i) {
        const double mid = 0.5 * (lo + hi);
        (readingAt(mid) < target ? lo : hi) = mid;
    }
    const Contact contact = OnBallAt(hi, radius);
    const ToolPosition position = PlaceTool(contact, tool, after.Half);
    CutRow row;
    row.XF = target; // whole: the bisection's last rounding is not the dial's
    row.YF = position.YF;
    row.WD = position.WD;
    row.Touches = contact;
    row.Half = after.Half;
    return row;
}

// Each added cut goes in before the first row that stands beyond it along the ball.
void MergeInOrder(std::vector<CutRow>& rows,
                  const std::vector<std::pair<std::size_t, CutRow>>& added) {
    std::vector<CutRow> merged;
    merged.reserve(rows.size() + added.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        while (next < added.size() && added[next].first == i) {
            merged.push_back(added[next++].second);
        }
        merged.push_back(rows[i]);
    }
    rows.swap(merged);
}

// The rows' tools set back, in the arc's frame.
void SetBack(const CutJob& job, const ProfileCuts& cuts, std::vector<CutRow>& rows) {
    const ToolGeometry& tool = cuts.Tool;
    const ArcFrame& frame = cuts.Frame;
    const Dials dials = DialsOf(job);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CutRow row = rows[i];
        SetBackOne(row, dials, tool, frame);
        if (kept > 0) {
            const CutRow& before = rows[kept - 1];
            // A cut where the one before stands, or a first-half cut short of the end face, would
            // cut nothing.
            if (SamePlace(row, before) ||
                (row.Half == CutHalf::First && row.XF + frame.Along <= 0)) {
                continue;
            }
            row.DX = row.XF - before.XF;
            row.DY = row.YF - before.YF;
        }
        const DialReading longitudinal = WholeReading(row.XF + frame.Along, dials.Long);
        const DialReading cross = WholeReading(dials.CrossScale * row.YF, dials.Cross);
        row.XT = longitudinal.Turns;
        row.XD = longitudinal.Divisions;
        row.YT = cross.Turns;
        row.YD = cross.Divisions;
        row.N = static_cast<std::int32_t>(kept);
        rows[kept++] = row;
    }
    rows.resize(kept);
}

// Each row's leftover and the band, on the outline the rows in the arc's frame leave.
void Measure(CutSchedule& schedule, const ProfileCuts& cuts) {
    std::vector<CutRow>& rows = schedule.Rows;
    schedule.Band.reset();
    if (rows.empty()) {
        return;
    }
    const ToolGeometry& tool = cuts.Tool;
    // The second half's cuts are fed along at depth towards the next, as the table's cuts are.
    const TurnedOutline outline(rows, tool, SecondHalfFeed::Along);
    // The end face, where the arc's frame stands along the bed from the work's.
    const double endFace = cuts.Frame.IsWorkFrame() ? 0.0 : -cuts.Frame.Along;
    const double ballRadius = tool.BallRadius;
    rows.front().LH = 0;
    double from = MeasuredFrom(rows.front(), tool);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double to = MeasuredFrom(rows[i], tool);
        if (PartsOff(rows[i])) {
            rows[i].LH = 0;
            from = to;
            continue;
        }
        rows[i].LH = HighestBetween(outline, from, to, ballRadius, endFace);
        from = to;
    }
    // The band a first half leaves when it stops short of its end and no second half follows.
    const CutRow& last = rows.back();
    if (schedule.End != ScheduleEnd::Complete || cuts.NeckRadius || last.Half != CutHalf::First ||
        !(ballRadius > 0) || !(tool.BarRadius > 0)) {
        return;
    }
    const double endX = PlanEndOf(ballRadius, tool.BarRadius).X;
    const double lastX = MeasuredFrom(last, tool);
    if (lastX < endX) {
        schedule.Band =
            UncutBand{HighestBetween(outline, lastX, endX, ballRadius, endFace), last.N};
    }
}

// Set back and measured in the arc's frame; a Fault clears the rows.
bool SetBackAndMeasure(const CutJob& job, const ProfileCuts& cuts, CutSchedule& schedule) {
    try {
        SetBack(job, cuts, schedule.Rows);
    } catch (const CutError& error) {
        schedule.Rows.clear();
        schedule.End = ScheduleEnd::Fault;
        schedule.Message = error.what();
        return false;
    }
    Measure(schedule, cuts);
    return true;
}

// The leftover plan mended: where the set-back leaves more than the plan aimed at (a dial's
// division coarse beside the step), a cut halfway between two that leave too much, set back in
// its turn, until every step meets the leftover asked or the divisions leave no place between.
void MendLeftoverPlan(const CutJob& job, const ProfileCuts& cuts, CutSchedule& schedule,
                      std::stop_token stop) {
    const ToolGeometry& tool = cuts.Tool;
    const double asked = job.LargestLeftover * (1 + 1e-12);
    const Dials dials = DialsOf(job);
    std::vector<std::pair<std::size_t, CutRow>> added;
    std::vector<CutRow>& rows = schedule.Rows;
    // A cut between rows i − 1 and i, set back, where a division lies between them.
    const auto between = [&](std::size_t i) -> std::optional<CutRow> {
        const CutRow& before = rows[i - 1];
        const CutRow& after = rows[i];
        if (before.Half != after.Half || PartsOff(after)) {
            return std::nullopt;
        }
        const auto placed = [&](CutRow cut) -> std::optional<CutRow> {
            SetBackOne(cut, dials, tool, cuts.Frame);
            // A cut where one stands, or a first-half cut short of the end face, cuts nothing.
            if (SamePlace(cut, before) || SamePlace(cut, after) ||
                (cut.Half == CutHalf::First && cut.XF + cuts.Frame.Along <= 0)) {
                return std::nullopt;
            }
            return cut;
        };
        if (std::optional<CutRow> cut = placed(Halfway(before, after, cuts))) {
            return cut;
        }
        if (std::optional<CutRow> cut = AtWholeReadingBetween(before, after, cuts, dials.Long)) {
            return placed(*cut);
        }
        return std::nullopt;
    };
    while (!stop.stop_requested()) {
        added.clear();
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (!(rows[i].LH > asked)) {
                continue;
            }
            if (std::optional<CutRow> cut = between(i)) {
                added.emplace_back(i, *cut);
            } else if (i + 1 < rows.size()) {
                // Set back off the ball along the bed, a cut's contact may stand beyond its own
                // side, and what its row measures is then the next step's: that step is split.
                if (std::optional<CutRow> next = between(i + 1)) {
                    added.emplace_back(i + 1, *next);
                }
            }
        }
        if (added.empty() || rows.size() + added.size() > static_cast<std::size_t>(MaxCuts)) {
            break;
        }
        const std::size_t had = rows.size();
        MergeInOrder(rows, added);
        if (!SetBackAndMeasure(job, cuts, schedule)) {
            return;
        }
        if (rows.size() <= had) {
            break; // every cut added landed where one stands
        }
    }
}

} // namespace

void RecomputeAtWholeDivisions(const CutJob& job, CutSchedule& schedule, std::stop_token stop) {
    RecomputePlannedSchedule(job, schedule, stop);
    if (MakesNoTable(schedule.End) || stop.stop_requested()) {
        return;
    }
    try {
        const std::optional<ProfileCuts> cuts = ProfileCutsOf(schedule.Finished, job);
        if (!cuts) {
            return;
        }
        MoveRows(schedule.Rows, cuts->Frame, true);
        if (!SetBackAndMeasure(job, *cuts, schedule)) {
            return;
        }
        if (job.Plan == CutPlanKind::EqualLeftover && schedule.End == ScheduleEnd::Complete) {
            MendLeftoverPlan(job, *cuts, schedule, stop);
        }
        MoveRows(schedule.Rows, cuts->Frame, false);
    } catch (const CutError& error) {
        // Anywhere in setting back or measuring, as in the set-back itself.
        schedule.Rows.clear();
        schedule.Band.reset();
        schedule.End = ScheduleEnd::Fault;
        schedule.Message = error.what();
    }
}

} // namespace globturn
