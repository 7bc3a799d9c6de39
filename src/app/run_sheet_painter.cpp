#include "run_sheet_painter.h"

#include "cut_report.h"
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
#include <QTextLayout>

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
// The smallest size the table is printed at, and the size of the "edited" mark in the margin.
constexpr double MinimumPoints = 6;
constexpr double EditedMarkPoints = 6.5;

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

// The width that the table's columns take in these fonts, tick boxes included: its column header
// and its cut rows. Nothing when the text holds no table.
double TableWidth(const SheetFonts& fonts, QPaintDevice& device, const ReadReport& report) {
    if (!report.Recognised) {
        return 0;
    }
    const QFontMetricsF body(fonts.Body, &device);
    double table = body.horizontalAdvance(FromUtf8(report.ColumnHeader));
    for (const TableLine& line : report.Table) {
        if (line.IsCut) {
            table = std::max(table, body.horizontalAdvance(FromUtf8(line.Text)));
        }
    }
    return fonts.TickColumn + table;
}

// The line broken into lines no wider than `width`, at blanks where it can be and anywhere
// where it cannot.
QStringList Wrapped(const QString& text, const QFont& font, QPaintDevice& device, double width) {
    if (text.isEmpty() || QFontMetricsF(font, &device).horizontalAdvance(text) <= width) {
        return {text};
    }
    QTextLayout layout(text, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The items with every line outside the table's columns wrapped to the width it may take.
std::vector<SheetItem> WrappedItems(const std::vector<SheetItem>& items, const SheetFonts& fonts,
                                    QPaintDevice& device, double width) {
    std::vector<SheetItem> wrapped;
    wrapped.reserve(items.size());
    for (const SheetItem& item : items) {
        if (item.Kind == SheetItemKind::Picture || item.Kind == SheetItemKind::ColumnHeader ||
            item.Kind == SheetItemKind::Cut) {
            wrapped.push_back(item);
            continue;
        }
        const double room = width - (InTable(item.Kind) ? fonts.TickColumn : 0);
        for (const QString& line : Wrapped(FromUtf8(item.Text), fonts.Body, device, room)) {
            SheetItem part = item;
            part.Text = line.toStdString();
            wrapped.push_back(std::move(part));
        }
    }
    return wrapped;
}

// The width of the widest line of the items.
double WidestItem(const std::vector<SheetItem>& items, const SheetFonts& fonts,
                  QPaintDevice& device) {
    const QFontMetricsF body(fonts.Body, &device);
    double widest = 0;
    for (const SheetItem& item : items) {
        if (item.Kind != SheetItemKind::Picture) {
            widest = std::max(widest, (InTable(item.Kind) ? fonts.TickColumn : 0) +
                                          body.horizontalAdvance(FromUtf8(item.Text)));
        }
    }
    return widest;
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

    // A light band across the page behind a line: where a stretch begins.
    void Band(double top, int lines) {
        painter_.fillRect(QRectF(0, top, page_.width(), lines * lineHeight_),
                          QColor(225, 225, 225));
    }

    // "edited" in the left margin beside the tick box, in a small font of its own.
    void EditedMark(double top) {
        QFont font = fonts_.Body;
        font.setPointSizeF(EditedMarkPoints);
        const QFontMetricsF mark(font, painter_.device());
        const QString text = QStringLiteral("edited");
        painter_.setFont(font);
        painter_.drawText(QPointF(-mark.horizontalAdvance(text) - mark.averageCharWidth(),
                                  top + metrics_.ascent()),
                          text);
        painter_.setFont(fonts_.Body);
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
                                 const RunSheetContent& content, const SheetProgress& progress) {
    const double resolution = device.logicalDpiY();
    const QRectF page = device.pageLayout().paintRectPixels(static_cast<int>(resolution));
    ReadReport report = RecogniseReport(content.Text.toStdString());
    // The lines the report writes among its rows name the stretch that begins and its tool.
    std::vector<std::string> stretchLines;
    if (!content.ComputedText.isEmpty()) {
        const ReadReport computed = RecogniseReport(content.ComputedText.toStdString());
        MarkEditedRows(report, computed);
        for (const TableLine& line : computed.Table) {
            if (!line.IsCut) {
                stretchLines.push_back(line.Text);
            }
        }
    }
    const auto beginsStretch = [&](const std::string& text) {
        return text.starts_with(SecondHalfLineStart) ||
               (!text.empty() &&
                std::any_of(stretchLines.begin(), stretchLines.end(),
                            [&](const std::string& line) { return line.starts_with(text); }));
    };
    const QString title = content.Units.isEmpty()
                              ? RunSheetTitle()
                              : RunSheetTitle() + QStringLiteral(", Units = ") + content.Units;

    // 13 pixels on screen are 10 points on paper. A table too wide for the page is made smaller
    // as a whole, so its columns stay together, but not below a size that can be read; the
    // glyphs' rounding may want a second look. The other lines are wrapped.
    const int pixels = content.Font.pixelSize() > 0 ? content.Font.pixelSize() : 13;
    const double screenPoints = pixels * PointsPerPixel;
    double points = screenPoints;
    const auto tableAt = [&](double size) {
        return TableWidth(SheetFonts(content.Font, size, device), device, report);
    };
    double table = tableAt(points);
    for (int attempt = 0; table > page.width() && points > MinimumPoints && attempt < 4;
         ++attempt) {
        points = std::max(MinimumPoints, points * page.width() / table * (attempt == 0 ? 1 : 0.99));
        table = tableAt(points);
    }
    const bool tableFits = table <= page.width();
    if (!tableFits) {
        points = screenPoints;
    }
    const SheetFonts fonts(content.Font, points, device);

    const double lineHeight = QFontMetricsF(fonts.Body, &device).lineSpacing();
    const double bodyHeight = page.height() - (HeadingLines + FootLines) * lineHeight;
    const int linesPerPage =
        static_cast<int>(std::clamp(std::floor(bodyHeight / lineHeight), 1.0, 1e6));
    SheetParts parts{content.FeedLines, content.Procedure, 0, tableFits};
    // The picture is as wide as the widest line, the heading's included, and the page.
    const QString heading = title + QStringLiteral("    ") + content.Date;
    const double textWidth = std::min(
        page.width(), std::max(QFontMetricsF(fonts.Heading, &device).horizontalAdvance(heading),
                               WidestItem(RunSheetItems(report, parts), fonts, device)));
    double pictureHeight = 0;
    const double unit = resolution / ScreenDotsPerInch;
    if (content.Picture != nullptr) {
        pictureHeight = std::min(FittedHeight(*content.Picture, textWidth, unit),
                                 PictureShareOfPage * linesPerPage * lineHeight);
        parts.PictureLines = static_cast<int>(std::ceil(pictureHeight / lineHeight));
    }
    const std::vector<SheetItem> items =
        WrappedItems(RunSheetItems(report, parts), fonts, device, page.width());
    const std::vector<SheetPage> pages = PaginateRunSheet(items, linesPerPage);

    SheetPainter sheet(painter, device, fonts, page, static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (progress && !progress(static_cast<int>(p), static_cast<int>(pages.size()))) {
            return 0;
        }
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
                if (item.Edited) {
                    sheet.EditedMark(top);
                }
                if (item.Kind == SheetItemKind::TableText && beginsStretch(item.Text)) {
                    sheet.Band(top, item.Lines); // the tool may change here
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
