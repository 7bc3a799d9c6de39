#include "pdf_export.h"

#include "app_error.h"
#include "report_files.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace globturn {
namespace {

// As QPrinter::HighResolution prints, so the two give the same pages.
constexpr int PdfResolution = 1200;

} // namespace

QByteArray RunSheetPdf(const RunSheetContent& content, const QPageLayout& layout) {
    // Made in memory first: the file is then written as safely as a saved report.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(layout);
        writer.setTitle(RunSheetTitle());
        writer.setCreator(QStringLiteral("Globturn"));
        QPainter painter;
        if (!painter.begin(&writer) || PaintRunSheet(painter, writer, content) || !painter.end()) {
            throw AppError("Cannot export the PDF: its pages could not be drawn");
        }
    }
    return bytes;
}

void ExportPdf(const QString& path, const RunSheetContent& content, const QPageLayout& layout) {
    SaveFileBytes(path, RunSheetPdf(content, layout));
}

} // namespace globturn
