/*
 * Carries one print job from opening the printer to closing it. PrintReport leaves the drawing to
 * PaintRunSheet and turns its optional result into an outcome: empty goes on to finish the job, 0
 * is a stop by the user and gives false, and another number is the page named in the error.
 */
#include "report_printing.h"

#include "app_error.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>

namespace globturn {

namespace {

// Why the printer could not be opened, in the words the user reads.
std::string CannotOpen(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return "Cannot print: " + QDir::toNativeSeparators(printer.outputFileName()).toStdString() +
               " cannot be written";
    }
    // PDF output without a file name is treated like a printer without a name: there is no printer
    // to open.
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty()) {
        return "Cannot print: no printer is available. File > Export PDF writes the same pages "
               "to a file";
    }
    return "Cannot print: the printer " + printer.printerName().toStdString() + " cannot be opened";
}

} // namespace

bool PrintReport(QPrinter& printer, const RunSheetContent& content, const SheetProgress& progress) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw AppError(CannotOpen(printer));
    }
    const std::optional<int> stopped = PaintRunSheet(painter, printer, content, progress);
    if (stopped == 0) {
        // Aborted while the painter is still active, since ending it first would complete the job.
        printer.abort();
        painter.end();
        return false;
    }
    if (stopped) {
        painter.end();
        throw AppError("Cannot print: the printer stopped before page " + std::to_string(*stopped));
    }
    if (!painter.end()) {
        throw AppError("Cannot print: the printer did not finish the job");
    }
    return true;
}

} // namespace globturn
