// Print: the run sheet on the printer the user chose, as one job.
#pragma once

#include "run_sheet_painter.h"

class QPrinter;

namespace globturn {

// Prints the run sheet on `printer` as one job. Throws AppError "Cannot print: ..." when the
// printer cannot be opened or stops during the job.
void PrintReport(QPrinter& printer, const RunSheetContent& content);

} // namespace globturn
