// The picture of the profile, described once and drawn by every back-end (screen, print, PNG,
// SVG): shapes with their roles, in the job's units, made from the schedule's contact points.
//
// Model coordinates: X along the axis from the end face towards the chuck (the direction XF
// grows), Y the radius above the axis. The back-ends show X growing to the left, so the chuck
// side is on the left and the end of the bar on the right, as seen from the front of the lathe.
#pragma once

#include "cut_schedule.h"
#include "picture_point.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace globturn {

// What a shape stands for; the style (colours, lines) follows from it.
enum class PictureRole : std::uint8_t {
    Stock,       // the bar as it was
    Removed,     // the material one finishing cut removes
    Roughed,     // the material one roughing pass removes
    Leftover,    // what one step leaves outside the finished work, for the file
    BallOutline, // the finished work
    Step,        // the stepped profile one cut leaves, and its contact point
    Axis,        // the centre line and the words for its two ends
    Dimension,   // the diameters
    Origin,      // the bar's corner, 0 of both dials, with +XF and +YF
    Selection,   // the selected cut: its band, its contact point, the caption
    Tool,        // the tool at the selected cut, in outline
    Traverse,    // where the selected cut's traverse takes its tool, and the way there
};

enum class ShapeKind : std::uint8_t {
    Area,  // a closed polygon, filled and outlined by the role's style
    Line,  // an open polyline
    Arrow, // a line from its first point to its second, with a head there
    Dot,   // a mark at its one point, sized on the device rather than in the model
};

struct PictureShape {
    PictureRole Role = PictureRole::Stock;
    ShapeKind Kind = ShapeKind::Area;
    std::uint32_t First = 0; // its points in ProfilePicture::Points
    std::uint32_t Count = 0;
    // A band of one cut: its first OuterCount points run along one side from the previous
    // contact to this one, the rest back along the other side. Consecutive bands of one role
    // meet edge to edge, so a run of them joins into one band (see MergeForDevice).
    std::uint32_t OuterCount = 0;
    std::int32_t Cut = -1; // the row it belongs to; -1 for none
};

// Where a label stands beside its point on the device.
enum class LabelSide : std::uint8_t {
    Above,
    Below,
    Left,
    Right,
    AboveRight,
    BelowLeft,
    BelowRight
};

struct PictureLabel {
    PictureRole Role = PictureRole::Dimension;
    PicturePoint At;
    LabelSide Side = LabelSide::Above;
    std::string Text; // UTF-8
};

struct ProfilePicture {
    std::vector<PicturePoint> Points;
    std::vector<PictureShape> Shapes;
    std::vector<PictureLabel> Labels;
    // The smallest box holding every point and label anchor.
    PicturePoint Low, High;
    // False when the job's sizes cannot be drawn (nothing to see, or beyond the doubles once
    // scaled); the picture then holds no shapes.
    bool Drawable = false;

    // The selected row, its caption ("Cut 37: XF 1.850  YF 4.962  ..."), and where its shapes
    // and labels begin: everything from there on belongs to the selection.
    std::optional<std::size_t> SelectedRow;
    std::string Caption;
    std::size_t SelectionShapes = 0;
    std::size_t SelectionLabels = 0;
    std::size_t SelectionPoints = 0;
    // The cuts' bands stand among the shapes from RemovedShapes to RemovedShapesEnd, in the order
    // of their rows (a row that removed nothing has none); cut 1's step at StepShapes, cut k's
    // k - 1 later.
    std::size_t RemovedShapes = 0;
    std::size_t RemovedShapesEnd = 0;
    std::size_t StepShapes = 0;

    // For assistive technology: what the picture is and what it shows, the selection included.
    std::string Name;
    std::string Description;
    std::string BaseDescription; // without the selection

    std::span<const PicturePoint> PointsOf(const PictureShape& shape) const {
        return std::span<const PicturePoint>(Points).subspan(shape.First, shape.Count);
    }
};

// The picture of the schedule's job and rows, with the given row selected (if it is a row of the
// schedule). Numbers are written in `decimalSeparator`. A schedule ended by an error shows the
// cuts up to the error; one without a table shows the bar and the ball.
// A picture given as `recycled` lends its memory to the new one: a rebuild that describes a large
// table again then writes into memory it already has.
ProfilePicture DescribeProfile(const CutSchedule& schedule, char decimalSeparator,
                               std::optional<std::size_t> selectedRow = std::nullopt,
                               ProfilePicture recycled = {});

// Replaces the selection of a picture made from `schedule`: cheap, whatever the table's size.
void SelectCut(ProfilePicture& picture, const CutSchedule& schedule, char decimalSeparator,
               std::optional<std::size_t> selectedRow);

// The picture as paper shows it: the selected cut, its tool and its caption belong to the screen.
ProfilePicture WithoutSelection(const ProfilePicture& picture);

} // namespace globturn
