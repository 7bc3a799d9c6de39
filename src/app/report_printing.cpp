#include "report_printing.h"

#include "app_error.h"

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

} // namespace

void PrintReport(QPrinter& printer, const QString& text, const QFont& screenFont) {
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
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const double lineHeight = metrics.lineSpacing();
    const auto linesPerPage = std::max(1, static_cast<int>(page.height() / lineHeight));

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto onPage = static_cast<int>(i % linesPerPage);
        if (i > 0 && onPage == 0 && !printer.newPage()) {
            painter.end();
            throw AppError("Cannot print: the printer stopped before page " +
                           std::to_string(i / linesPerPage + 1));
        }
        painter.drawText(QPointF(0, onPage * lineHeight + metrics.ascent()), lines.at(i));
    }
    if (!painter.end()) {
        throw AppError("Cannot print: the printer did not finish the job");
    }
}

} // namespace globturn
