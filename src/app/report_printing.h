// Print: the run sheet on the printer the user chose, as one job.
#pragma once

#include "run_sheet_painter.h"

class QPrinter;

namespace globturn {

// Prints the run sheet on `printer` as one job. Throws AppError "Cannot print: ..." when the
// printer cannot be opened or stops during the job. Gives false, the job aborted, when
// `progress` stopped it.
bool PrintReport(QPrinter& printer, const RunSheetContent& content,
                 const SheetProgress& progress = {});

} // namespace globturn
