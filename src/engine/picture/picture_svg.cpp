/*
 * Writes the profile picture as one SVG document in a string. ProfileSvg fits the picture to the
 * width, merges detail too fine for the device, and then appends the title, description,
 * background, hatch patterns, shapes, labels and caption in that order. What comes later is
 * painted over what came before, so the order of the calls is the order of the layers. The
 * writer's methods append to the same string as ProfileSvg itself, and the shapes pass from model
 * to device coordinates through one view.
 */
#include "picture_svg.h"

#include "picture_style.h"
#include "picture_view.h"

#include <charconv>
#include <cmath>
#include <string>

namespace globturn {
namespace {

// Finer than a quarter of a pixel shows only when the picture is enlarged beyond four times.
constexpr double SvgPixel = 0.25;

// What a font of this size reaches above and below its baseline, roughly: SVG readers place text
// by its baseline and the writer has no font to measure.
constexpr double AscentShare = 0.72;
constexpr double DescentShare = 0.22;
constexpr double MiddleShare = 0.35;

// The style's line alone, for a polyline or an arrow's shaft.
ShapeStyle StrokeOnly(const ShapeStyle& style) {
    // Fill stays unset, so that Paint writes fill="none".
    ShapeStyle line;
    line.Stroke = style.Stroke;
    line.StrokeWidth = style.StrokeWidth;
    line.Dash = style.Dash;
    return line;
}

// A fill of the colour alone, for an arrow's head.
ShapeStyle FilledWith(std::optional<Rgb> colour) {
    ShapeStyle fill;
    fill.Fill = colour;
    return fill;
}

// Keeps a reference to the caller's string, which must outlive it. The methods check nothing about
// what is already written: Attribute, Points and Paint belong between an element's opening name
// and its closing bracket.
class SvgWriter {
public:
    explicit SvgWriter(std::string& out) : out_(out) {}

    void Number(double value) {
        char text[64];
        // Two decimals whatever the locale: std::to_chars always writes a point, where a decimal
        // comma would break the lists of coordinates. 6 becomes "6.00".
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
        out_.append(text, result.ptr);
    }

    void Attribute(const char* name, double value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        Number(value);
        out_ += '"';
    }

    void Attribute(const char* name, const std::string& value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        Escaped(value);
        out_ += '"';
    }

    // Serves both text between tags and values in double quotes, hence the quote among the four.
    // Bytes of UTF-8 beyond ASCII never equal any of these characters, so they pass through whole.
    void Escaped(std::string_view text) {
        for (const char c : text) {
            switch (c) {
            case '&':
                out_ += "&amp;";
                break;
            case '<':
                out_ += "&lt;";
                break;
            case '>':
                out_ += "&gt;";
                break;
            case '"':
                out_ += "&quot;";
                break;
            default:
                out_ += c;
            }
        }
    }

    void Points(std::span<const PicturePoint> model, const PictureView& view) {
        out_ += " points=\"";
        bool first = true;
        for (const PicturePoint& p : model) {
            const PicturePoint d = view.ToDevice(p);
            if (!first) {
                out_ += ' ';
            }
            Number(d.X);
            out_ += ',';
            Number(d.Y);
            first = false;
        }
        out_ += '"';
    }

    // fill, stroke and dashes of a style; an arrow's head takes its line's colour.
    void Paint(const ShapeStyle& style) {
        // "none" has to be written out: SVG fills a shape without the attribute in black, and an
        // open polyline would show as a solid patch.
        Attribute("fill", style.Fill ? HexColour(*style.Fill) : std::string("none"));
        if (style.Fill && style.FillOpacity < 1) {
            Attribute("fill-opacity", style.FillOpacity);
        }
        if (!style.Stroke) {
            out_ += " stroke=\"none\"";
            return;
        }
        Attribute("stroke", HexColour(*style.Stroke));
        Attribute("stroke-width", style.StrokeWidth);
        out_ += " stroke-linejoin=\"round\"";
        if (!style.Dash.empty()) {
            out_ += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < style.Dash.size(); ++i) {
                if (i > 0) {
                    out_ += ' ';
                }
                Number(style.Dash[i]);
            }
            out_ += '"';
        }
    }

    void Shape(const ProfilePicture& picture, const PictureShape& shape, const PictureView& view) {
        const ShapeStyle style = StyleOf(shape.Role, shape.Kind);
        const auto points = picture.PointsOf(shape);
        // Asks the picture the shape came from: the shape and the picture passed here must belong
        // together.
        if (points.empty()) {
            return;
        }
        switch (shape.Kind) {
        case ShapeKind::Area:
            out_ += "<polygon";
            Points(points, view);
            Paint(style);
            out_ += "/>\n";
            // An element takes one fill only, so the hatching is a second polygon over the same
            // points, without a stroke so that the edge is not drawn twice.
            if (style.Hatch) {
                out_ += "<polygon";
                Points(points, view);
                out_ += " fill=\"url(#";
                out_ += HatchId(shape.Role);
                out_ += ")\" stroke=\"none\"/>\n";
            }
            break;
        case ShapeKind::Line:
            out_ += "<polyline";
            Points(points, view);
            Paint(StrokeOnly(style));
            out_ += "/>\n";
            break;
        case ShapeKind::Arrow: {
            // An arrow runs from its first point to its second; with fewer there is no direction
            // for a head.
            if (points.size() < 2) {
                break;
            }
            const PicturePoint from = view.ToDevice(points[0]);
            const PicturePoint tip = view.ToDevice(points[1]);
            // Worked out from device points, so the head keeps its size in pixels at any scale of
            // the picture.
            const auto head = ArrowHead(from, tip, PictureLayout::ArrowHead);
            out_ += "<line";
            Attribute("x1", from.X);
            Attribute("y1", from.Y);
            Attribute("x2", tip.X);
            Attribute("y2", tip.Y);
            Paint(StrokeOnly(style));
            out_ += "/>\n<polygon points=\"";
            for (std::size_t i = 0; i < head.size(); ++i) {
                if (i > 0) {
                    out_ += ' ';
                }
                Number(head[i].X);
                out_ += ',';
                Number(head[i].Y);
            }
            out_ += '"';
            // The head takes the stroke's colour as its fill and has no outline or dashes of its
            // own.
            Paint(FilledWith(style.Stroke));
            out_ += "/>\n";
            break;
        }
        case ShapeKind::Dot: {
            const PicturePoint at = view.ToDevice(points.front());
            out_ += "<circle";
            Attribute("cx", at.X);
            Attribute("cy", at.Y);
            Attribute("r", style.DotRadius);
            Paint(style);
            out_ += "/>\n";
            break;
        }
        }
    }

    // The hatching of every role that has one, for its areas to fill with: lines rising towards
    // the chuck, laid from the document's origin.
    void HatchPatterns() {
        // Tells whether <defs> has been opened, so that without a hatched role neither tag is
        // written.
        bool any = false;
        // Counts on Traverse being the last role: a hatched one placed after it would get no
        // pattern, and its areas would refer to an id that does not exist.
        for (int r = 0; r <= static_cast<int>(PictureRole::Traverse); ++r) {
            const auto role = static_cast<PictureRole>(r);
            const ShapeStyle style = StyleOf(role, ShapeKind::Area);
            if (!style.Hatch || !(style.HatchSpacing > 0)) {
                continue;
            }
            out_ += any ? "" : "<defs>\n";
            any = true;
            out_ += "<pattern id=\"";
            out_ += HatchId(role);
            out_ += "\" patternUnits=\"userSpaceOnUse\"";
            Attribute("width", style.HatchSpacing);
            Attribute("height", style.HatchSpacing);
            // The line down the middle of the tile, so that no half of it is cut off at an edge.
            out_ += " patternTransform=\"rotate(-45)\"><line";
            // With a spacing of 6 the tile is 6 by 6 and the line stands at x = 3; 0.75 wide, it
            // covers 2.625 to 3.375. SVG's y runs downwards, so the turn by -45 degrees makes the
            // upright line rise to the left.
            Attribute("x1", 0.5 * style.HatchSpacing);
            Attribute("y1", 0.0);
            Attribute("x2", 0.5 * style.HatchSpacing);
            Attribute("y2", style.HatchSpacing);
            Attribute("stroke", HexColour(*style.Hatch));
            Attribute("stroke-width", style.HatchWidth);
            out_ += "/></pattern>\n";
        }
        if (any) {
            out_ += "</defs>\n";
        }
    }

    // Shape and HatchPatterns both take the id from here, which keeps each reference and its
    // pattern matched.
    static std::string HatchId(PictureRole role) {
        return "hatch-" + std::to_string(static_cast<int>(role));
    }

    // A text whose baseline starts (or centres, or ends) at `at`.
    void Text(PicturePoint at, TextAlign align, double size, Rgb colour, const std::string& text,
              bool bold) {
        // The caption's cells are set apart by two blanks, as in the table.
        out_ += "<text xml:space=\"preserve\"";
        Attribute("x", at.X);
        Attribute("y", at.Y);
        Attribute("font-size", size);
        if (bold) {
            out_ += " font-weight=\"bold\"";
        }
        // Start is SVG's own default and needs no attribute.
        if (align != TextAlign::Start) {
            out_ += align == TextAlign::Middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
        }
        Attribute("fill", HexColour(colour));
        out_ += '>';
        Escaped(text);
        out_ += "</text>\n";
    }

private:
    std::string& out_;
};

// Turns the place of a label into the y of its baseline; y grows downwards, so moving up
// subtracts. For size 11 at y = 100, Above gives 97.58, Middle 103.85 and Below 107.92.
double Baseline(const LabelPlacement& place, double size) {
    switch (place.Baseline) {
    case TextBaseline::Above:
        return place.At.Y - DescentShare * size;
    case TextBaseline::Middle:
        return place.At.Y + MiddleShare * size;
    case TextBaseline::Below:
        return place.At.Y + AscentShare * size;
    }
    return place.At.Y;
}

} // namespace

std::string ProfileSvg(const ProfilePicture& picture, double width) {
    // Rounded up to a whole pixel before the fit, so that the view, the document's size and its
    // viewBox all use the same height.
    const double height = std::ceil(FittedHeight(picture, width));
    const PictureView view = FitPicture(picture, {0, 0, width, height});
    // Merging needs the view, as closeness is measured in device pixels. From here on the shapes
    // are read together with the merged picture, whose points they refer to.
    const ProfilePicture merged = MergeForDevice(picture, view, SvgPixel);

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    SvgWriter svg(out);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    svg.Attribute("width", width);
    svg.Attribute("height", height);
    out += " viewBox=\"0 0 ";
    svg.Number(width);
    out += ' ';
    svg.Number(height);
    out += "\" role=\"img\" aria-labelledby=\"picture-title picture-description\""
           " font-family=\"Liberation Sans, DejaVu Sans, Arial, sans-serif\">\n";
    out += "<title id=\"picture-title\">";
    svg.Escaped(picture.Name);
    out += "</title>\n<desc id=\"picture-description\">";
    svg.Escaped(picture.Description);
    out += "</desc>\n<rect x=\"0\" y=\"0\"";
    svg.Attribute("width", width);
    svg.Attribute("height", height);
    svg.Attribute("fill", HexColour(Paper));
    out += "/>\n";
    svg.HatchPatterns();
    for (const PictureShape& shape : merged.Shapes) {
        svg.Shape(merged, shape, view);
    }
    for (const PictureLabel& label : merged.Labels) {
        const LabelPlacement place = PlaceLabel(label, view);
        const double size = PictureLayout::LabelFont;
        svg.Text({place.At.X, Baseline(place, size)}, place.Align, size, LabelColour(label.Role),
                 label.Text, false);
    }
    // A picture that cannot be drawn shows its description where the caption would stand.
    const std::string& caption = merged.Drawable ? merged.Caption : merged.Description;
    if (!caption.empty()) {
        const auto lines = SplitCaption(caption, view.CaptionLines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            svg.Text(view.CaptionAt(static_cast<int>(i)), TextAlign::Start,
                     PictureLayout::CaptionFont, CaptionColour(), lines[i], true);
        }
    }
    out += "</svg>\n";
    return out;
}

} // namespace globturn
