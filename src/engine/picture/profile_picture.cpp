// The profile picture's description: the bar, the cuts' bands, the leftover, the ball, the steps,
// the axis, the dimensions, the origin and the selected cut, in the order they are drawn.
#include "profile_picture.h"

#include "cut_bands.h"
#include "cut_contacts.h"
#include "cut_report.h"
#include "number_text.h"
#include "picture_geometry.h"
#include "picture_steps.h"
#include "report_columns.h"
#include "turned_outline.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <type_traits>

namespace globturn {
namespace {

// Sizes of the marks, as shares of the picture's length, so they keep their look at any scale.
constexpr double AxisOverhangShare = 0.05;
constexpr double StockBeyondBallShare = 0.2;
constexpr double ArrowLengthShare = 0.12;
constexpr double ArrowGapShare = 0.04;
constexpr double ToolWidthShare = 0.06;

// Below this a picture would need a scale beyond the doubles to reach a pixel.
constexpr double SmallestDrawable = 1e-280;

constexpr char PictureName[] = "Profile picture";

class Builder {
public:
    explicit Builder(ProfilePicture& picture) : picture_(picture) {}

    std::vector<PicturePoint>& Points() { return picture_.Points; }

    // Starts a shape at the next point; End makes it of everything appended since. A band marks
    // where its outer side ends with Outer().
    void Begin() {
        first_ = Mark();
        outer_ = 0;
    }
    void Outer() { outer_ = Mark() - first_; }
    void Outer(std::uint32_t count) { outer_ = count; }
    void End(PictureRole role, ShapeKind kind, std::int32_t cut = -1) {
        picture_.Shapes.push_back({role, kind, first_, Mark() - first_, outer_, cut});
    }
    void Shape(PictureRole role, ShapeKind kind, std::initializer_list<PicturePoint> points) {
        Begin();
        picture_.Points.insert(picture_.Points.end(), points);
        End(role, kind);
    }
    void Label(PictureRole role, PicturePoint at, LabelSide side, std::string text) {
        picture_.Labels.push_back({role, at, side, std::move(text)});
    }

private:
    std::uint32_t Mark() const { return static_cast<std::uint32_t>(picture_.Points.size()); }

    ProfilePicture& picture_;
    std::uint32_t first_ = 0;
    std::uint32_t outer_ = 0;
};

// The sizes every part of the picture is laid out by.
struct Frame {
    double stockRadius = 0; // the bar's radius; 0 for a bar of no size
    double stockEnd = 0;    // where the drawing cuts the bar off on the chuck side
    CuttingTools tools;
    double toolHeight = 0; // the most a tool's outline reaches above its underside

    double Length() const { return stockEnd; }
    double ArrowLength() const { return ArrowLengthShare * stockEnd; }
    double Gap() const { return ArrowGapShare * stockEnd; }
    double AxisOverhang() const { return AxisOverhangShare * stockEnd; }
    double ToolWidth() const { return ToolWidthShare * stockEnd; }
};

Frame FrameOf(const CutSchedule& schedule) {
    const CutJob& job = schedule.Job;
    Frame frame;
    frame.stockRadius = std::max(0.0, 0.5 * job.BarDiameter);
    frame.tools = CuttingToolsOf(job);
    double reach = std::max(0.0, schedule.Finished.End());
    bool valley = false;
    for (const CutRow& row : schedule.Rows) {
        reach = std::max({reach, row.Touches.X, ToolReach(row)});
        valley = valley || row.Half == CutHalf::Second;
    }
    const double size = std::max(frame.stockRadius, reach);
    frame.stockEnd = reach + StockBeyondBallShare * size;
    const double valleyWidth = valley ? frame.tools.ValleyWidth : 0;
    frame.toolHeight = ToolOutlineHeight(std::max(frame.ToolWidth(), valleyWidth));
    return frame;
}

bool IsDrawable(const Frame& frame) {
    // Every mark lies within a few lengths of the origin; past that the doubles would overflow.
    return std::isfinite(8 * frame.Length()) && frame.Length() >= SmallestDrawable &&
           std::isfinite(8 * frame.stockRadius);
}

// As the report's header writes the job's sizes.
std::string Number(double value, char separator) {
    return FloatToStrF(value, FloatFormat::General, 15, 4, separator);
}

void AppendStock(Builder& build, const Frame& frame) {
    build.Shape(
        PictureRole::Stock, ShapeKind::Area,
        {{0, 0}, {0, frame.stockRadius}, {frame.stockEnd, frame.stockRadius}, {frame.stockEnd, 0}});
}

// Two degrees: a tool's corner is small beside the picture, and its arcs are drawn in chords of
// this turn at most (a step that turns less is one chord).
constexpr double CornerArcStep = std::numbers::pi / 90;

// What each row removed: finishing cuts as removed, roughing passes as roughed.
void AppendBands(ProfilePicture& picture, const CutSchedule& schedule) {
    picture.RemovedShapes = picture.Shapes.size();
    for (const CutBand& band : AppendCutBands(picture.Points, schedule, CornerArcStep)) {
        picture.Shapes.push_back({band.Roughing ? PictureRole::Roughed : PictureRole::Removed,
                                  ShapeKind::Area, band.First, band.Count, band.OuterCount,
                                  static_cast<std::int32_t>(band.Row)});
    }
    picture.RemovedShapesEnd = picture.Shapes.size();
}

// What each step leaves for the file.
void AppendLeftovers(Builder& build, std::vector<OutlinePoint>& line, const TurnedOutline& outline,
                     const CutSchedule& schedule, double size) {
    auto& points = build.Points();
    for (const LeftoverPair& pair : LeftoverPairs(schedule, size)) {
        build.Begin();
        build.Outer(AppendLeftover(points, line, outline, schedule.Finished, pair.From, pair.To));
        build.End(PictureRole::Leftover, ShapeKind::Area, static_cast<std::int32_t>(pair.Row));
    }
}

// The cuts' bands, the leftover between each step and the finished work, the finished work, then
// each step and its contact point over them.
void AppendCuts(Builder& build, ProfilePicture& picture, const CutSchedule& schedule,
                const Frame& frame) {
    const std::vector<CutRow>& rows = schedule.Rows;
    auto& points = build.Points();
    const TurnedOutline outline(schedule);
    std::vector<OutlinePoint> line;
    AppendBands(picture, schedule);
    AppendLeftovers(build, line, outline, schedule, std::max(frame.stockRadius, frame.Length()));
    if (!schedule.Finished.Spans.empty()) {
        build.Begin();
        AppendFinishedOutline(points, schedule.Finished, rows.empty() ? 0 : outline.Reach());
        build.End(PictureRole::BallOutline, ShapeKind::Area);
    }
    // Every cut from the second has a step, one beside the next; the last finishing cut's goes on
    // as far as the cuts reach.
    const double size = std::max(frame.stockRadius, frame.Length());
    std::optional<std::size_t> finalCut;
    for (std::size_t k = rows.size(); k-- > 0;) {
        if (!rows[k].Roughing) {
            finalCut = k;
            break;
        }
    }
    const std::vector<std::optional<std::size_t>> starts = StepStarts(schedule, size);
    picture.StepShapes = picture.Shapes.size();
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const Contact& contact = rows[k].Touches;
        build.Begin();
        if (starts[k] || finalCut == k) {
            AppendStaircase(points, line, outline, starts[k] ? rows[*starts[k]].Touches : contact,
                            contact, finalCut == k);
        } else {
            points.push_back({contact.X, std::max(contact.R, 0.0)});
        }
        build.End(PictureRole::Step, ShapeKind::Line, static_cast<std::int32_t>(k));
    }
    // The contacts: every finishing cut's, then a valley layer's on its chuck-side flank.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!rows[k].Roughing) {
            build.Begin();
            points.push_back({rows[k].Touches.X, std::max(rows[k].Touches.R, 0.0)});
            build.End(PictureRole::Step, ShapeKind::Dot, static_cast<std::int32_t>(k));
        }
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!rows[k].Roughing && ChuckSideOnTheWork(rows[k], schedule.Finished, size)) {
            build.Begin();
            points.push_back({rows[k].TouchesChuckSide.X, rows[k].TouchesChuckSide.R});
            build.End(PictureRole::Step, ShapeKind::Dot, static_cast<std::int32_t>(k));
        }
    }
}

// " mm" after a size when the job says its unit; nothing when it does not.
std::string UnitSuffix(const CutJob& job) {
    const std::string unit = UnitName(job.Units);
    return unit.empty() ? unit : " " + unit;
}

// A diameter drawn as an arrow from the axis up to the radius at `at`, named at half its height:
// "ball Ø 20".
void AppendDiameter(Builder& build, double at, double radius, const std::string& name,
                    const CutJob& job, char separator) {
    build.Shape(PictureRole::Dimension, ShapeKind::Arrow, {{at, 0}, {at, radius}});
    build.Label(PictureRole::Dimension, {at, 0.5 * radius}, LabelSide::Left,
                name + " \xC3\x98 " + Number(2 * radius, separator) + UnitSuffix(job));
}

// The form's own sizes: a diameter from the axis up to its height, a radius from its centre out
// to its arc.
void AppendFormDimensions(Builder& build, const CutJob& job, const Outline& finished,
                          char separator) {
    for (const OutlineSize& size : OutlineSizes(job, finished)) {
        if (!(size.Value > 0) || !std::isfinite(size.Value)) {
            continue;
        }
        if (!size.IsRadius) {
            AppendDiameter(build, size.X, size.Y, size.Name, job, separator);
            continue;
        }
        const PicturePoint centre{size.X, size.Y};
        const double diagonal = size.Value * std::numbers::sqrt2 / 2;
        // Out to the arc: up and towards the end of the bar for a radius on an edge, down for a
        // cove's.
        const double rise = size.Concave ? -diagonal : diagonal;
        build.Shape(PictureRole::Dimension, ShapeKind::Arrow,
                    {centre, {centre.X - diagonal, centre.Y + rise}});
        build.Label(PictureRole::Dimension, centre, LabelSide::Below,
                    "R " + Number(size.Value, separator) + UnitSuffix(job));
    }
}

void AppendMarks(Builder& build, const Frame& frame, const CutSchedule& schedule, char separator) {
    const CutJob& job = schedule.Job;
    const double top = frame.stockRadius;
    // The bar's outline over the bands cut from it.
    build.Shape(PictureRole::Stock, ShapeKind::Line,
                {{0, 0}, {0, top}, {frame.stockEnd, top}, {frame.stockEnd, 0}});

    const double chuckEnd = frame.stockEnd + frame.AxisOverhang();
    const double barEnd = -frame.AxisOverhang();
    build.Shape(PictureRole::Axis, ShapeKind::Line, {{chuckEnd, 0}, {barEnd, 0}});
    build.Label(PictureRole::Axis, {chuckEnd, 0}, LabelSide::BelowRight, "chuck side");
    build.Label(PictureRole::Axis, {barEnd, 0}, LabelSide::BelowLeft, "end of the bar");

    if (frame.stockRadius > 0) {
        const double at = frame.stockEnd + 0.5 * frame.AxisOverhang();
        build.Shape(PictureRole::Dimension, ShapeKind::Arrow, {{at, 0}, {at, top}});
        build.Label(PictureRole::Dimension, {at, top}, LabelSide::AboveRight,
                    "bar \xC3\x98 " + Number(2 * frame.stockRadius, separator) + UnitSuffix(job));
    }
    AppendFormDimensions(build, job, schedule.Finished, separator);

    // 0 of both dials at the bar's corner; XF grows towards the chuck, YF into the work.
    const double gap = frame.Gap();
    const double arrow = frame.ArrowLength();
    build.Shape(PictureRole::Origin, ShapeKind::Dot, {{0, top}});
    build.Label(PictureRole::Origin, {0, top}, LabelSide::AboveRight, "0");
    build.Shape(PictureRole::Origin, ShapeKind::Arrow, {{0, top + gap}, {arrow, top + gap}});
    build.Label(PictureRole::Origin, {arrow, top + gap}, LabelSide::Left, "+XF");
    build.Shape(PictureRole::Origin, ShapeKind::Arrow, {{-gap, top}, {-gap, top - arrow}});
    build.Label(PictureRole::Origin, {-gap, top - arrow}, LabelSide::Right, "+YF");
}

// The box around everything, the tool's reach at any cut included, so that choosing another cut
// never moves the drawing.
void Enclose(ProfilePicture& picture, const Frame& frame) {
    PicturePoint low{0, 0};
    PicturePoint high{0, 0};
    const auto take = [&](PicturePoint p) {
        low = {std::min(low.X, p.X), std::min(low.Y, p.Y)};
        high = {std::max(high.X, p.X), std::max(high.Y, p.Y)};
    };
    for (const PicturePoint& p : picture.Points) {
        take(p);
    }
    for (const PictureLabel& label : picture.Labels) {
        take(label.At);
    }
    take({-frame.ToolWidth(), frame.stockRadius + frame.toolHeight});
    picture.Low = low;
    picture.High = high;
}

// Whether the row's tool traverses towards the chuck: a valley tool's stop beyond its start by
// more than the rounding of a plunge's.
bool Traverses(const CutRow& row) {
    return row.Half == CutHalf::Second && row.XS - row.XF > 1e-9 * std::max(1.0, std::fabs(row.XF));
}

// The row's band among the picture's, if it removed anything.
std::optional<std::size_t> BandOf(const ProfilePicture& picture, std::size_t row) {
    const auto begin = picture.Shapes.begin() + static_cast<std::ptrdiff_t>(picture.RemovedShapes);
    const auto end = picture.Shapes.begin() + static_cast<std::ptrdiff_t>(picture.RemovedShapesEnd);
    const auto found = std::lower_bound(begin, end, row, [](const PictureShape& s, std::size_t k) {
        return static_cast<std::size_t>(s.Cut) < k;
    });
    if (found == end || static_cast<std::size_t>(found->Cut) != row) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - picture.Shapes.begin());
}

// The row's readings as the table writes them; where the row traverses, where it stops; a
// roughing pass marked as the table marks it.
std::string CaptionOf(const CutRow& row, int lengthPlaces, char separator) {
    const auto cell = [&](std::string_view name) {
        return CellText(FindColumnCell(name), row, lengthPlaces, separator);
    };
    std::string caption = "Cut " + std::to_string(row.N) + ": XF " + cell("XF") + "  YF " +
                          cell("YF") + "  turns " + cell("XT") + " + " + cell("XD") + "  cross " +
                          cell("YT") + " + " + cell("YD");
    if (Traverses(row)) {
        caption += "  XS " + cell("XS") + "  turns " + cell("ST") + " + " + cell("SD");
    }
    if (row.Roughing) {
        caption += std::string(RoughingMark);
    }
    return caption;
}

// "a ball of diameter 20 from a bar of diameter 20".
std::string FormDescription(const CutSchedule& schedule, const Frame& frame, char separator) {
    return OutlineDescription(schedule.Job, separator) + " from a bar of diameter " +
           Number(2 * frame.stockRadius, separator);
}

std::string DescriptionOf(const CutSchedule& schedule, const Frame& frame, char separator) {
    std::string text = "The work seen from the front of the lathe, the chuck side on the left and "
                       "the end of the bar on the right: " +
                       FormDescription(schedule, frame, separator) + ", ";
    const std::size_t cuts = schedule.Rows.size();
    text += cuts == 1 ? std::string("1 cut") : std::to_string(cuts) + " cuts";
    switch (schedule.End) {
    case ScheduleEnd::Fault:
    case ScheduleEnd::SquareRootDomain:
        text += " up to the error";
        break;
    case ScheduleEnd::NoTable:
    case ScheduleEnd::NoForm:
    case ScheduleEnd::Complete:
        break;
    }
    return text + ".";
}

} // namespace

ProfilePicture DescribeProfile(const CutSchedule& schedule, char decimalSeparator,
                               std::optional<std::size_t> selectedRow, ProfilePicture recycled) {
    ProfilePicture picture;
    picture.Points = std::move(recycled.Points);
    picture.Shapes = std::move(recycled.Shapes);
    picture.Points.clear();
    picture.Shapes.clear();
    picture.Name = PictureName;
    const Frame frame = FrameOf(schedule);
    picture.Drawable = IsDrawable(frame);
    if (picture.Drawable) {
        // About fourteen points a cut; one allocation for them all.
        picture.Points.reserve(512 + 14 * schedule.Rows.size());
        picture.Shapes.reserve(32 + 4 * schedule.Rows.size());
        Builder build(picture);
        AppendStock(build, frame);
        AppendCuts(build, picture, schedule, frame);
        AppendMarks(build, frame, schedule, decimalSeparator);
        Enclose(picture, frame);
        picture.Description = DescriptionOf(schedule, frame, decimalSeparator);
    } else {
        picture.Description = "Nothing to draw: the bar and the work are too small or too large.";
    }
    picture.SelectionShapes = picture.Shapes.size();
    picture.SelectionLabels = picture.Labels.size();
    picture.SelectionPoints = picture.Points.size();
    picture.BaseDescription = picture.Description;
    SelectCut(picture, schedule, decimalSeparator, selectedRow);
    return picture;
}

void SelectCut(ProfilePicture& picture, const CutSchedule& schedule, char decimalSeparator,
               std::optional<std::size_t> selectedRow) {
    picture.Shapes.resize(picture.SelectionShapes);
    picture.Labels.resize(picture.SelectionLabels);
    picture.Points.resize(picture.SelectionPoints);
    picture.Description = picture.BaseDescription;
    picture.Caption.clear();
    picture.SelectedRow.reset();
    if (!selectedRow || *selectedRow >= schedule.Rows.size() || !picture.Drawable) {
        return;
    }
    const std::size_t k = *selectedRow;
    const CutRow& row = schedule.Rows[k];
    const Frame frame = FrameOf(schedule);
    picture.SelectedRow = k;
    Builder build(picture);
    auto& points = build.Points();
    // The cut's band and step as the picture drew them: no outline is computed again.
    const auto copyOf = [&](const PictureShape& shape) {
        const auto from = picture.PointsOf(shape);
        const std::vector<PicturePoint> copy(from.begin(), from.end());
        build.Begin();
        points.insert(points.end(), copy.begin(), copy.end());
        if (shape.OuterCount > 0) {
            build.Outer(shape.OuterCount);
        }
    };
    if (const std::optional<std::size_t> band = BandOf(picture, k)) {
        copyOf(picture.Shapes[*band]);
        build.End(PictureRole::Selection, ShapeKind::Area, static_cast<std::int32_t>(k));
    }
    if (k > 0) {
        copyOf(picture.Shapes[picture.StepShapes + k - 1]);
        build.End(PictureRole::Selection, ShapeKind::Line, static_cast<std::int32_t>(k));
    }
    build.Begin();
    points.push_back({row.Touches.X, std::max(row.Touches.R, 0.0)});
    build.End(PictureRole::Selection, ShapeKind::Dot, static_cast<std::int32_t>(k));
    build.Begin();
    AppendToolOutline(points, row, frame.tools, frame.ToolWidth(), row.XF);
    build.End(PictureRole::Tool, ShapeKind::Area, static_cast<std::int32_t>(k));
    if (Traverses(row)) {
        // Where the traverse takes it: the tool again at its stop, and the way there.
        build.Begin();
        AppendToolOutline(points, row, frame.tools, frame.ToolWidth(), row.XS);
        build.End(PictureRole::Traverse, ShapeKind::Line, static_cast<std::int32_t>(k));
        const double drawn = DrawnToolWidth(row, frame.tools, frame.ToolWidth());
        const double level = frame.tools.BarRadius - row.YF + 0.5 * ToolOutlineHeight(drawn);
        build.Shape(PictureRole::Traverse, ShapeKind::Arrow,
                    {{row.XF - 0.5 * drawn, level}, {row.XS - 0.5 * drawn, level}});
    }

    picture.Caption = CaptionOf(row, schedule.Job.LengthPlaces, decimalSeparator);
    picture.Description += " Selected: " + picture.Caption + ".";
}

ProfilePicture WithoutSelection(const ProfilePicture& picture) {
    ProfilePicture paper;
    const auto upTo = [](const auto& items, std::size_t count) {
        return std::remove_cvref_t<decltype(items)>(
            items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
    };
    paper.Points = upTo(picture.Points, picture.SelectionPoints);
    paper.Shapes = upTo(picture.Shapes, picture.SelectionShapes);
    paper.Labels = upTo(picture.Labels, picture.SelectionLabels);
    paper.Low = picture.Low;
    paper.High = picture.High;
    paper.Drawable = picture.Drawable;
    paper.SelectionShapes = picture.SelectionShapes;
    paper.SelectionLabels = picture.SelectionLabels;
    paper.SelectionPoints = picture.SelectionPoints;
    paper.RemovedShapes = picture.RemovedShapes;
    paper.RemovedShapesEnd = picture.RemovedShapesEnd;
    paper.StepShapes = picture.StepShapes;
    paper.Name = picture.Name;
    paper.Description = picture.BaseDescription;
    paper.BaseDescription = picture.BaseDescription;
    return paper;
}

} // namespace globturn
