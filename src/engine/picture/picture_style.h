// How each role of the profile picture looks, shared by every back-end so that the screen, the
// printout, the PNG and the SVG agree. Colours a colour-blind reader tells apart (blue against
// orange, never red against green alone) and that stay apart in grey on paper.
#pragma once

#include "profile_picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace globturn {

struct Rgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Line widths, dashes and dot sizes are in device units: a pixel at 96 dots per inch.
struct ShapeStyle {
    std::optional<Rgb> Fill;
    double FillOpacity = 1;
    std::optional<Rgb> Stroke;
    double StrokeWidth = 0;
    std::span<const double> Dash; // dash, gap, ...; empty for a solid line
    double DotRadius = 0;         // a Dot: filled with Fill, ringed with Stroke
    // An Area hatched over its fill with lines of this colour rising towards the chuck, so that it
    // stays apart from its neighbours in grey on paper too.
    std::optional<Rgb> Hatch;
    double HatchSpacing = 0; // between the lines, across them
    double HatchWidth = 0;
};

ShapeStyle StyleOf(PictureRole role, ShapeKind kind);
Rgb LabelColour(PictureRole role);
Rgb CaptionColour();
inline constexpr Rgb Paper{255, 255, 255};

// "#rrggbb"
std::string HexColour(Rgb colour);

// The picture's room on the device, in the same units.
struct PictureLayout {
    static constexpr double MarginLeft = 10;
    static constexpr double MarginRight = 34; // "+YF" stands right of the end face
    static constexpr double CaptionRoom = 22; // the caption's first line at the top
    static constexpr double CaptionLine = 17; // and each further line
    // A narrower picture (the side panel's) sets its caption on two lines, whether or not a cut
    // is selected, so that choosing one never moves the drawing.
    static constexpr double OneLineCaptionWidth = 480;
    static constexpr double MarginTop = CaptionRoom + 18; // labels above the bar
    static constexpr double MarginBottom = 20;            // the axis's words below it
    static constexpr double CaptionFont = 13;             // pixel heights of the fonts
    static constexpr double LabelFont = 11;
    static constexpr double LabelGap = 3; // between a label and its point
    static constexpr double ArrowHead = 7;
    static constexpr double DotSpacing = 3; // closer contact points show as one
};

} // namespace globturn
