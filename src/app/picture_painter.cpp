/*
 * Draws a profile picture with QPainter into a frame of any paint device. The picture is fitted to
 * the frame, its fine steps are merged, and then shapes, labels and caption are painted in that
 * order, so later ones lie on top. Positions go through the view's ToDevice, while widths, dots
 * and fonts are multiplied by `unit`, which keeps their look the same at other scales.
 */
#include "picture_painter.h"

#include "picture_style.h"
#include "picture_view.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include <cmath>
#include <numbers>

namespace globturn {
namespace {

QColor ColourOf(Rgb colour, double opacity = 1) {
    QColor qt(colour.R, colour.G, colour.B);
    qt.setAlphaF(static_cast<float>(opacity));
    return qt;
}

QPointF ToQt(PicturePoint p) {
    return {p.X, p.Y};
}

QPolygonF DevicePolygon(std::span<const PicturePoint> points, const PictureView& view) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PicturePoint& p : points) {
        polygon << ToQt(view.ToDevice(p));
    }
    return polygon;
}

QPen PenOf(const ShapeStyle& style, double unit) {
    if (!style.Stroke) {
        return Qt::NoPen;
    }
    QPen pen(ColourOf(*style.Stroke), style.StrokeWidth * unit);
    pen.setJoinStyle(Qt::RoundJoin);
    // Flat caps end each dash at its length; others would lengthen it into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    if (!style.Dash.empty()) {
        // Qt counts dashes in pen widths.
        QVector<qreal> dashes;
        for (const double length : style.Dash) {
            // A dash of 6 on a stroke of 1.5 becomes 4. `unit` is left out because the pen's width
            // already carries it. A dashed style needs a stroke width above zero.
            dashes << length / style.StrokeWidth;
        }
        pen.setDashPattern(dashes);
    }
    return pen;
}

QBrush BrushOf(const ShapeStyle& style) {
    return style.Fill ? QBrush(ColourOf(*style.Fill, style.FillOpacity)) : QBrush(Qt::NoBrush);
}

// Lines across the area at the style's spacing, rising towards the chuck (the left), laid from
// the device's origin so that the hatching of neighbouring areas runs on from one to the next.
void PaintHatch(QPainter& painter, const QPolygonF& polygon, const ShapeStyle& style, double unit) {
    // The lines run at 45 degrees, so their distance along x is the spacing times the root of 2: a
    // spacing of 5 at unit 2 gives about 14.14 along x and 10 square to the lines.
    const double step = style.HatchSpacing * unit * std::numbers::sqrt2;
    // A step of zero would keep the loop below from ending; written this way, the test turns away
    // a NaN as well.
    if (!style.Hatch || !(step > 0)) {
        return;
    }
    painter.save();
    QPainterPath area;
    area.addPolygon(polygon);
    area.closeSubpath();
    // Intersected with the clip already set, so the hatching also stays inside the picture's
    // frame.
    painter.setClipPath(area, Qt::IntersectClip);
    painter.setPen(QPen(ColourOf(*style.Hatch), style.HatchWidth * unit));
    const QRectF box = polygon.boundingRect();
    const double rise = box.height();
    // A line reaches `rise` to the right of its x, so the first must start that far left of the
    // box. Rounding down to a multiple of the step is what lines neighbouring areas up: with left
    // 50, rise 20 and step 8, 30 / 8 is floored to 3 and the first x is 24.
    for (double x = std::floor((box.left() - rise) / step) * step; x <= box.right(); x += step) {
        painter.drawLine(QPointF(x + rise, box.bottom()), QPointF(x, box.top()));
    }
    painter.restore();
}

void PaintShape(QPainter& painter, const ProfilePicture& picture, const PictureShape& shape,
                const PictureView& view) {
    const ShapeStyle style = StyleOf(shape.Role, shape.Kind);
    const auto points = picture.PointsOf(shape);
    // The dot below takes the first point without asking, so a shape with none must stop here.
    if (points.empty()) {
        return;
    }
    const double unit = view.Unit;
    switch (shape.Kind) {
    case ShapeKind::Area: {
        painter.setPen(PenOf(style, unit));
        painter.setBrush(BrushOf(style));
        const QPolygonF polygon = DevicePolygon(points, view);
        painter.drawPolygon(polygon);
        PaintHatch(painter, polygon, style, unit);
        break;
    }
    case ShapeKind::Line:
        painter.setPen(PenOf(style, unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(DevicePolygon(points, view));
        break;
    case ShapeKind::Arrow: {
        if (points.size() < 2) {
            break;
        }
        const PicturePoint from = view.ToDevice(points[0]);
        const PicturePoint tip = view.ToDevice(points[1]);
        painter.setPen(PenOf(style, unit));
        painter.drawLine(ToQt(from), ToQt(tip));
        // Worked out from device points, so the head keeps its size and shape however the picture
        // is scaled.
        const auto head = ArrowHead(from, tip, PictureLayout::ArrowHead * unit);
        // No pen for the head, as an outline would make it larger than its three points.
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.Stroke ? QBrush(ColourOf(*style.Stroke)) : QBrush(Qt::NoBrush));
        painter.drawPolygon(QPolygonF{ToQt(head[0]), ToQt(head[1]), ToQt(head[2])});
        break;
    }
    case ShapeKind::Dot: {
        const double radius = style.DotRadius * unit;
        painter.setPen(PenOf(style, unit));
        painter.setBrush(BrushOf(style));
        painter.drawEllipse(ToQt(view.ToDevice(points.front())), radius, radius);
        break;
    }
    }
}

QFont FontOf(const QFont& base, double pixels, bool bold) {
    QFont font(base);
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    // Sized in pixels, not points, so text follows `unit` and not the device's resolution. QFont
    // refuses a pixel size of 0, hence the floor of 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

void PaintLabel(QPainter& painter, const PictureLabel& label, const PictureView& view) {
    const LabelPlacement place = PlaceLabel(label, view);
    const QString text = QString::fromStdString(label.Text);
    // Measured with the font the painter has now, so the caller must set the label font first.
    const QFontMetricsF metrics(painter.font(), painter.device());
    double x = place.At.X;
    const double width = metrics.horizontalAdvance(text);
    // drawText() starts at the left end of the text: for a width of 40 placed at 100, Middle
    // starts at 80 and End at 60.
    if (place.Align == TextAlign::Middle) {
        x -= 0.5 * width;
    } else if (place.Align == TextAlign::End) {
        x -= width;
    }
    double y = place.At.Y;
    // drawText() takes the height of the baseline, and device y grows downwards. With ascent 12
    // and descent 4, Middle moves the baseline down by 4, so the text spans from 8 above the point
    // to 8 below it.
    switch (place.Baseline) {
    case TextBaseline::Above:
        y -= metrics.descent();
        break;
    case TextBaseline::Middle:
        y += 0.5 * (metrics.ascent() - metrics.descent());
        break;
    case TextBaseline::Below:
        y += metrics.ascent();
        break;
    }
    painter.setPen(ColourOf(LabelColour(label.Role)));
    painter.drawText(QPointF(x, y), text);
}

} // namespace

void PaintProfilePicture(QPainter& painter, const ProfilePicture& picture, const QRectF& frame,
                         double unit) {
    // Paired with the restore at the end, so the caller gets back its own font, pen, clip and
    // hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(frame, ColourOf(Paper));
    painter.setClipRect(frame);

    const PictureView view =
        FitPicture(picture, {frame.left(), frame.top(), frame.width(), frame.height()}, unit);
    // Steps finer than a pixel are joined before they reach the painter.
    const ProfilePicture merged = MergeForDevice(picture, view);
    for (const PictureShape& shape : merged.Shapes) {
        PaintShape(painter, merged, shape, view);
    }
    // Kept before the first setFont(), so that label and caption fonts both derive from the
    // caller's.
    const QFont base = painter.font();
    painter.setFont(FontOf(base, PictureLayout::LabelFont * unit, false));
    for (const PictureLabel& label : merged.Labels) {
        PaintLabel(painter, label, view);
    }
    // A picture that cannot be drawn shows its description where the caption would stand.
    const std::string& caption = merged.Drawable ? merged.Caption : merged.Description;
    if (!caption.empty()) {
        painter.setFont(FontOf(base, PictureLayout::CaptionFont * unit, true));
        painter.setPen(ColourOf(CaptionColour()));
        // Made after the bold caption font is set; measured with the label font, the lines would
        // be cut at the wrong place.
        const QFontMetricsF metrics(painter.font(), painter.device());
        // The left margin is kept free on both sides.
        const double room = frame.width() - 2 * unit * PictureLayout::MarginLeft;
        const auto lines = SplitCaption(caption, view.CaptionLines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // What still does not fit ends in an ellipsis rather than off the paper.
            const QString line =
                metrics.elidedText(QString::fromStdString(lines[i]), Qt::ElideRight, room);
            painter.drawText(ToQt(view.CaptionAt(static_cast<int>(i))), line);
        }
    }
    painter.restore();
}

} // namespace globturn
