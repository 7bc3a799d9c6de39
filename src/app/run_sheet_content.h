// What Print and Export PDF put on paper for the window's table: the report area's text as it
// stands, the feed directions and the procedure for the schedule, the picture as paper shows it.
#pragma once

#include "cut_schedule.h"
#include "profile_picture.h"
#include "report_columns.h"
#include "run_sheet_painter.h"

#include <QFont>
#include <QString>

class QLocale;

namespace globturn {

// The sheet of `schedule` whose report reads `reportText` (hand edits included) in `font`; the
// columns ticked and the separator are those the window wrote its report with, so that a row
// that differs from the computed table can be marked.
RunSheetContent RunSheetContentOf(const CutSchedule& schedule, const QString& reportText,
                                  const QFont& font, const ProfilePicture* paper,
                                  const ShownColumns& columns, char decimalSeparator,
                                  const QLocale& locale);

} // namespace globturn
