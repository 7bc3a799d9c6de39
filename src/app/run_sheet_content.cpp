/*
 * Gathers what the run sheet is drawn from into one value. Text, font, picture, units and date are
 * filled for every schedule; feed lines, procedure and computed text only for one that makes a
 * table.
 */
#include "run_sheet_content.h"

#include "cut_report.h"
#include "run_sheet_procedure.h"
#include "run_sheet_text.h"

#include <QDate>
#include <QLocale>

namespace globturn {

RunSheetContent RunSheetContentOf(const CutSchedule& schedule, const QString& reportText,
                                  const QFont& font, const ProfilePicture* paper,
                                  const ShownColumns& columns, char decimalSeparator,
                                  const QLocale& locale) {
    RunSheetContent content;
    content.Text = reportText;
    content.Font = font;
    // Passed on by pointer, so the caller keeps the picture alive until the sheet is drawn.
    content.Picture = paper;
    if (!MakesNoTable(schedule.End)) {
        const auto feeds = FeedDirectionLines(schedule.Job);
        content.FeedLines.assign(feeds.begin(), feeds.end());
        for (const QString& line : RunSheetProcedure::Lines(schedule, decimalSeparator)) {
            content.Procedure.push_back(line.toStdString());
        }
        // Built afresh from the schedule, so it can differ from Text once the user has typed in
        // the report area.
        const std::string computed = CutReportText(schedule, columns, decimalSeparator);
        content.ComputedText =
            QString::fromUtf8(computed.data(), static_cast<qsizetype>(computed.size()));
    }
    content.Units = QString::fromLatin1(UnitName(schedule.Job.Units));
    content.Date = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    return content;
}

} // namespace globturn
