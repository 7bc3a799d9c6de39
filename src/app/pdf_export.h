// File > Export PDF: the run sheet's pages, as Print makes them, in a PDF file.
#pragma once

#include "run_sheet_painter.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <optional>

namespace globturn {

// The run sheet as a PDF document titled "Ball Cutting Profile", on pages of `layout`; nothing
// when `progress` stopped it.
std::optional<QByteArray> RunSheetPdf(const RunSheetContent& content, const QPageLayout& layout,
                                      const SheetProgress& progress = {});

// Writes that document to `path` as reports are saved: whole or not at all, and only over a
// regular file. Throws AppError "Cannot create file <path>". Gives false, with nothing written,
// when `progress` stopped it.
bool ExportPdf(const QString& path, const RunSheetContent& content, const QPageLayout& layout,
               const SheetProgress& progress = {});

} // namespace globturn
