// Where the profile picture falls on a device: one scale for both axes, fitted to the room with
// a margin, X growing to the left; the merging of what is finer than a device pixel; and which
// cut a point on the device is near.
#pragma once

#include "profile_picture.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace globturn {

struct DeviceRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

struct PictureView {
    DeviceRect Frame;
    double Unit = 1;  // device pixels per unit of the layout (a pixel at 96 dots per inch)
    double Scale = 1; // device pixels per unit of the job
    double OriginX = 0;
    double OriginY = 0; // where the model's (0, 0) falls
    int CaptionLines = 1;

    PicturePoint ToDevice(PicturePoint model) const {
        return {OriginX - Scale * model.X, OriginY - Scale * model.Y};
    }
    PicturePoint ToModel(PicturePoint device) const {
        return {(OriginX - device.X) / Scale, (OriginY - device.Y) / Scale};
    }
    // The left end of the baseline of the caption's line (from 0).
    PicturePoint CaptionAt(int line = 0) const;
};

// How many lines the caption takes in a frame `width` device pixels wide.
int CaptionLinesFor(double width, double unit = 1);

// The caption set on at most `lines` lines of about the same length, broken only between its
// cells (where it has two blanks).
std::vector<std::string> SplitCaption(const std::string& caption, int lines);

// Fits the picture into `frame`: centred across, at the top of it, below the caption's line.
PictureView FitPicture(const ProfilePicture& picture, const DeviceRect& frame, double unit = 1);

// The height the picture takes when it is fitted to `width`.
double FittedHeight(const ProfilePicture& picture, double width, double unit = 1);

// The same picture with every run of cuts' shapes joined into one, and what lies closer than
// `pixel` on the device dropped: the work of drawing it depends on the device's pixels, not on
// the number of cuts. Contact points closer than the layout's DotSpacing show as one.
ProfilePicture MergeForDevice(const ProfilePicture& picture, const PictureView& view,
                              double pixel = 1);

// The row of the step or contact point nearest to `device`, if one lies within `tolerance`.
std::optional<std::size_t> NearestCut(const ProfilePicture& picture, const PictureView& view,
                                      PicturePoint device, double tolerance);

// The head of an arrow from `from` to `tip` on the device: the tip and the two barbs.
std::array<PicturePoint, 3> ArrowHead(PicturePoint from, PicturePoint tip, double size);

// Where a label of this side sits against its point on the device.
enum class TextAlign { Start, Middle, End };
enum class TextBaseline { Above, Middle, Below }; // the text ends above, centres on, begins below
struct LabelPlacement {
    PicturePoint At;
    TextAlign Align = TextAlign::Start;
    TextBaseline Baseline = TextBaseline::Middle;
};
LabelPlacement PlaceLabel(const PictureLabel& label, const PictureView& view);

} // namespace globturn
