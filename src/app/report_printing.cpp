#include "report_printing.h"

#include "app_error.h"
#include "picture_painter.h"
#include "picture_view.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace globturn {

namespace {

// Why the printer could not be opened, in the words the user reads.
std::string CannotOpen(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return "Cannot print: " + QDir::toNativeSeparators(printer.outputFileName()).toStdString() +
               " cannot be written";
    }
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty()) {
        return "Cannot print: no printer is available";
    }
    return "Cannot print: the printer " + printer.printerName().toStdString() + " cannot be opened";
}

// The picture takes at most this share of the first page; the table begins below it.
constexpr double PictureShareOfPage = 0.45;

// Paints the picture across the top of the page; gives the height it took.
double PaintPictureOnTop(QPainter& painter, const QPrinter& printer, const QRectF& page,
                         const ProfilePicture& picture) {
    constexpr double ScreenDotsPerInch = 96;
    const double unit = printer.resolution() / ScreenDotsPerInch;
    const double height =
        std::min(FittedHeight(picture, page.width(), unit), PictureShareOfPage * page.height());
    PaintProfilePicture(painter, picture, QRectF(0, 0, page.width(), height), unit);
    return height;
}

} // namespace

void PrintReport(QPrinter& printer, const QString& text, const QFont& screenFont,
                 const ProfilePicture* picture) {
    constexpr double PointsPerPixel = 72.0 / 96.0;
    const QStringList lines = text.split(QLatin1Char('\n'));

    QPainter painter;
    if (!painter.begin(&printer)) {
        throw AppError(CannotOpen(printer));
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());

    QFont font = screenFont;
    const int pixels = screenFont.pixelSize() > 0 ? screenFont.pixelSize() : 13;
    font.setPointSizeF(pixels * PointsPerPixel);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, QFontMetricsF(font, &printer).horizontalAdvance(line));
    }
    if (widest > page.width()) {
        font.setPointSizeF(font.pointSizeF() * page.width() / widest);
    }
    const QFontMetricsF metrics(font, &printer);
    const double lineHeight = metrics.lineSpacing();
    // A line's room on the page; the first page's begins below the picture, a line apart.
    double top = 0;
    if (picture != nullptr) {
        top = PaintPictureOnTop(painter, printer, page, *picture) + lineHeight;
    }
    painter.setFont(font);
    const auto linesIn = [&](double room) {
        return std::max(1, static_cast<int>(room / lineHeight));
    };

    int room = linesIn(page.height() - top);
    int onPage = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (onPage == room) {
            if (!printer.newPage()) {
                painter.end();
                throw AppError("Cannot print: the printer stopped before page " +
                               std::to_string(i / room + 2));
            }
            top = 0;
            room = linesIn(page.height());
            onPage = 0;
        }
        painter.drawText(QPointF(0, top + onPage * lineHeight + metrics.ascent()), lines.at(i));
        ++onPage;
    }
    if (!painter.end()) {
        throw AppError("Cannot print: the printer did not finish the job");
    }
}

} // namespace globturn
