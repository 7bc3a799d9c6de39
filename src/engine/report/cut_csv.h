// The table as CSV for spreadsheets: a header record of the shown cells' names, then one record
// per cut with the cells as the table writes them, without the blanks that align them.
#pragma once

#include "cut_report.h"

#include <string>

namespace globturn {

// ';' where the decimal separator is ',' (so that "0,050" stays one field), ',' otherwise.
char CsvFieldSeparator(char decimalSeparator);

// Writes the records of `schedule` into `sink`, one AppendLine each, without line ends: the
// header record always, then one record per row computed (complete or not).
void WriteCutCsv(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                 CutReportSink& sink);

// The same records as one UTF-8 text, each ended by CR LF.
std::string CutCsvText(const CutSchedule& schedule, const ShownColumns& columns,
                       char decimalSeparator);

} // namespace globturn
