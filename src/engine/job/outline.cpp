/*
 * Turns the sizes of a job into a chain of lines and arcs running from the end of the bar towards
 * the chuck, and words the refusal when those sizes cannot make one. OutlineOf first asks
 * FormProblem, which picks the check for the job's form; if that reports anything, the outline
 * comes back without spans. The builders therefore take roots and divide by lengths without
 * testing again, so a check loosened here must be matched in the builder that leans on it. Spans
 * hold heights above the axis, while most of the job's sizes are diameters, hence the halving
 * throughout.
 */
#include "outline.h"

#include "neck.h"
#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace globturn {
namespace {

constexpr double Pi = std::numbers::pi;

OutlineSpan Line(double x0, double y0, double x1, double y1, bool turned = true) {
    OutlineSpan line;
    line.Kind = SpanKind::Line;
    line.X0 = x0;
    line.Y0 = y0;
    line.X1 = x1;
    line.Y1 = y1;
    // Only a level line carries a radius, its constant height; a slope or a face gets 0.
    line.Radius = y0 == y1 ? y0 : 0;
    line.Turned = turned;
    return line;
}

OutlineSpan Cylinder(double from, double to, double radius, bool turned = true) {
    return Line(from, radius, to, radius, turned);
}

// Angles are taken about the centre with Pi towards the end of the bar, half Pi straight up and 0
// towards the chuck. The end points are left unset, so each caller fills them in.
OutlineSpan Arc(double cx, double cy, double radius, double angle0, double angle1) {
    OutlineSpan arc;
    arc.Kind = SpanKind::ConvexArc;
    arc.Cx = cx;
    arc.Cy = cy;
    arc.Radius = radius;
    arc.Angle0 = angle0;
    arc.Angle1 = angle1;
    return arc;
}

// An arc between two points about a centre known exactly, its ends' angles from them.
OutlineSpan ArcBetween(SpanKind kind, double x0, double y0, double x1, double y1, double cx,
                       double cy, double radius) {
    OutlineSpan arc =
        Arc(cx, cy, radius, std::atan2(y0 - cy, x0 - cx), std::atan2(y1 - cy, x1 - cx));
    arc.Kind = kind;
    arc.X0 = x0;
    arc.Y0 = y0;
    arc.X1 = x1;
    arc.Y1 = y1;
    return arc;
}

// The ball about (centre, 0) from its point at `start` (its pole, or where a shaft meets it) to
// the equator, then on towards the chuck: down to the neck, which runs on towards the chuck, or
// to the far end, which the table leaves to the parting.
void AppendBall(Outline& outline, const CutJob& job, double centre, const OutlineSpan& start) {
    const double radius = 0.5 * job.BallDiameter;
    // Of `start` only the end point and the angle are read. The rising and falling halves share
    // one centre and radius exactly, which SameCircle relies on to join them again.
    OutlineSpan rising = Arc(centre, 0, radius, start.Angle0, 0.5 * Pi);
    rising.X0 = start.X0;
    rising.Y0 = start.Y0;
    rising.X1 = centre;
    rising.Y1 = radius;
    outline.Spans.push_back(rising);

    const std::optional<double> neck = NeckRadius(job);
    OutlineSpan falling = Arc(centre, 0, radius, 0.5 * Pi, 0);
    falling.X0 = centre;
    falling.Y0 = radius;
    if (!neck) {
        falling.X1 = centre + radius;
        falling.Y1 = 0;
        falling.Turned = false;
        outline.Spans.push_back(falling);
        return;
    }
    // The ball meets the neck where it comes down to the neck's radius; the neck runs on as long
    // as the tool that cuts it is wide, at least, or to where the work is parted off.
    const double along = std::sqrt(radius * radius - *neck * *neck);
    falling.Angle1 = std::atan2(*neck, along);
    falling.X1 = centre + along;
    falling.Y1 = *neck;
    outline.Spans.push_back(falling);
    // Without a typed length, a ball of radius 10 and a tool 3 wide give a neck of 5, half the
    // ball's radius; a tool 7 wide gives 7.
    const double length =
        job.NeckLength > 0 ? job.NeckLength : std::max(job.ToolWidth, 0.5 * radius);
    outline.Spans.push_back(Cylinder(falling.X1, falling.X1 + length, *neck));
    outline.PartedOff = job.NeckLength > 0;
}

// Where the shaft meets the ball: the ball's point at the shaft's radius on the side towards the
// end of the bar.
OutlineSpan ShaftMeetsBall(const CutJob& job) {
    const double radius = 0.5 * job.BallDiameter;
    const double shaft = 0.5 * job.ShaftDiameter;
    // ShaftProblem has made sure that the shaft is thinner than the ball. A ball of 20 centred at
    // 30 on a shaft of 12 gives 8 here, so the two meet at X 22, height 6.
    const double along = std::sqrt(radius * radius - shaft * shaft);
    OutlineSpan meet;
    meet.X0 = job.BallCentre - along;
    meet.Y0 = shaft;
    meet.Angle0 = std::atan2(shaft, -along);
    return meet;
}

// The work ends at its last point: parted off there, or the bar stands on at its full radius
// beyond it, up a face where the work ends below it; the bar is drawn, not turned.
void EndTheWork(Outline& outline, const CutJob& job) {
    // Call this after the turned spans are in place, since the last of them fixes where the work
    // ends.
    outline.PartedOff = job.PartOff;
    if (outline.PartedOff || outline.Spans.empty()) {
        return;
    }
    // Both are copied out before anything is added, because adding a span can move the vector's
    // storage and leave a reference to its last element dangling.
    const double end = outline.Spans.back().X1;
    const double height = outline.Spans.back().Y1;
    const double bar = outline.BarRadius;
    if (height < bar) {
        outline.Spans.push_back(Line(end, height, end, bar, false));
    }
    // The standing bar is drawn one bar radius long, or a thousandth of the end's X where that is
    // more: a bar radius of 10 after work ending at 20000 is drawn 20 long.
    outline.Spans.push_back(Cylinder(end, end + std::max(bar, 1e-3 * std::fabs(end)), bar, false));
}

// The span between two typed points: straight, or the shorter arc of the radius, its centre on
// the side away from which it bulges.
OutlineSpan SpanBetween(const OutlinePointInput& from, const OutlinePointInput& to) {
    const double x0 = from.X;
    const double y0 = 0.5 * from.Diameter;
    const double x1 = to.X;
    const double y1 = 0.5 * to.Diameter;
    if (!from.Radius || *from.Radius == 0) {
        return Line(x0, y0, x1, y1);
    }
    const double radius = std::fabs(*from.Radius);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double chord = std::hypot(dx, dy);
    const double half = 0.5 * chord;
    // OutlineProblem lets a radius fall short of half the chord by a rounding error, which would
    // make the difference slightly negative; it is held at 0, putting the centre on the chord's
    // middle.
    const double offset = std::sqrt(std::max(radius * radius - half * half, 0.0));
    // The chord's normal on the side away from the axis; a convex arc's centre lies opposite.
    const double nx = -dy / chord;
    const double ny = dx / chord;
    // From X 0, diameter 0 to X 10, diameter 20 with radius 10, the offset is 7.07 and the chord's
    // middle is (5, 5). A positive radius puts the centre at (10, 0), a negative one at (0, 10).
    const double side = *from.Radius > 0 ? -1.0 : 1.0;
    const double cx = x0 + 0.5 * dx + side * offset * nx;
    const double cy = y0 + 0.5 * dy + side * offset * ny;
    return ArcBetween(*from.Radius > 0 ? SpanKind::ConvexArc : SpanKind::ConcaveArc, x0, y0, x1, y1,
                      cx, cy, radius);
}

std::string Value(double value, char separator) {
    return FloatToStrF(value, FloatFormat::General, 15, 4, separator);
}

// The least the value may be, rounded up to the job's places so that the figure given is enough.
std::string AtLeast(double value, int places, char separator) {
    // Rounding to the nearest could name a figure that is refused again: 8.6603 at two places must
    // read 8.67, as 8.66 is still too small.
    const double scale = std::pow(10.0, places);
    return FloatToStrF(std::ceil(value * scale) / scale, FloatFormat::Fixed, 15, places, separator);
}

std::optional<std::string> ShaftProblem(const CutJob& job, char separator) {
    const double ball = job.BallDiameter;
    const double shaft = job.ShaftDiameter;
    // Written as a negated comparison so that a value that is not a number is refused too; the
    // plain form would let it through. The other checks here use the same shape.
    if (!(ball > 0)) {
        return "No table: the Ball Diameter must be above 0.";
    }
    if (!(shaft > 0)) {
        return "No table: the Shaft Diameter must be above 0.";
    }
    if (!(shaft < ball)) {
        return "No table: the Shaft Diameter must be less than the ball's, " +
               Value(ball, separator) + ".";
    }
    if (shaft > job.BarDiameter) {
        return "No table: the Shaft Diameter must be no more than the bar's, " +
               Value(job.BarDiameter, separator) + ".";
    }
    const double radius = 0.5 * ball;
    const double shaftRadius = 0.5 * shaft;
    // The distance along the axis from the ball's centre to where the shaft meets it. The two
    // diameter checks above keep the root real.
    const double nearest = std::sqrt(radius * radius - shaftRadius * shaftRadius);
    if (!std::isfinite(nearest)) {
        return std::nullopt; // the schedule reports the overflow
    }
    if (job.BallCentre < nearest) {
        return "No table: the Ball Centre must be at least " +
               AtLeast(nearest, job.LengthPlaces, separator) +
               " from the end of the bar, for the shaft to meet the ball.";
    }
    // A rounded corner turns the shaft with its flat and leaves a fillet of its own radius where
    // the shaft meets the ball: the fillet's start, below the corner's centre, must lie on the bar.
    const double rho = job.CornerRadius;
    if (rho > 0 && std::isfinite(rho)) {
        // The corner's centre rides its radius above the shaft, and touches the ball when it is
        // both radii away from the ball's centre. Ball radius 10, shaft radius 6 and corner 2 give
        // 12 and 8, so the centre must lie at least 8.94 in, against 8 for a sharp tool.
        const double apart = radius + rho;
        const double up = shaftRadius + rho;
        // The difference of squares is taken as a product, which loses fewer digits when the two
        // lengths are close.
        const double filletStart = std::sqrt((apart - up) * (apart + up));
        if (std::isfinite(filletStart) && job.BallCentre < filletStart) {
            return "No table: the Ball Centre must be at least " +
                   AtLeast(filletStart, job.LengthPlaces, separator) +
                   " from the end of the bar, for the tool's corner to turn the shaft.";
        }
    }
    return std::nullopt;
}

std::optional<std::string> EdgeProblem(const CutJob& job, char separator) {
    if (!(job.EdgeRadius > 0)) {
        return "No table: the Edge Radius must be above 0.";
    }
    const double barRadius = 0.5 * job.BarDiameter;
    // This also refuses a bar of 0, as any radius that passed the check above is larger than it.
    if (job.EdgeRadius > barRadius) {
        return "No table: the Edge Radius must be no more than the bar's radius, " +
               Value(barRadius, separator) + ".";
    }
    return std::nullopt;
}

// Shared by the taper, the cove and the typed outline, which run it before comparing their own
// sizes with the bar.
std::optional<std::string> BarProblem(const CutJob& job) {
    if (!(job.BarDiameter > 0) || !std::isfinite(job.BarDiameter)) {
        return "No table: the Bar Diameter must be above 0.";
    }
    return std::nullopt;
}

std::optional<std::string> TaperProblem(const CutJob& job, char separator) {
    if (std::optional<std::string> bar = BarProblem(job)) {
        return bar;
    }
    if (!(job.TaperLength > 0) || !std::isfinite(job.TaperLength)) {
        return "No table: the Taper Length must be above 0.";
    }
    // The end is tested before the far side, so it is the one named when both are wrong. A
    // diameter of 0 is allowed and brings the taper to a point.
    for (const auto& [diameter, name] :
         {std::pair{job.EndDiameter, "End Diameter"}, std::pair{job.FarDiameter, "Far Diameter"}}) {
        if (!(diameter >= 0)) {
            return std::string("No table: the ") + name + " must be 0 or above.";
        }
        if (diameter > job.BarDiameter) {
            return std::string("No table: the ") + name + " must be no more than the bar's, " +
                   Value(job.BarDiameter, separator) + ".";
        }
    }
    return std::nullopt;
}

// How far either side of its centre the cove reaches along the bar's surface.
double CoveHalfWidth(const CutJob& job) {
    const double radius = job.CoveRadius;
    // With radius 5 and bottom 10 the centre is at height 10. A bar of 16 lies 2 below it, giving
    // the root of 3 times 7, about 4.58; a bar of 30 lies above it, giving the full 5.
    const double centreHeight = 0.5 * job.CoveBottom + radius;
    const double aboveBar = centreHeight - 0.5 * job.BarDiameter;
    if (aboveBar <= 0) {
        return radius; // a half circle, its walls rising straight to the bar
    }
    // Real only while the cove's bottom is below the bar's surface, which CoveProblem checks
    // before it calls this.
    return std::sqrt((radius - aboveBar) * (radius + aboveBar));
}

std::optional<std::string> CoveProblem(const CutJob& job, char separator) {
    if (std::optional<std::string> bar = BarProblem(job)) {
        return bar;
    }
    if (!(job.CoveRadius > 0) || !std::isfinite(job.CoveRadius)) {
        return "No table: the Cove Radius must be above 0.";
    }
    if (!(job.CoveBottom >= 0)) {
        return "No table: the Cove Bottom must be 0 or above.";
    }
    if (!(job.CoveBottom < job.BarDiameter)) {
        return "No table: the Cove Bottom must be less than the bar's diameter, " +
               Value(job.BarDiameter, separator) + ".";
    }
    const double half = CoveHalfWidth(job);
    // The cove may start exactly at the end of the bar; OutlineOf then leaves out the cylinder
    // before it.
    if (!std::isfinite(half) || !(job.CoveCentre >= half)) {
        return "No table: the Cove Centre must be at least " +
               AtLeast(half, job.LengthPlaces, separator) +
               " from the end of the bar, for the cove to lie on the bar.";
    }
    return std::nullopt;
}

std::string PointName(std::size_t index, const OutlinePointInput& point, char separator) {
    // Points are counted from 1 for the user. The closing comma lets the caller run straight on
    // with what is wrong, as in "point 1 of the Outline, 0 12, has a diameter below 0."
    return "point " + std::to_string(index + 1) + " of the Outline, " + Value(point.X, separator) +
           " " + Value(point.Diameter, separator) + ",";
}

std::optional<std::string> OutlineProblem(const CutJob& job, char separator) {
    // A problem found in the text comes before any check of the points read from it.
    if (!job.OutlineTextProblem.empty()) {
        return "No table: the Outline's " + job.OutlineTextProblem + ".";
    }
    if (std::optional<std::string> bar = BarProblem(job)) {
        return bar;
    }
    const std::vector<OutlinePointInput>& points = job.OutlinePoints;
    if (points.size() < 2) {
        return "No table: the Outline needs at least two points, X D; X D.";
    }
    const double bar = job.BarDiameter;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const OutlinePointInput& point = points[i];
        const std::string name = PointName(i, point, separator);
        if (!std::isfinite(point.X) || !std::isfinite(point.Diameter)) {
            return "No table: " + name + " is beyond the numbers this program works with.";
        }
        // Testing the first X is enough, because the next check keeps each later X from falling
        // below the one before.
        if (i == 0 && point.X < 0) {
            return "No table: " + name +
                   " lies before the end of the bar; the first X is 0 or more.";
        }
        // An equal X is allowed: two points at one place make a face.
        if (i > 0 && point.X < points[i - 1].X) {
            return "No table: " + name +
                   " turns back towards the end of the bar; each X is at least the one before.";
        }
        if (point.Diameter < 0) {
            return "No table: " + name + " has a diameter below 0.";
        }
        if (point.Diameter > bar) {
            return "No table: " + name + " lies outside the bar of " + Value(bar, separator) + ".";
        }
        if (!point.Radius || *point.Radius == 0) {
            continue;
        }
        // This has to come before the next point is read, which would otherwise lie past the end
        // of the list.
        if (i + 1 == points.size()) {
            return "No table: " + name + " is the last; only a point with one after it has an arc.";
        }
        const OutlinePointInput& next = points[i + 1];
        // The next point has not had its own turn in the loop yet, so its numbers are tested here
        // before the arc is worked out from them.
        if (!std::isfinite(*point.Radius) || !std::isfinite(next.X) ||
            !std::isfinite(next.Diameter)) {
            return "No table: " + name + " is beyond the numbers this program works with.";
        }
        // Besides naming the mistake, this keeps SpanBetween from dividing by a chord of length 0
        // when both points are the same.
        if (next.X == point.X) {
            return "No table: " + name + " starts a face, which is straight: it has no radius.";
        }
        const OutlineSpan arc = SpanBetween(point, next);
        const double chord = std::hypot(next.X - point.X, 0.5 * (next.Diameter - point.Diameter));
        // Points 6 apart in X and 16 in diameter are 10 apart in the outline, so the radius must
        // be at least 5. The tiny margin admits a half circle whose radius was typed as exactly
        // half the chord.
        if (std::fabs(*point.Radius) < 0.5 * chord * (1 - 1e-12)) {
            return "No table: " + name + " has an arc of radius " +
                   Value(std::fabs(*point.Radius), separator) +
                   ", less than half the way to the next point, " + Value(0.5 * chord, separator) +
                   ".";
        }
        // The arc must be a radius at each place along the bed: no end below a convex arc's
        // centre or above a concave arc's, where it would turn back over itself.
        const double slack = 1e-9 * std::max(1.0, arc.Radius);
        const bool convex = arc.Kind == SpanKind::ConvexArc;
        const bool undercut = convex ? (arc.Y0 < arc.Cy - slack || arc.Y1 < arc.Cy - slack)
                                     : (arc.Y0 > arc.Cy + slack || arc.Y1 > arc.Cy + slack);
        if (undercut) {
            return "No table: " + name + " has an arc that turns back over itself; enter a " +
                   "larger radius or a point where it turns.";
        }
        // The crest counts only when it lies strictly between the ends; otherwise an end is the
        // highest place, and each point is held within the bar by itself. Points at X 0 and 12 of
        // diameter 20 with radius 10 have their centre at height 2 and crest at 12, too high for a
        // bar of 22.
        if (convex && arc.Cy + arc.Radius > 0.5 * bar * (1 + 1e-12) && arc.Cx > arc.X0 &&
            arc.Cx < arc.X1) {
            return "No table: " + name + " has an arc that rises outside the bar of " +
                   Value(bar, separator) + ".";
        }
        // The same reasoning for a concave arc's lowest place; one that just touches the axis
        // passes.
        if (!convex && arc.Cy - arc.Radius < -slack && arc.Cx > arc.X0 && arc.Cx < arc.X1) {
            return "No table: " + name + " has a cove that passes the axis.";
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<OutlineSize> OutlineSizes(const CutJob& job, const Outline& outline) {
    std::vector<OutlineSize> sizes;
    if (outline.Spans.empty()) {
        return sizes;
    }
    const double ball = 0.5 * job.BallDiameter;
    switch (job.Form) {
    case WorkForm::Ball:
        // The end of the ball is at X 0, so its centre lies one radius in.
        sizes.push_back({false, "ball", ball, ball, job.BallDiameter});
        break;
    case WorkForm::BallOnShaft: {
        sizes.push_back({false, "ball", job.BallCentre, ball, job.BallDiameter});
        // OutlineOf puts the shaft's cylinder first for this form. It starts at X 0, so half its
        // far end is its middle.
        const OutlineSpan& shaft = outline.Spans.front();
        sizes.push_back({false, "shaft", 0.5 * shaft.X1, shaft.Y0, 2 * shaft.Y0});
        break;
    }
    case WorkForm::EdgeRadius:
        sizes.push_back(
            {true, "", job.EdgeRadius, outline.BarRadius - job.EdgeRadius, job.EdgeRadius});
        break;
    case WorkForm::Taper:
        sizes.push_back({false, "far", job.TaperLength, 0.5 * job.FarDiameter, job.FarDiameter});
        break;
    case WorkForm::Cove:
        sizes.push_back({false, "bottom", job.CoveCentre, 0.5 * job.CoveBottom, job.CoveBottom});
        sizes.push_back({true, "", job.CoveCentre, 0.5 * job.CoveBottom + job.CoveRadius,
                         job.CoveRadius, true});
        break;
    case WorkForm::Outline:
        break;
    }
    return sizes;
}

std::string OutlineDescription(const CutJob& job, char decimalSeparator) {
    const auto number = [&](double value) { return Value(value, decimalSeparator); };
    const std::string ball = "a ball of diameter " + number(job.BallDiameter);
    switch (job.Form) {
    case WorkForm::Ball:
        return ball;
    case WorkForm::BallOnShaft:
        return ball + " on a shaft of diameter " + number(job.ShaftDiameter);
    case WorkForm::EdgeRadius:
        return "a radius of " + number(job.EdgeRadius) + " on the edge";
    case WorkForm::Taper:
        return "a taper from diameter " + number(job.EndDiameter) + " to " +
               number(job.FarDiameter) + " over " + number(job.TaperLength);
    case WorkForm::Cove:
        return "a cove of radius " + number(job.CoveRadius) + " down to diameter " +
               number(job.CoveBottom) + " at " + number(job.CoveCentre);
    case WorkForm::Outline:
        break;
    }
    // A typed outline has no sizes to name, so its own text stands for it.
    return "the outline " + job.OutlineText;
}

// An arc that passes over its crest or through its lowest place within the span does not count as
// rising, and neither does a level line.
bool OutlineSpan::Rises() const {
    switch (Kind) {
    case SpanKind::ConvexArc:
        return X1 <= Cx;
    case SpanKind::ConcaveArc:
        return X0 >= Cx;
    case SpanKind::Line:
        break;
    }
    return Y1 > Y0;
}

bool OutlineSpan::SameCircle(const OutlineSpan& other) const {
    // The comparison is exact, which suits halves built from the same centre and radius, as the
    // ball's and the cove's are. Centres worked out separately from typed points can differ in the
    // last digits.
    return IsArc() && Kind == other.Kind && Cx == other.Cx && Cy == other.Cy &&
           Radius == other.Radius;
}

double OutlineSpan::At(double x) const {
    switch (Kind) {
    case SpanKind::ConvexArc:
    case SpanKind::ConcaveArc: {
        // An X outside the span is held to its nearer end, so the result is that end's height.
        const double dx = std::clamp(x, X0, X1) - Cx;
        const double height = std::sqrt(std::max(Radius * Radius - dx * dx, 0.0));
        return Kind == SpanKind::ConvexArc ? Cy + height : Cy - height;
    }
    case SpanKind::Line:
        break;
    }
    // A face has no length along the bed, so it would divide by 0 below; it answers with its
    // higher end, 10 for a face from 5 to 10.
    if (!(X1 > X0)) {
        return std::max(Y0, Y1);
    }
    const double t = (std::clamp(x, X0, X1) - X0) / (X1 - X0);
    return Y0 + t * (Y1 - Y0);
}

const OutlineSpan* Outline::At(double x) const {
    if (Spans.empty()) {
        return nullptr;
    }
    // Where two spans share an X, the one nearer the end of the bar is returned. The pointer
    // reaches into Spans and holds only until that vector changes.
    for (const OutlineSpan& span : Spans) {
        if (x >= span.X0 && x <= span.X1) {
            return &span;
        }
    }
    return x < Spans.front().X0 ? &Spans.front() : &Spans.back();
}

std::optional<std::string> FormProblem(const CutJob& job, char decimalSeparator) {
    switch (job.Form) {
    case WorkForm::BallOnShaft:
        return ShaftProblem(job, decimalSeparator);
    case WorkForm::EdgeRadius:
        return EdgeProblem(job, decimalSeparator);
    case WorkForm::Taper:
        return TaperProblem(job, decimalSeparator);
    case WorkForm::Cove:
        return CoveProblem(job, decimalSeparator);
    case WorkForm::Outline:
        return OutlineProblem(job, decimalSeparator);
    case WorkForm::Ball:
        // A plain ball is passed without a check, so OutlineOf always gives it spans.
        break;
    }
    return std::nullopt;
}

std::optional<std::string> NoTableLine(const CutJob& job, char decimalSeparator) {
    // The form comes first: with a problem there, OutlineOf would return no spans and the search
    // for a valley would find nothing.
    if (std::optional<std::string> problem = FormProblem(job, decimalSeparator)) {
        return problem;
    }
    const double corner = job.ValleyCornerRadius.value_or(job.CornerRadius);
    // Two corners of 0.4 need a tool 0.8 wide: a width of 0.8 passes here, while 0.6 goes on to
    // the search for a valley.
    if (!(corner > 0) || !std::isfinite(corner) || !(job.ToolWidth < 2 * corner)) {
        return std::nullopt;
    }
    // Only an outline that falls somewhere has a valley for the parting tool.
    const Outline outline = OutlineOf(job);
    // Spans that are only drawn are left out, so the far half of a ball without a neck does not
    // count, while the one leading down to a neck does.
    const bool falls =
        std::any_of(outline.Spans.begin(), outline.Spans.end(),
                    [](const OutlineSpan& span) { return span.Turned && span.Y1 < span.Y0; });
    if (!falls) {
        return std::nullopt;
    }
    return "No table: the Tool Width must be at least " +
           AtLeast(2 * corner, job.LengthPlaces, decimalSeparator) +
           ", twice the radius of the parting tool's corners.";
}

Outline OutlineOf(const CutJob& job) {
    Outline outline;
    outline.BarRadius = 0.5 * job.BarDiameter;
    // Only whether there is a problem matters here, not its words, so any separator will do. The
    // bar's radius is already set and is returned even without spans.
    if (FormProblem(job, '.')) {
        return outline;
    }
    switch (job.Form) {
    case WorkForm::Ball: {
        OutlineSpan pole;
        pole.Angle0 = Pi;
        AppendBall(outline, job, 0.5 * job.BallDiameter, pole);
        break;
    }
    case WorkForm::BallOnShaft: {
        const OutlineSpan meet = ShaftMeetsBall(job);
        outline.Spans.push_back(Cylinder(0, meet.X0, meet.Y0));
        AppendBall(outline, job, job.BallCentre, meet);
        break;
    }
    case WorkForm::EdgeRadius: {
        // A quarter round from the end face up to the bar's surface; the bar runs on beyond it.
        const double radius = job.EdgeRadius;
        const double barRadius = outline.BarRadius;
        // A bar of 20 with an edge radius of 3 gives an arc from (0, 7) to (3, 10) about (3, 7).
        OutlineSpan edge = Arc(radius, barRadius - radius, radius, Pi, 0.5 * Pi);
        edge.X0 = 0;
        edge.Y0 = barRadius - radius;
        edge.X1 = radius;
        edge.Y1 = barRadius;
        outline.Spans.push_back(edge);
        outline.Spans.push_back(Cylinder(radius, radius + barRadius, barRadius, false));
        break;
    }
    case WorkForm::Taper:
        outline.Spans.push_back(
            Line(0, 0.5 * job.EndDiameter, job.TaperLength, 0.5 * job.FarDiameter));
        EndTheWork(outline, job);
        break;
    case WorkForm::Cove: {
        const double bar = outline.BarRadius;
        const double radius = job.CoveRadius;
        const double centre = job.CoveCentre;
        const double bottom = 0.5 * job.CoveBottom;
        const double cy = bottom + radius;
        const double half = CoveHalfWidth(job);
        // The rim's height: the bar, or the centre's where the walls rise straight from it.
        const double rim = std::min(cy, bar);
        if (centre - half > 0) {
            outline.Spans.push_back(Cylinder(0, centre - half, bar));
        }
        if (rim < bar) {
            outline.Spans.push_back(Line(centre - half, bar, centre - half, rim));
        }
        // The cove is split at its lowest place so that one span only falls and the next only
        // rises, as Rises needs to tell them apart.
        outline.Spans.push_back(ArcBetween(SpanKind::ConcaveArc, centre - half, rim, centre, bottom,
                                           centre, cy, radius));
        outline.Spans.push_back(ArcBetween(SpanKind::ConcaveArc, centre, bottom, centre + half, rim,
                                           centre, cy, radius));
        if (rim < bar) {
            outline.Spans.push_back(Line(centre + half, rim, centre + half, bar));
        }
        EndTheWork(outline, job);
        break;
    }
    case WorkForm::Outline: {
        const std::vector<OutlinePointInput>& points = job.OutlinePoints;
        // Each span joins a point to the next, so there is one fewer than there are points. Adding
        // 1 to the index avoids taking 1 from an unsigned size, which would wrap round for an
        // empty list.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            outline.Spans.push_back(SpanBetween(points[i], points[i + 1]));
        }
        EndTheWork(outline, job);
        break;
    }
    }
    return outline;
}

} // namespace globturn
