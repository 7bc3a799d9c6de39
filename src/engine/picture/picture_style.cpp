/*
 * Chooses the colours, line widths, dashes and dot sizes for a shape from its role and, for some
 * roles, its kind. StyleOf starts from an empty style and sets only what applies, so a fill,
 * stroke or hatch left unset means that part is not drawn. The colours and dash patterns above the
 * functions are constants shared between the roles, so changing one can change several roles at
 * once.
 */
#include "picture_style.h"

#include <array>
#include <cstdio>

namespace globturn {
namespace {

// The Okabe-Ito colours where the picture needs a hue: blue for the ball, orange for what is left
// for the file, reddish purple for the selected cut.
constexpr Rgb StockFill{228, 228, 228};
constexpr Rgb StockLine{112, 112, 112};
constexpr Rgb RemovedFill{214, 232, 247};
constexpr Rgb LeftoverFill{230, 159, 0};
constexpr Rgb BallFill{150, 190, 226};
constexpr Rgb BallLine{0, 114, 178};
constexpr Rgb StepLine{51, 34, 0};
constexpr Rgb Ink{34, 34, 34};
constexpr Rgb SelectionFill{204, 121, 167};
constexpr Rgb SelectionLine{122, 30, 92};

// The style holds only a span over these numbers, so they have to outlive it: at namespace scope
// they do, as locals of StyleOf they would not.
constexpr std::array<double, 4> DashDot{10, 3, 2, 3};
constexpr std::array<double, 2> Dashed{5, 3};

} // namespace

ShapeStyle StyleOf(PictureRole role, ShapeKind kind) {
    ShapeStyle style;
    switch (role) {
    case PictureRole::Stock:
        if (kind == ShapeKind::Area) {
            style.Fill = StockFill;
        } else {
            style.Stroke = StockLine;
            style.StrokeWidth = 1;
        }
        break;
    case PictureRole::Removed:
        style.Fill = RemovedFill;
        break;
    case PictureRole::Roughed:
        // The same fill as Removed: only the hatching tells the two apart.
        style.Fill = RemovedFill;
        style.Hatch = BallLine;
        style.HatchSpacing = 6;
        style.HatchWidth = 0.75;
        break;
    case PictureRole::Leftover:
        style.Fill = LeftoverFill;
        break;
    case PictureRole::BallOutline:
        style.Fill = BallFill;
        style.Stroke = BallLine;
        style.StrokeWidth = 2;
        break;
    case PictureRole::Step:
        if (kind == ShapeKind::Dot) {
            style.Fill = StepLine;
            style.DotRadius = 1.6;
        } else {
            style.Stroke = StepLine;
            style.StrokeWidth = 1;
        }
        break;
    case PictureRole::Axis:
        style.Stroke = Ink;
        style.StrokeWidth = 1;
        style.Dash = DashDot;
        break;
    case PictureRole::Dimension:
        style.Stroke = Ink;
        style.StrokeWidth = 1;
        break;
    case PictureRole::Origin:
        style.Stroke = Ink;
        style.StrokeWidth = 1.5;
        if (kind == ShapeKind::Dot) {
            // Filled with the paper's colour, so the ring hides the lines drawn before it instead
            // of letting them run through.
            style.Fill = Paper;
            style.DotRadius = 3.5;
        }
        break;
    case PictureRole::Selection:
        if (kind == ShapeKind::Area) {
            style.Fill = SelectionFill;
            style.FillOpacity = 0.75;
        } else if (kind == ShapeKind::Dot) {
            // No fill: the ring leaves the point it marks in sight.
            style.DotRadius = 6;
            style.Stroke = SelectionLine;
            style.StrokeWidth = 2.5;
        } else {
            style.Stroke = SelectionLine;
            style.StrokeWidth = 2.5;
        }
        break;
    case PictureRole::Tool:
        style.Stroke = Ink;
        style.StrokeWidth = 2;
        break;
    case PictureRole::Traverse:
        style.Stroke = Ink;
        style.StrokeWidth = 1.5;
        // Only the line is dashed; the role's arrow keeps a solid shaft.
        if (kind == ShapeKind::Line) {
            style.Dash = Dashed;
        }
        break;
    }
    return style;
}

Rgb LabelColour(PictureRole role) {
    return role == PictureRole::Dimension ? Rgb{0, 62, 110} : Ink;
}

Rgb CaptionColour() {
    return SelectionLine;
}

std::string HexColour(Rgb colour) {
    // Seven characters and the closing zero fill the buffer exactly, as a channel of at most 255
    // takes two digits: {0, 114, 178} gives "#0072b2".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.R, colour.G, colour.B);
    return text;
}

} // namespace globturn
