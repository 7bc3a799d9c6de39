#include "profile.h"

#include "neck.h"
#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace globturn {
namespace {

constexpr double Pi = std::numbers::pi;

ProfileSegment Cylinder(double from, double to, double radius, bool turned = true) {
    ProfileSegment cylinder;
    cylinder.Kind = SegmentKind::Cylinder;
    cylinder.X0 = from;
    cylinder.Y0 = radius;
    cylinder.X1 = to;
    cylinder.Y1 = radius;
    cylinder.Radius = radius;
    cylinder.Turned = turned;
    return cylinder;
}

ProfileSegment Arc(double cx, double cy, double radius, double angle0, double angle1) {
    ProfileSegment arc;
    arc.Kind = SegmentKind::ConvexArc;
    arc.Cx = cx;
    arc.Cy = cy;
    arc.Radius = radius;
    arc.Angle0 = angle0;
    arc.Angle1 = angle1;
    return arc;
}

// The ball about (centre, 0) from its point at `start` (its pole, or where a shaft meets it) to
// the equator, then on towards the chuck: down to the neck, which runs on towards the chuck, or
// to the far end, which the table leaves to the parting.
void AppendBall(Profile& profile, const CutJob& job, double centre, const ProfileSegment& start) {
    const double radius = 0.5 * job.BallDiameter;
    ProfileSegment rising = Arc(centre, 0, radius, start.Angle0, 0.5 * Pi);
    rising.X0 = start.X0;
    rising.Y0 = start.Y0;
    rising.X1 = centre;
    rising.Y1 = radius;
    profile.Segments.push_back(rising);

    const std::optional<double> neck = NeckRadius(job);
    ProfileSegment falling = Arc(centre, 0, radius, 0.5 * Pi, 0);
    falling.X0 = centre;
    falling.Y0 = radius;
    if (!neck) {
        falling.X1 = centre + radius;
        falling.Y1 = 0;
        falling.Turned = false;
        profile.Segments.push_back(falling);
        return;
    }
    // The ball meets the neck where it comes down to the neck's radius; the neck runs on as long
    // as the tool that cuts it is wide, at least.
    const double along = std::sqrt(radius * radius - *neck * *neck);
    falling.Angle1 = std::atan2(*neck, along);
    falling.X1 = centre + along;
    falling.Y1 = *neck;
    profile.Segments.push_back(falling);
    profile.Segments.push_back(
        Cylinder(falling.X1, falling.X1 + std::max(job.ToolWidth, 0.5 * radius), *neck));
}

// Where the shaft meets the ball: the ball's point at the shaft's radius on the side towards the
// end of the bar.
ProfileSegment ShaftMeetsBall(const CutJob& job) {
    const double radius = 0.5 * job.BallDiameter;
    const double shaft = 0.5 * job.ShaftDiameter;
    const double along = std::sqrt(radius * radius - shaft * shaft);
    ProfileSegment meet;
    meet.X0 = job.BallCentre - along;
    meet.Y0 = shaft;
    meet.Angle0 = std::atan2(shaft, -along);
    return meet;
}

std::string Value(double value, char separator) {
    return FloatToStrF(value, FloatFormat::General, 15, 4, separator);
}

// The least the value may be, rounded up to the job's places so that the figure given is enough.
std::string AtLeast(double value, int places, char separator) {
    const double scale = std::pow(10.0, places);
    return FloatToStrF(std::ceil(value * scale) / scale, FloatFormat::Fixed, 15, places, separator);
}

std::optional<std::string> ShaftProblem(const CutJob& job, char separator) {
    const double ball = job.BallDiameter;
    const double shaft = job.ShaftDiameter;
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
    const double nearest = std::sqrt(radius * radius - shaftRadius * shaftRadius);
    if (!std::isfinite(nearest)) {
        return std::nullopt; // the schedule reports the overflow
    }
    if (job.BallCentre < nearest) {
        return "No table: the Ball Centre must be at least " +
               AtLeast(nearest, job.LengthPlaces, separator) +
               " from the end of the bar, for the shaft to meet the ball.";
    }
    return std::nullopt;
}

std::optional<std::string> EdgeProblem(const CutJob& job, char separator) {
    if (!(job.EdgeRadius > 0)) {
        return "No table: the Edge Radius must be above 0.";
    }
    const double barRadius = 0.5 * job.BarDiameter;
    if (job.EdgeRadius > barRadius) {
        return "No table: the Edge Radius must be no more than the bar's radius, " +
               Value(barRadius, separator) + ".";
    }
    return std::nullopt;
}

} // namespace

bool ProfileSegment::SameCircle(const ProfileSegment& other) const {
    return Kind == SegmentKind::ConvexArc && other.Kind == SegmentKind::ConvexArc &&
           Cx == other.Cx && Cy == other.Cy && Radius == other.Radius;
}

const ProfileSegment* Profile::At(double x) const {
    if (Segments.empty()) {
        return nullptr;
    }
    for (const ProfileSegment& segment : Segments) {
        if (x >= segment.X0 && x <= segment.X1) {
            return &segment;
        }
    }
    return x < Segments.front().X0 ? &Segments.front() : &Segments.back();
}

std::optional<std::string> FormProblem(const CutJob& job, char decimalSeparator) {
    switch (job.Form) {
    case WorkForm::BallOnShaft:
        return ShaftProblem(job, decimalSeparator);
    case WorkForm::EdgeRadius:
        return EdgeProblem(job, decimalSeparator);
    case WorkForm::Ball:
        break;
    }
    return std::nullopt;
}

Profile ProfileOf(const CutJob& job) {
    Profile profile;
    profile.BarRadius = 0.5 * job.BarDiameter;
    if (FormProblem(job, '.')) {
        return profile;
    }
    switch (job.Form) {
    case WorkForm::Ball: {
        ProfileSegment pole;
        pole.Angle0 = Pi;
        AppendBall(profile, job, 0.5 * job.BallDiameter, pole);
        break;
    }
    case WorkForm::BallOnShaft: {
        const ProfileSegment meet = ShaftMeetsBall(job);
        profile.Segments.push_back(Cylinder(0, meet.X0, meet.Y0));
        AppendBall(profile, job, job.BallCentre, meet);
        break;
    }
    case WorkForm::EdgeRadius: {
        // A quarter round from the end face up to the bar's surface; the bar runs on beyond it.
        const double radius = job.EdgeRadius;
        const double barRadius = profile.BarRadius;
        ProfileSegment edge = Arc(radius, barRadius - radius, radius, Pi, 0.5 * Pi);
        edge.X0 = 0;
        edge.Y0 = barRadius - radius;
        edge.X1 = radius;
        edge.Y1 = barRadius;
        profile.Segments.push_back(edge);
        profile.Segments.push_back(Cylinder(radius, radius + barRadius, barRadius, false));
        break;
    }
    }
    return profile;
}

} // namespace globturn
