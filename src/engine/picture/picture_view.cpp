/*
 * Fits a picture given in the job's coordinates to a frame on a device and thins it to what the
 * device can show. FitPicture works out the scale and origin of a PictureView; MergeForDevice and
 * NearestCut both depend on it, so the view must be fitted first. Merger turns device lengths into
 * model lengths by dividing by the scale, then writes fewer shapes and points into a second
 * picture. NearestCut leads back from a device point to a row, measuring in device pixels. Layout
 * sizes are multiplied by the unit wherever they meet device pixels.
 */
#include "picture_view.h"

#include "picture_style.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace globturn {
namespace {

using Layout = PictureLayout;

double ModelWidth(const ProfilePicture& picture) {
    return picture.High.X - picture.Low.X;
}

double ModelHeight(const ProfilePicture& picture) {
    return picture.High.Y - picture.Low.Y;
}

// The room the drawing has inside the margins.
double RoomWidth(double width, double unit) {
    // Never below 1, so that a frame narrower than its margins still gives a scale above 0.
    return std::max(1.0, width - unit * (Layout::MarginLeft + Layout::MarginRight));
}

// MarginTop already holds the first caption line; only a second one adds CaptionLine.
double TopMargin(double width, double unit) {
    return unit * (Layout::MarginTop + (CaptionLinesFor(width, unit) - 1) * Layout::CaptionLine);
}

double RoomHeight(double width, double height, double unit) {
    return std::max(1.0, height - TopMargin(width, unit) - unit * Layout::MarginBottom);
}

double Distance(PicturePoint a, PicturePoint b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

double SegmentDistance(PicturePoint p, PicturePoint a, PicturePoint b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = dx * dx + dy * dy;
    // t is the foot of the perpendicular from p as a share of the way from a to b. Where a and b
    // coincide it is 0, which avoids dividing by 0 and gives the distance to a.
    double t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0;
    // Beyond either end the nearest point is that end: from (0, 0) to (10, 0), a p at (13, 4)
    // gives t = 1.3, clamped to 1, and a distance of 5.
    t = std::clamp(t, 0.0, 1.0);
    return Distance(p, {a.X + t * dx, a.Y + t * dy});
}

// Joins the shapes of each run of cuts: consecutive shapes of one role and kind whose cuts follow
// one another. Within a run, the shapes whose first points lie within one device pixel of the
// group's first (the contacts move steadily along the work, so a binary search finds the group's
// end) stand for a group by its ends alone.
class Merger {
public:
    // Keeps references to all but the pixel, so they must outlive the Merger. The two pictures
    // must be different ones: points are read from the first while the second's vector grows.
    Merger(const ProfilePicture& in, const PictureView& view, double pixel, ProfilePicture& out)
        : in_(in), view_(view), pixel_(pixel), out_(out) {}

    void Run() {
        const std::size_t count = in_.Shapes.size();
        std::size_t i = 0;
        while (i < count) {
            const PictureShape& shape = in_.Shapes[i];
            // RunEnd lies at least one past i, so the loop always moves on.
            const std::size_t end = RunEnd(i);
            if (end - i < 2) {
                // A shape with nothing to join keeps its own cut number and is only simplified.
                Copy(shape);
            } else if (shape.Kind == ShapeKind::Dot) {
                JoinDots(i, end);
            } else {
                JoinBands(i, end);
            }
            i = end;
        }
    }

private:
    // Whether b goes on from a: one role and kind, the next cut, and a band or a line starting
    // where a's outer side ends, a band's inner sides meeting across the bed at that place too,
    // so that the joined shape's sides close up at every join.
    bool Joins(const PictureShape& a, const PictureShape& b) const {
        // An area without a marked outer side has no sides to chain, so it is never joined.
        const bool chained = a.Kind == ShapeKind::Dot || a.Kind == ShapeKind::Line ||
                             (a.Kind == ShapeKind::Area && a.OuterCount > 0);
        // A cut below 0 marks a shape that belongs to no single row.
        if (!chained || a.Cut < 0 || b.Role != a.Role || b.Kind != a.Kind ||
            (b.OuterCount > 0) != (a.OuterCount > 0) || b.Cut != a.Cut + 1) {
            return false;
        }
        if (a.Kind == ShapeKind::Dot) {
            return true;
        }
        const auto pa = in_.PointsOf(a);
        const auto pb = in_.PointsOf(b);
        if (pa.empty() || pb.empty()) {
            return false;
        }
        const std::size_t outer = a.Kind == ShapeKind::Area ? a.OuterCount : pa.size();
        // The comparison is exact: the smallest gap between two shapes ends the run.
        if (!(pa[outer - 1] == pb.front())) {
            return false;
        }
        if (a.Kind != ShapeKind::Area) {
            return true;
        }
        // An inner side runs back, so a's begins at a's outer end and b's finishes at b's start.
        // Only X is compared; the inner sides may meet at different heights.
        const double x = pb.front().X;
        return outer < pa.size() && b.OuterCount < pb.size() && pa[outer].X == x &&
               pb.back().X == x;
    }

    // Compares neighbours only and returns one past the last shape of the run, so the result is
    // first + 1 when nothing follows on.
    std::size_t RunEnd(std::size_t first) const {
        std::size_t last = first;
        while (last + 1 < in_.Shapes.size() && Joins(in_.Shapes[last], in_.Shapes[last + 1])) {
            ++last;
        }
        return last + 1;
    }

    // Reads the point without looking at the shape's count, so the shape must have one.
    PicturePoint FirstPoint(std::size_t shape) const { return in_.Points[in_.Shapes[shape].First]; }

    // The end of the group that starts at `first`: the shapes whose first points lie within
    // `reach` (in the model) of its first point.
    std::size_t GroupEnd(std::size_t first, std::size_t end, double reach) const {
        const PicturePoint start = FirstPoint(first);
        // The first shape is in its group without a test, so a group is never empty. With first
        // points at X 0, 0.4, 0.8 and 1.2 and a reach of 1, the search tries 0.8, then 1.2, and
        // returns 3.
        std::size_t low = first + 1;
        std::size_t high = end;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const PicturePoint p = FirstPoint(middle);
            if (std::fabs(p.X - start.X) < reach && std::fabs(p.Y - start.Y) < reach) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

    void Copy(const PictureShape& shape) {
        PictureShape copy = shape;
        copy.First = Mark();
        const auto points = in_.PointsOf(shape);
        if (shape.Kind == ShapeKind::Area || shape.Kind == ShapeKind::Line) {
            // The sides are simplified apart, because each then keeps its two end points and the
            // band its corners. The outer count is taken anew, as points may have gone.
            if (shape.OuterCount > 0) {
                Simplify(points.subspan(0, shape.OuterCount));
                const std::uint32_t outer = Mark() - copy.First;
                Simplify(points.subspan(shape.OuterCount));
                copy.OuterCount = outer;
            } else {
                Simplify(points);
            }
        } else {
            // Dots and arrows are nothing but their few defining points, so none may be dropped.
            out_.Points.insert(out_.Points.end(), points.begin(), points.end());
        }
        copy.Count = Mark() - copy.First;
        out_.Shapes.push_back(copy);
    }

    void JoinDots(std::size_t first, std::size_t end) {
        const double reach = Layout::DotSpacing * view_.Unit / view_.Scale;
        std::optional<PicturePoint> last;
        for (std::size_t i = first; i < end; i = GroupEnd(i, end, reach)) {
            const PicturePoint p = FirstPoint(i);
            if (last && std::fabs(p.X - last->X) < reach && std::fabs(p.Y - last->Y) < reach) {
                continue;
            }
            last = p;
            // The dot shown for a group keeps the cut number of the group's first contact.
            PictureShape dot = in_.Shapes[i];
            dot.First = Mark();
            out_.Points.push_back(p);
            out_.Shapes.push_back(dot);
        }
    }

    // One band (or line) for the run: the groups' outer sides forwards, their inner sides back.
    void JoinBands(std::size_t first, std::size_t end) {
        // One device pixel in model units: at a scale of 4 and a pixel of 1 this is 0.25.
        const double reach = pixel_ / view_.Scale;
        const bool band = in_.Shapes[first].OuterCount > 0;
        outer_.clear();
        inner_.clear();
        for (std::size_t i = first; i < end;) {
            std::size_t next = GroupEnd(i, end, reach);
            // A shape that runs on far from where the group begins (a step across a valley)
            // stands for more than its ends: it ends the group and is drawn whole.
            const PicturePoint start = FirstPoint(i);
            for (std::size_t k = i; k < next; ++k) {
                const PictureShape& shape = in_.Shapes[k];
                const PicturePoint far =
                    in_.PointsOf(shape)[(band ? shape.OuterCount : shape.Count) - 1];
                if (std::fabs(far.X - start.X) >= reach || std::fabs(far.Y - start.Y) >= reach) {
                    // The group stops before shape k, which then starts the next one: with i = 3
                    // and k = 5, shapes 3 and 4 form the group. When k is i itself the group is
                    // that shape alone, and i + 1 keeps the loop moving.
                    next = std::max(k, i + 1);
                    break;
                }
            }
            const PictureShape& a = in_.Shapes[i];
            const PictureShape& b = in_.Shapes[next - 1];
            const auto pa = in_.PointsOf(a);
            const auto pb = in_.PointsOf(b);
            const std::size_t innerFrom = inner_.size();
            if (next - i == 1) {
                // A line is all outer side, so nothing of it goes to the inner points.
                const std::size_t split = band ? a.OuterCount : pa.size();
                outer_.insert(outer_.end(), pa.begin(), pa.begin() + split);
                inner_.insert(inner_.end(), pa.begin() + split, pa.end());
            } else {
                const std::size_t splitB = band ? b.OuterCount : pb.size();
                // The first shape's start and the last shape's outer end stand for the whole
                // group.
                outer_.push_back(pa.front());
                outer_.push_back(pb[splitB - 1]);
                if (band) {
                    // Inner points are stored running back, from the last shape's to the first's,
                    // the way a single shape's inner side already runs.
                    inner_.push_back(pb[splitB]);
                    inner_.push_back(pa.back());
                }
            }
            // Remembers which inner points belong to this group, so that the groups can be
            // reversed without reversing the points within them.
            groups_.push_back({innerFrom, inner_.size()});
            i = next;
        }
        PictureShape joined = in_.Shapes[first];
        // The joined shape stands for many cuts, so it names none; NearestCut passes over it.
        joined.Cut = -1;
        joined.First = Mark();
        Simplify(outer_);
        // Counted after simplifying, since the marked outer side must match the points really
        // kept.
        joined.OuterCount = band ? Mark() - joined.First : 0;
        // The inner sides in reverse order of their groups, each as it runs.
        reversed_.clear();
        // Outer sides of groups A, B, C are followed by the inner sides of C, B, A, which closes
        // the outline without crossing itself between groups.
        for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
            reversed_.insert(reversed_.end(),
                             inner_.begin() + static_cast<std::ptrdiff_t>(group->first),
                             inner_.begin() + static_cast<std::ptrdiff_t>(group->second));
        }
        // Must be empty again before the next run, as only the other buffers are cleared at the
        // start.
        groups_.clear();
        Simplify(reversed_);
        joined.Count = Mark() - joined.First;
        out_.Shapes.push_back(joined);
    }

    // Appends the points, leaving out each that lies within half a pixel of the last one kept;
    // the last point always stays.
    void Simplify(std::span<const PicturePoint> points) {
        if (points.empty()) {
            return;
        }
        const double near = 0.5 * pixel_ / view_.Scale;
        out_.Points.push_back(points.front());
        PicturePoint kept = points.front();
        // Measured from the last point kept, not from the neighbour, so small steps add up. With
        // near at 0.5, X values 0, 0.3, 0.6, 0.7, 0.9 leave 0, 0.6 and 0.9.
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const PicturePoint p = points[i];
            if (std::fabs(p.X - kept.X) >= near || std::fabs(p.Y - kept.Y) >= near) {
                out_.Points.push_back(p);
                kept = p;
            }
        }
        if (points.size() > 1) {
            out_.Points.push_back(points.back());
        }
    }

    std::uint32_t Mark() const { return static_cast<std::uint32_t>(out_.Points.size()); }

    const ProfilePicture& in_;
    const PictureView& view_;
    double pixel_;
    ProfilePicture& out_;
    // Scratch space kept between runs, so that each run need not allocate anew.
    std::vector<PicturePoint> outer_, inner_, reversed_;
    std::vector<std::pair<std::size_t, std::size_t>> groups_;
};

} // namespace

PicturePoint PictureView::CaptionAt(int line) const {
    // The baseline lies 0.35 of the font size below the middle of the caption's room, which sets
    // the letters about centred in it.
    return {Frame.Left + Unit * Layout::MarginLeft,
            Frame.Top + Unit * (0.5 * Layout::CaptionRoom + 0.35 * Layout::CaptionFont +
                                line * Layout::CaptionLine)};
}

int CaptionLinesFor(double width, double unit) {
    return width < unit * Layout::OneLineCaptionWidth ? 2 : 1;
}

std::vector<std::string> SplitCaption(const std::string& caption, int lines) {
    constexpr std::string_view Between = "  ";
    if (lines < 2) {
        return {caption};
    }
    // The break between cells nearest the middle.
    const auto off = [&](std::size_t where) {
        return std::fabs(static_cast<double>(where) - 0.5 * static_cast<double>(caption.size()));
    };
    // npos means that no break has been found yet.
    std::size_t best = std::string::npos;
    for (std::size_t at = caption.find(Between); at != std::string::npos;
         at = caption.find(Between, at + Between.size())) {
        // A tie keeps the earlier break: "aaaa  bb  cc" has its middle at 6 and breaks at 4 and 8,
        // so it splits after "aaaa".
        if (best == std::string::npos || off(at) < off(best)) {
            best = at;
        }
    }
    if (best == std::string::npos) {
        // Without a break the caption stays whole, however many lines are allowed.
        return {caption};
    }
    std::vector<std::string> split{caption.substr(0, best)};
    // The rest is split in turn with one line fewer; the two blanks at the break are dropped.
    for (std::string& rest : SplitCaption(caption.substr(best + Between.size()), lines - 1)) {
        split.push_back(std::move(rest));
    }
    return split;
}

PictureView FitPicture(const ProfilePicture& picture, const DeviceRect& frame, double unit) {
    PictureView view;
    view.Frame = frame;
    view.Unit = unit;
    view.CaptionLines = CaptionLinesFor(frame.Width, unit);
    const double width = RoomWidth(frame.Width, unit);
    const double height = RoomHeight(frame.Width, frame.Height, unit);
    const double modelWidth = ModelWidth(picture);
    const double modelHeight = ModelHeight(picture);
    // Written as a negation so that a NaN width is caught too. The view then keeps scale 1 and
    // origin 0, with frame, unit and caption lines set.
    if (!picture.Drawable || !(modelWidth > 0)) {
        return view;
    }
    // The tighter direction decides. A room of 600 by 200 and a model of 20 by 10 allow 30 and 20,
    // so the scale is 20, and the 400 pixels drawn leave 100 free on each side.
    view.Scale =
        modelHeight > 0 ? std::min(width / modelWidth, height / modelHeight) : width / modelWidth;
    const double left =
        frame.Left + unit * Layout::MarginLeft + 0.5 * (width - view.Scale * modelWidth);
    // X grows to the left, so the highest X falls on the left edge, and the highest Y on the top
    // one.
    view.OriginX = left + view.Scale * picture.High.X;
    view.OriginY = frame.Top + TopMargin(frame.Width, unit) + view.Scale * picture.High.Y;
    return view;
}

double FittedHeight(const ProfilePicture& picture, double width, double unit) {
    const double margins = TopMargin(width, unit) + unit * Layout::MarginBottom;
    const double modelWidth = ModelWidth(picture);
    if (!picture.Drawable || !(modelWidth > 0)) {
        return margins;
    }
    // The scale that fills the width, applied to the height: a room 600 wide and a model of 30 by
    // 12 give 20 and so 240, plus the margins.
    return margins + RoomWidth(width, unit) / modelWidth * ModelHeight(picture);
}

ProfilePicture MergeForDevice(const ProfilePicture& picture, const PictureView& view,
                              double pixel) {
    ProfilePicture merged;
    // RemovedShapes, RemovedShapesEnd and StepShapes are not carried over, because joined shapes
    // no longer stand one to a cut. SelectCut finds bands and steps by them, so it belongs to the
    // unmerged picture.
    merged.Labels = picture.Labels;
    merged.Low = picture.Low;
    merged.High = picture.High;
    merged.Drawable = picture.Drawable;
    merged.SelectedRow = picture.SelectedRow;
    merged.Caption = picture.Caption;
    merged.Name = picture.Name;
    merged.Description = picture.Description;
    merged.BaseDescription = picture.BaseDescription;
    // Merger divides by the scale. Without a usable one the result has labels but no shapes.
    if (picture.Drawable && view.Scale > 0 && std::isfinite(view.Scale)) {
        Merger(picture, view, pixel, merged).Run();
    }
    // Whatever was selected is now part of the picture itself, so the selection starts after
    // everything.
    merged.SelectionShapes = merged.Shapes.size();
    merged.SelectionLabels = merged.Labels.size();
    merged.SelectionPoints = merged.Points.size();
    return merged;
}

std::optional<std::size_t> NearestCut(const ProfilePicture& picture, const PictureView& view,
                                      PicturePoint device, double tolerance) {
    struct Nearest {
        double distance = std::numeric_limits<double>::infinity();
        std::optional<std::size_t> cut;
    };
    // Dots and steps are tracked apart, so that a contact can win over a step that passes closer.
    Nearest dot;
    Nearest step;
    for (std::size_t s = 0; s < picture.SelectionShapes && s < picture.Shapes.size(); ++s) {
        const PictureShape& shape = picture.Shapes[s];
        if (shape.Role != PictureRole::Step || shape.Cut < 0) {
            continue;
        }
        const auto points = picture.PointsOf(shape);
        Nearest& nearest = shape.Kind == ShapeKind::Dot ? dot : step;
        double distance = std::numeric_limits<double>::infinity();
        // A step may be a single point, which has no segment to measure.
        if (points.size() == 1) {
            distance = Distance(device, view.ToDevice(points.front()));
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            distance = std::min(distance, SegmentDistance(device, view.ToDevice(points[i - 1]),
                                                          view.ToDevice(points[i])));
        }
        // Strictly nearer, so of equally near shapes the first in drawing order wins.
        if (distance < nearest.distance) {
            nearest = {distance, static_cast<std::size_t>(shape.Cut)};
        }
    }
    // A contact point ends one step and starts the next: near it, it is its own cut's.
    if (dot.distance <= 0.5 * tolerance) {
        // With a tolerance of 8, a dot 4 away wins even over a step at 0; a dot 5 away loses to a
        // step at 2.
        return dot.cut;
    }
    const Nearest& best = dot.distance <= step.distance ? dot : step;
    // With no candidate the distance is still infinite, so a finite tolerance yields no row.
    return best.distance <= tolerance ? best.cut : std::nullopt;
}

std::array<PicturePoint, 3> ArrowHead(PicturePoint from, PicturePoint tip, double size) {
    const double length = Distance(from, tip);
    // An arrow without length has no direction; the head shrinks to the tip instead of dividing by
    // 0.
    if (!(length > 0)) {
        return {tip, tip, tip};
    }
    const double ux = (tip.X - from.X) / length;
    const double uy = (tip.Y - from.Y) / length;
    const double back = size;
    const double side = 0.45 * size;
    // The barbs lie back along the shaft and to either side of it: from (0, 0) to a tip at (10, 0)
    // with size 4 they are (6, 1.8) and (6, -1.8).
    return {tip, PicturePoint{tip.X - back * ux - side * uy, tip.Y - back * uy + side * ux},
            PicturePoint{tip.X - back * ux + side * uy, tip.Y - back * uy - side * ux}};
}

LabelPlacement PlaceLabel(const PictureLabel& label, const PictureView& view) {
    const PicturePoint p = view.ToDevice(label.At);
    const double gap = view.Unit * Layout::LabelGap;
    // Device Y grows downwards, so above means subtracting the gap. Text to the left ends at its
    // point and text to the right starts there, so it grows away from the mark.
    switch (label.Side) {
    case LabelSide::Above:
        return {{p.X, p.Y - gap}, TextAlign::Middle, TextBaseline::Above};
    case LabelSide::Below:
        return {{p.X, p.Y + gap}, TextAlign::Middle, TextBaseline::Below};
    case LabelSide::Left:
        return {{p.X - gap, p.Y}, TextAlign::End, TextBaseline::Middle};
    case LabelSide::Right:
        return {{p.X + gap, p.Y}, TextAlign::Start, TextBaseline::Middle};
    case LabelSide::AboveRight:
        return {{p.X + gap, p.Y - gap}, TextAlign::Start, TextBaseline::Above};
    case LabelSide::BelowLeft:
        return {{p.X - gap, p.Y + gap}, TextAlign::End, TextBaseline::Below};
    case LabelSide::BelowRight:
        return {{p.X + gap, p.Y + gap}, TextAlign::Start, TextBaseline::Below};
    }
    // Reached only by a side outside the cases above: the text starts at the point itself, with no
    // gap.
    return {p};
}

} // namespace globturn
