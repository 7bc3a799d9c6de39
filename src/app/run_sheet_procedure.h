// The run sheet's procedure in the user's language: how the table is cut at the lathe, first the
// steps of every row, then stretch by stretch which tool cuts it, where the tool changes and is
// touched off, which rows are roughing passes, and where each traverse stops ("traverse to XS")
// or that a row is a plunge only.
#pragma once

#include "cut_schedule.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace globturn {

class RunSheetProcedure {
    Q_DECLARE_TR_FUNCTIONS(RunSheetProcedure)

public:
    // The procedure's lines for the schedule's table; none for a schedule without rows.
    static QStringList Lines(const CutSchedule& schedule, char decimalSeparator);
};

} // namespace globturn
