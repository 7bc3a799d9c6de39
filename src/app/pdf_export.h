// File > Export PDF: the run sheet's pages, as Print makes them, in a PDF file.
#pragma once

#include "run_sheet_painter.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

namespace globturn {

// The run sheet as a PDF document titled "Ball Cutting Profile", on pages of `layout`.
QByteArray RunSheetPdf(const RunSheetContent& content, const QPageLayout& layout);

// Writes that document to `path` as reports are saved: whole or not at all, and only over a
// regular file. Throws AppError "Cannot create file <path>".
void ExportPdf(const QString& path, const RunSheetContent& content, const QPageLayout& layout);

} // namespace globturn
