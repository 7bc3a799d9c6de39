/*
 * Paints the run sheet into a PDF held in memory and writes the file only once the document is
 * complete. A stop asked for by `progress` comes back as an empty result, while a failure throws
 * AppError; in either case the target file has not been touched.
 */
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

std::optional<QByteArray> RunSheetPdf(const RunSheetContent& content, const QPageLayout& layout,
                                      const SheetProgress& progress) {
    // Made in memory first: the file is then written as safely as a saved report.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter have a block of their own, so both are gone from the buffer
        // before its bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(layout);
        writer.setTitle(RunSheetTitle());
        writer.setCreator(QStringLiteral("Globturn"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw AppError("Cannot export the PDF: its pages could not be drawn");
        }
        const std::optional<int> stopped = PaintRunSheet(painter, writer, content, progress);
        // An empty `stopped` means the painting ran to its end, 0 that it was stopped on request,
        // and another number that it failed. An empty value does not equal 0.
        if (stopped == 0) {
            painter.end();
            return std::nullopt;
        }
        if (stopped || !painter.end()) {
            throw AppError("Cannot export the PDF: its pages could not be drawn");
        }
    }
    return bytes;
}

bool ExportPdf(const QString& path, const RunSheetContent& content, const QPageLayout& layout,
               const SheetProgress& progress) {
    const std::optional<QByteArray> bytes = RunSheetPdf(content, layout, progress);
    if (bytes) {
        SaveFileBytes(path, *bytes);
    }
    return bytes.has_value();
}

} // namespace globturn
