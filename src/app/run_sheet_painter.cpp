#include "run_sheet_painter.h"

#include "picture_painter.h"
#include "picture_view.h"
#include "run_sheet_pages.h"
#include "run_sheet_text.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace globturn {
namespace {

constexpr double PointsPerPixel = 72.0 / 96.0;
constexpr double ScreenDotsPerInch = 96;
// Wide enough for the first-run table at 10 points on A4 and on Letter.
constexpr double MarginMillimetres = 12;
// The picture takes at most this share of a page's lines; the table begins below it.
constexpr double PictureShareOfPage = 0.45;
// The tick boxes' column, in characters of the sheet's font.
constexpr double TickColumnCharacters = 2;
// The heading, its rule and a gap; the page number and the gap above it: in lines.
constexpr double HeadingLines = 2;
constexpr double FootLines = 2;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sheet's fonts and the widths of its columns on one device.
struct SheetFonts {
    QFont Body;
    QFont Heading;
    double TickColumn = 0;

    SheetFonts(const QFont& font, double points, QPaintDevice& device) : Body(font) {
        Body.setPointSizeF(points);
        Heading = Body;
        Heading.setBold(true);
        TickColumn =
            TickColumnCharacters * QFontMetricsF(Body, &device).horizontalAdvance(QLatin1Char('0'));
    }
};

// The width that the sheet's widest line takes in these fonts.
double WidestLine(const SheetFonts& fonts, QPaintDevice& device, const ReadReport& report,
                  const std::vector<std::string>& feedLines, const QString& heading) {
    const QFontMetricsF body(fonts.Body, &device);
    const auto width = [&](const std::string& line) {
        return body.horizontalAdvance(FromUtf8(line));
    };
    double widest = QFontMetricsF(fonts.Heading, &device).horizontalAdvance(heading);
    for (const std::string& line : report.Header) {
        widest = std::max(widest, width(line));
    }
    for (const std::string& line : feedLines) {
        widest = std::max(widest, width(line));
    }
    double table = report.Recognised ? width(report.ColumnHeader) : 0;
    for (const TableLine& line : report.Table) {
        table = std::max(table, width(line.Text));
    }
    for (const std::string& line : report.After) {
        table = std::max(table, width(line));
    }
    return std::max(widest, report.Recognised ? fonts.TickColumn + table : 0);
}

class SheetPainter {
public:
    SheetPainter(QPainter& painter, QPaintDevice& device, const SheetFonts& fonts, QRectF page,
                 int pageCount)
        : painter_(painter), fonts_(fonts), page_(page), metrics_(fonts.Body, &device),
          lineHeight_(metrics_.lineSpacing()), pageCount_(pageCount) {}

    double LineHeight() const { return lineHeight_; }
    double BodyTop() const { return HeadingLines * lineHeight_; }

    void Heading(const QString& title, const QString& date) {
        painter_.setPen(Qt::black);
        painter_.setFont(fonts_.Heading);
        const QFontMetricsF heading(fonts_.Heading, painter_.device());
        painter_.drawText(QPointF(0, heading.ascent()), title);
        painter_.drawText(
            QPointF(page_.width() - heading.horizontalAdvance(date), heading.ascent()), date);
        const double rule = lineHeight_ * 1.25;
        painter_.setPen(QPen(Qt::black, ThinLine()));
        painter_.drawLine(QPointF(0, rule), QPointF(page_.width(), rule));
    }

    void Foot(int page) {
        BeginBody();
        const QString text = QStringLiteral("Page %1 of %2").arg(page).arg(pageCount_);
        const double x = (page_.width() - metrics_.horizontalAdvance(text)) / 2;
        painter_.drawText(QPointF(std::max(0.0, x), page_.height() - metrics_.descent()), text);
    }

    // The body's font and pen, set once for its lines and boxes: a thousand pages of a long
    // table are drawn line by line.
    void BeginBody() {
        painter_.setFont(fonts_.Body);
        painter_.setPen(QPen(Qt::black, ThinLine()));
        painter_.setBrush(Qt::NoBrush);
    }

    void Line(const QString& text, double top, bool inTable) {
        painter_.drawText(QPointF(inTable ? fonts_.TickColumn : 0, top + metrics_.ascent()), text);
    }

    // An empty square in the tick column, the height of a digit, for the pencil.
    void TickBox(double top) {
        const double side = 0.8 * metrics_.ascent();
        const double x = (fonts_.TickColumn - side) / 2 - 0.15 * fonts_.TickColumn;
        const double y = top + metrics_.ascent() - side;
        painter_.drawRect(QRectF(std::max(0.0, x), y, side, side));
    }

private:
    double ThinLine() const { return std::max(1.0, lineHeight_ / 20); }

    QPainter& painter_;
    const SheetFonts& fonts_;
    QRectF page_;
    QFontMetricsF metrics_;
    double lineHeight_;
    int pageCount_;
};

} // namespace

QString RunSheetTitle() {
    return QStringLiteral("Ball Cutting Profile");
}

QPageLayout RunSheetPageLayout(const QLocale& locale) {
    const QString territory = QLocale::territoryToCode(locale.territory());
    const bool letter = UsesLetterPaper(territory.toStdString());
    return QPageLayout(
        QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter);
}

std::optional<int> PaintRunSheet(QPainter& painter, QPagedPaintDevice& device,
                                 const RunSheetContent& content) {
    const double resolution = device.logicalDpiY();
    const QRectF page = device.pageLayout().paintRectPixels(static_cast<int>(resolution));
    const ReadReport report = RecogniseReport(content.Text.toStdString());
    const QString title = content.Units.isEmpty()
                              ? RunSheetTitle()
                              : RunSheetTitle() + QStringLiteral(", Units = ") + content.Units;
    const QString heading = title + QStringLiteral("    ") + content.Date;

    // 13 pixels on screen are 10 points on paper. A sheet too wide for the page is made
    // smaller as a whole, so its columns stay together; the glyphs' rounding may want a second
    // look.
    const int pixels = content.Font.pixelSize() > 0 ? content.Font.pixelSize() : 13;
    double points = pixels * PointsPerPixel;
    const auto widestAt = [&](double size) {
        return WidestLine(SheetFonts(content.Font, size, device), device, report, content.FeedLines,
                          heading);
    };
    double widest = widestAt(points);
    for (int attempt = 0; widest > page.width() && attempt < 4; ++attempt) {
        points *= page.width() / widest * (attempt == 0 ? 1 : 0.99);
        widest = widestAt(points);
    }
    const SheetFonts fonts(content.Font, points, device);
    const double textWidth = std::min(page.width(), widest);

    const double lineHeight = QFontMetricsF(fonts.Body, &device).lineSpacing();
    const double bodyHeight = page.height() - (HeadingLines + FootLines) * lineHeight;
    const int linesPerPage = std::max(1, static_cast<int>(bodyHeight / lineHeight));
    double pictureHeight = 0;
    int pictureLines = 0;
    const double unit = resolution / ScreenDotsPerInch;
    if (content.Picture != nullptr) {
        pictureHeight = std::min(FittedHeight(*content.Picture, textWidth, unit),
                                 PictureShareOfPage * linesPerPage * lineHeight);
        pictureLines = static_cast<int>(std::ceil(pictureHeight / lineHeight));
    }
    const std::vector<SheetPage> pages =
        PaginateRunSheet(RunSheetItems(report, content.FeedLines, pictureLines), linesPerPage);

    SheetPainter sheet(painter, device, fonts, page, static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device.newPage()) {
            return static_cast<int>(p) + 1;
        }
        sheet.Heading(title, content.Date);
        sheet.BeginBody();
        double top = sheet.BodyTop();
        for (const SheetItem& item : pages[p]) {
            if (item.Kind == SheetItemKind::Picture) {
                // It keeps the painter's state as it found it.
                PaintProfilePicture(painter, *content.Picture,
                                    QRectF(0, top, textWidth, pictureHeight), unit);
            } else {
                if (item.Kind == SheetItemKind::Cut) {
                    sheet.TickBox(top);
                }
                sheet.Line(FromUtf8(item.Text), top, InTable(item.Kind));
            }
            top += item.Lines * lineHeight;
        }
        sheet.Foot(static_cast<int>(p) + 1);
    }
    return std::nullopt;
}

} // namespace globturn
