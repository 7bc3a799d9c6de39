#include "report_printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace globturn {

void PrintReport(QPrinter& printer, const QString& text, const QFont& screenFont) {
    constexpr double PointsPerPixel = 72.0 / 96.0;
    const QStringList lines = text.split(QLatin1Char('\n'));

    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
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
        if (i > 0 && onPage == 0) {
            printer.newPage();
        }
        painter.drawText(QPointF(0, onPage * lineHeight + metrics.ascent()), lines.at(i));
    }
    painter.end();
}

} // namespace globturn
