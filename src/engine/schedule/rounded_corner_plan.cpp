#include "rounded_corner_plan.h"

#include "arithmetic_faults.h"
#include "leftover.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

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

// How close to the asked leftover a step is placed: far below the last printed place, or, where
// that is closer than the leftover's own rounding can tell (a leftover small beside the lengths
// it is worked out from), within that rounding. `scale` is those lengths (RoundingScale).
double LeftoverTolerance(double leftover, double scale) {
    return std::max(1e-13 * leftover, std::numeric_limits<double>::epsilon() * scale);
}

// The lengths a leftover from `contact` is worked out from, whose last places round it: the
// contact's distance from the pole and the corner's radius along the bed, and its height, whose
// square stands beside the ball's radius times that distance.
double RoundingScale(const Contact& contact, const ToolGeometry& tool) {
    return contact.X + tool.CornerRadius + contact.R * contact.R / tool.BallRadius;
}

// The angle of the cut after the one at `from` whose step leaves `leftover`; nothing when even a
// step to the end leaves no more. The hint gives the first guess, and each guess's leftover the
// next one on the power law through the last two: a few evaluations bring a guess within the
// tolerance. Where they stray, a root find on the bracket they closed (from `from` to the end at
// most). The hint learns the step placed.
std::optional<double> StepFrom(double from, double leftover, double endAngle,
                               const ToolGeometry& tool, StepHint& hint) {
    const Contact start = ContactAt(from, tool.BallRadius);
    const auto excess = [&](double angle) {
        return Leftover(start, ContactAt(angle, tool.BallRadius), tool) - leftover;
    };
    const double tolerance = LeftoverTolerance(leftover, RoundingScale(start, tool));
    double low = from;
    double atLow = -leftover;
    double high = endAngle;
    std::optional<double> atHigh; // the step to the end is tried only where it may be in reach
    const auto endInReach = [&] {
        if (high == endAngle && !atHigh) {
            atHigh = excess(endAngle);
        }
        return high == endAngle && !(*atHigh > 0);
    };
    // A step that leaves the leftover short of the end shows that the end is out of one step's
    // reach, unless it stands next to the end, where the two differ by the tolerance alone.
    const auto placed = [&](double angle) -> std::optional<double> {
        const double step = angle - from;
        if (endAngle - angle < step && endInReach()) {
            return std::nullopt;
        }
        hint.Step = step;
        return angle;
    };
    if (hint.Step > 0) {
        double step = hint.Step;
        double before = 0; // the guess before, and its step's leftover
        double leftBefore = 0;
        for (int guess = 0; guess < 6; ++guess) {
            const double angle = from + step;
            if (!(angle > low && angle < high)) {
                break;
            }
            const double value = excess(angle);
            if (std::fabs(value) <= tolerance) {
                return placed(angle);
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
            if (before > 0 && leftBefore > 0 && left != leftBefore && step != before) {
                const double learnt = std::log(left / leftBefore) / std::log(step / before);
                if (learnt > 0.5 && learnt < 4) {
                    hint.Power = learnt;
                }
            }
            before = step;
            leftBefore = left;
            step = step * std::pow(leftover / left, 1 / hint.Power);
        }
    }
    if (endInReach()) {
        return std::nullopt;
    }
    return placed(RisingRoot(excess, low, high, atLow, *atHigh, tolerance));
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
    return RisingRoot(shortfall, 0, to, fromPole, leftover,
                      LeftoverTolerance(leftover, RoundingScale(end, tool)));
}

// The number-of-cuts plan at a trial leftover: cuts 1 to N − 1, each where its step from the one
// before leaves `leftover`, their angles into `angles` (fewer where a step reaches the end early).
// Gives what the N-th step, to the end, leaves beyond the leftover: it falls with the leftover;
// where the steps reach the end early, the steps still to go count against it, so that it keeps
// falling.
double PlaceCuts(double leftover, std::int32_t cuts, double startAngle, double endAngle,
                 const ToolGeometry& tool, std::vector<double>& angles) {
    const Contact end = ContactAt(endAngle, tool.BallRadius);
    angles.clear();
    double angle = startAngle;
    StepHint hint;
    double stepBefore = 0; // the step before the last one placed
    for (std::int32_t cut = 1; cut < cuts; ++cut) {
        // Neighbouring steps change smoothly: the next one as much again as the last one did,
        // which mostly places it at the first guess.
        const double lastStep = hint.Step;
        if (stepBefore > 0) {
            hint.Step = std::max(2 * lastStep - stepBefore, 0.5 * lastStep);
        }
        const std::optional<double> next = StepFrom(angle, leftover, endAngle, tool, hint);
        if (!next) {
            return Leftover(ContactAt(angle, tool.BallRadius), end, tool) -
                   leftover * (cuts - cut + 1);
        }
        stepBefore = lastStep;
        angle = *next;
        angles.push_back(angle);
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
    if (step_ == EqualLeftoverPlan::Step::Leftover || cuts_ <= 1 || end_.RadiusSquared <= 0 ||
        !(ballRadius > 0)) {
        return;
    }
    // The cut at the start and N more: a table past the capacity is refused before its search.
    if (cuts_ >= MaxCuts) {
        throw CutError(CapacityMessage(CutPlanKind::NumberOfCuts));
    }
    // The one leftover all N steps leave: the last step's excess falls from the whole ball's
    // leftover in one step (at a leftover of 0) to below 0 (at that leftover itself).
    const double whole =
        Leftover(ContactAt(startAngle_, ballRadius), ContactAt(endAngle_, ballRadius), tool_);
    // The last step's leftover holds the rounding of every step before it.
    const double tolerance =
        4 * std::sqrt(cuts_) *
        LeftoverTolerance(whole / cuts_, RoundingScale(ContactAt(endAngle_, ballRadius), tool_));
    // Each evaluation places every cut; the cuts of the last one are the plan's. From a guess
    // corrected once, a secant through the last two evaluations.
    double placedAt = 0; // the leftover of the cuts placed last
    const auto shortfall = [&](double leftover) {
        placedAt = leftover;
        return -PlaceCuts(leftover, cuts_, startAngle_, endAngle_, tool_, angles_);
    };
    double low = 0;
    double high = whole;
    double atLow = -whole;
    double atHigh = whole * (cuts_ - 1);
    double guess = GuessLeftover(cuts_, startAngle_, endAngle_, tool_);
    std::optional<std::pair<double, double>> before; // the guess before and its shortfall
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
        double next = value < 0 ? guess * 1.1 : guess / 1.1;
        if (before && before->second != value) {
            // The secant through the last two.
            next = guess - value * (guess - before->first) / (value - before->second);
        } else {
            // What the steps fell short by corrects the first guess: with the square law, N
            // steps of the new leftover span what the old one's steps did. They fell short by the
            // last step's leftover beyond the others', or, where the steps reached the end early,
            // by the steps still to go and the leftover of the one that reached it.
            const double steps = std::max(1.0, std::ceil(value / guess));
            const double last = guess * steps - value;
            if (last >= 0) {
                const double reach = (cuts_ - steps + std::sqrt(last / guess)) / cuts_;
                next = guess * reach * reach;
            }
        }
        if (!(next > low && next < high) && low > 0 && high < whole) {
            next = low - atLow * (high - low) / (atHigh - atLow);
        }
        // The leftover known to its last places: what is left of the shortfall is the rounding
        // of the steps.
        if (std::fabs(next - guess) <= 8 * std::numeric_limits<double>::epsilon() * guess) {
            leftover_ = guess;
            return;
        }
        before.emplace(guess, value);
        guess = next;
    }
    leftover_ = RisingRoot(shortfall, low, high, atLow, atHigh, tolerance);
    if (placedAt != leftover_) {
        shortfall(leftover_); // the root find ended on its low side, placed before
    }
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
    // The number-of-cuts plan's cuts were placed in its search; until they run out early, or the
    // last is reached, a cut stands at each.
    std::optional<double> angle;
    if (step_ == EqualLeftoverPlan::Step::Leftover) {
        angle = StepFrom(angle_, leftover_, endAngle_, tool_, hint_);
    } else if (next_ < cuts_ && static_cast<std::size_t>(next_) <= angles_.size()) {
        angle = angles_[static_cast<std::size_t>(next_ - 1)];
    }
    ++next_;
    if (!angle) {
        ended_ = true;
        return PlannedCut{end_.X, std::nullopt, std::min(tool_.BallRadius, tool_.BarRadius),
                          CutHalf::First, std::nullopt};
    }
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
