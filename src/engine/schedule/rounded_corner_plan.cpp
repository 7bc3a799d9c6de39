#include "rounded_corner_plan.h"

#include "leftover.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace globturn {
namespace {

// The point of the ball at an angle θ from the axis, seen from the centre: x = R(1 − cos θ),
// written with the half angle so that nothing cancels near the pole.
Contact ContactAt(double angle, double ballRadius) {
    const double half = std::sin(0.5 * angle);
    return {2 * ballRadius * half * half, ballRadius * std::sin(angle)};
}

// The root of a rising function between `low` (below 0) and `high` (above 0), by regula falsi
// with the Illinois correction: a few evaluations for the smooth functions here, and never more
// than a fixed number. Gives the low side's last point, where the function is still at most 0.
template <typename Function>
double RisingRoot(Function function, double low, double high, double atLow, double atHigh,
                  double tolerance) {
    int side = 0;
    for (int i = 0; i < 200 && high - low > 4 * std::numeric_limits<double>::epsilon() * high;
         ++i) {
        double x = (low * atHigh - high * atLow) / (atHigh - atLow);
        if (!(x > low && x < high)) {
            x = 0.5 * (low + high);
        }
        const double value = function(x);
        if (std::fabs(value) <= tolerance) {
            return x;
        }
        if (value < 0) {
            low = x;
            atLow = value;
            if (side < 0) {
                atHigh *= 0.5;
            }
            side = -1;
        } else {
            high = x;
            atHigh = value;
            if (side > 0) {
                atLow *= 0.5;
            }
            side = 1;
        }
    }
    return low;
}

// How close to the asked leftover a step is placed: far below the last printed place.
double LeftoverTolerance(double leftover) {
    return 1e-13 * leftover;
}

// The angle of the cut after the one at `from` whose step leaves `leftover`; nothing when even a
// step to the end leaves no more. `hint`, the step before this one (0 for none), gives the root
// find its first guesses: neighbouring steps differ little, and a step's leftover grows about as
// its square, so two or three evaluations close the bracket that the whole way to the end opens.
std::optional<double> StepFrom(double from, double leftover, double endAngle,
                               const ToolGeometry& tool, double hint) {
    const Contact start = ContactAt(from, tool.BallRadius);
    const double toEnd = Leftover(start, ContactAt(endAngle, tool.BallRadius), tool) - leftover;
    if (!(toEnd > 0)) {
        return std::nullopt;
    }
    const auto excess = [&](double angle) {
        return Leftover(start, ContactAt(angle, tool.BallRadius), tool) - leftover;
    };
    const double tolerance = LeftoverTolerance(leftover);
    double low = from;
    double high = endAngle;
    double atLow = -leftover;
    double atHigh = toEnd;
    if (hint > 0) {
        // The step before; then that step scaled as the leftover's square root; then a Newton
        // step on that square law, overshot twice, to stand on the root's other side.
        double step = hint;
        for (int guess = 0; guess < 3; ++guess) {
            const double angle = from + step;
            if (!(angle > low && angle < high)) {
                break;
            }
            const double value = excess(angle);
            if (std::fabs(value) <= tolerance) {
                return angle;
            }
            if (value < 0) {
                low = angle;
                atLow = value;
            } else {
                high = angle;
                atHigh = value;
            }
            const double left = value + leftover;
            if (!(left > 0)) {
                break;
            }
            const double scaled = step * std::sqrt(leftover / left);
            step = guess == 0 ? scaled : step + 2 * (scaled - step);
        }
    }
    return RisingRoot(excess, low, high, atLow, atHigh, tolerance);
}

// The angle of the cut before the one at `to`, towards the pole, whose step to it leaves
// `leftover`; nothing when even a step from the pole leaves no more.
std::optional<double> StepDownTo(double to, double leftover, const ToolGeometry& tool) {
    const Contact end = ContactAt(to, tool.BallRadius);
    const auto shortfall = [&](double angle) {
        return leftover - Leftover(ContactAt(angle, tool.BallRadius), end, tool);
    };
    const double fromPole = shortfall(0);
    if (!(fromPole < 0)) {
        return std::nullopt;
    }
    return RisingRoot(shortfall, 0, to, fromPole, leftover, LeftoverTolerance(leftover));
}

// For N cuts each leaving `leftover` from `startAngle`: what the N-th step, to the end, leaves
// beyond it. Falls with the leftover; where the steps reach the end early, the steps still to go
// count against it, so that it keeps falling.
double LastStepExcess(double leftover, std::int32_t cuts, double startAngle, double endAngle,
                      const ToolGeometry& tool) {
    const Contact end = ContactAt(endAngle, tool.BallRadius);
    double angle = startAngle;
    double step = 0;
    for (std::int32_t cut = 1; cut < cuts; ++cut) {
        const std::optional<double> next = StepFrom(angle, leftover, endAngle, tool, step);
        if (!next) {
            return Leftover(ContactAt(angle, tool.BallRadius), end, tool) -
                   leftover * (cuts - cut + 1);
        }
        step = *next - angle;
        angle = *next;
    }
    return Leftover(ContactAt(angle, tool.BallRadius), end, tool) - leftover;
}

// A first guess at the one leftover of N steps: a step's leftover grows about as its square, so
// N steps of leftover E take about Σ √(E / Lₖ) equal angles, where Lₖ is what an equal angle step
// leaves at the k-th place. Sampled at most at 64 places along the way.
double GuessLeftover(std::int32_t cuts, double startAngle, double endAngle,
                     const ToolGeometry& tool) {
    const std::int32_t samples = std::min<std::int32_t>(cuts, 64);
    const double angle = (endAngle - startAngle) / cuts;
    double sum = 0;
    for (std::int32_t k = 0; k < samples; ++k) {
        const double from = startAngle + (endAngle - startAngle - angle) * (k + 0.5) / samples;
        const double left = Leftover(ContactAt(from, tool.BallRadius),
                                     ContactAt(from + angle, tool.BallRadius), tool);
        sum += 1 / std::sqrt(left);
    }
    const double mean = sum / samples;
    return 1 / (mean * mean);
}

} // namespace

namespace {

// The start's angle from the axis, seen from the ball's centre: 0 at the pole.
double AngleOf(const Contact& start, double ballRadius) {
    return start.R > 0 ? std::atan2(start.R, ballRadius - start.X) : 0;
}

} // namespace

RoundedCornerPlan::RoundedCornerPlan(EqualLeftoverPlan::Step step, double leftover,
                                     std::int32_t cuts, const ToolGeometry& tool,
                                     const Contact& start)
    : step_(step), leftover_(leftover), cuts_(cuts), tool_(tool), start_(start),
      startAngle_(AngleOf(start, tool.BallRadius)), angle_(startAngle_), below_(startAngle_) {}

void RoundedCornerPlan::Prepare() {
    const double ballRadius = tool_.BallRadius;
    end_ = PlanEndOf(ballRadius, tool_.BarRadius);
    endAngle_ = tool_.BarRadius >= ballRadius ? 0.5 * std::numbers::pi
                                              : std::asin(tool_.BarRadius / ballRadius);
    if (step_ == EqualLeftoverPlan::Step::Leftover || cuts_ <= 1) {
        return;
    }
    // The one leftover all N steps leave: the last step's excess falls from the whole ball's
    // leftover in one step (at a leftover of 0) to below 0 (at that leftover itself).
    const double whole =
        Leftover(ContactAt(startAngle_, ballRadius), ContactAt(endAngle_, ballRadius), tool_);
    const auto shortfall = [&](double leftover) {
        return -LastStepExcess(leftover, cuts_, startAngle_, endAngle_, tool_);
    };
    const double tolerance = LeftoverTolerance(whole / cuts_);
    // Each evaluation places every cut, so the bracket is first closed about a guess. What the
    // steps fell short by corrects it: with the square law, N steps of the new leftover span what
    // the old one's steps did. The correction is overshot a little to catch the root, and that
    // margin grows while it has not.
    double low = 0;
    double high = whole;
    double atLow = -whole;
    double atHigh = whole * (cuts_ - 1);
    double guess = GuessLeftover(cuts_, startAngle_, endAngle_, tool_);
    double margin = 1e-3;
    for (int i = 0; i < 40 && guess > low && guess < high; ++i) {
        const double value = shortfall(guess);
        if (std::fabs(value) <= tolerance) {
            leftover_ = guess;
            return;
        }
        if (value < 0) {
            low = guess;
            atLow = value;
        } else {
            high = guess;
            atHigh = value;
        }
        if (low > 0 && high < whole) {
            break;
        }
        // The plan fell short by its last step's leftover beyond the others', or, where the
        // steps reached the end early, by the steps still to go and the leftover of the one that
        // reached it.
        const double steps = std::max(1.0, std::ceil(value / guess));
        const double last = guess * steps - value;
        double next = value < 0 ? guess * 1.1 : guess / 1.1;
        if (last >= 0) {
            const double reach = (cuts_ - steps + std::sqrt(last / guess)) / cuts_;
            const double corrected =
                guess * reach * reach * (value < 0 ? 1 + margin : 1 / (1 + margin));
            if (corrected > low && corrected < high) {
                next = corrected;
            }
        }
        guess = next;
        margin *= 4;
    }
    leftover_ = RisingRoot(shortfall, low, high, atLow, atHigh, tolerance);
}

std::optional<PlannedCut> RoundedCornerPlan::Next() {
    if (ended_) {
        return std::nullopt;
    }
    if (next_ == 0) {
        ++next_;
        if (!(tool_.BallRadius >= 0)) {
            ended_ = true; // as equal steps: the pole lies past the radius
            return std::nullopt;
        }
        return PlannedCut{start_.X, std::nullopt, start_.R, CutHalf::First, std::nullopt};
    }
    if (next_ == 1) {
        Prepare();
        const bool noStep = step_ == EqualLeftoverPlan::Step::Leftover && !(leftover_ > 0);
        if (end_.RadiusSquared <= 0 || noStep || !(tool_.BallRadius > 0)) {
            ended_ = true; // a ball of no size or no bar: the pole was all
            return std::nullopt;
        }
    }
    std::optional<double> angle;
    if (step_ == EqualLeftoverPlan::Step::Leftover || next_ < cuts_) {
        angle = StepFrom(angle_, leftover_, endAngle_, tool_, lastStep_);
    }
    ++next_;
    if (!angle) {
        ended_ = true;
        return PlannedCut{end_.X, std::nullopt, std::min(tool_.BallRadius, tool_.BarRadius),
                          CutHalf::First, std::nullopt};
    }
    lastStep_ = *angle - angle_;
    angle_ = *angle;
    const Contact contact = ContactAt(angle_, tool_.BallRadius);
    return PlannedCut{contact.X, std::nullopt, contact.R, CutHalf::First, std::nullopt};
}

std::optional<Contact> RoundedCornerPlan::NextBelowStart() {
    if (!(leftover_ > 0) || !(below_ > 0)) {
        return std::nullopt;
    }
    const std::optional<double> angle = StepDownTo(below_, leftover_, tool_);
    if (!angle || !(*angle < below_)) {
        below_ = 0;
        return std::nullopt;
    }
    below_ = *angle;
    return ContactAt(below_, tool_.BallRadius);
}

} // namespace globturn
