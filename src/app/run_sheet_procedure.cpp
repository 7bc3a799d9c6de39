/*
 * Words the cutting procedure for paper, one translated string per printed line. CuttingProcedure
 * splits the schedule into stretches, each with its tool, its width and its groups of rows that
 * move alike, and Lines puts that result into sentences. The general steps come first; then each
 * stretch gets a line with its name, rows and tool, followed by one line per group of rows. Some
 * wording depends on the stretches already written, so the loop has to take them in the order they
 * come.
 */
#include "run_sheet_procedure.h"

#include "cutting_procedure.h"

namespace globturn {
namespace {

// The length comes from the string itself, so an empty text gives an empty QString.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QStringList RunSheetProcedure::Lines(const CutSchedule& schedule, char decimalSeparator) {
    const std::vector<ProcedureStretch> stretches = CuttingProcedure(schedule, decimalSeparator);
    if (stretches.empty()) {
        return {};
    }
    // Has to be known before the first line is written: step 5 explains ST, SD and XS only if some
    // group, in whichever stretch, stops at XS. With plunges and outward traverses alone, the
    // shorter step is used.
    bool traverses = false;
    for (const ProcedureStretch& stretch : stretches) {
        for (const ProcedureRows& rows : stretch.Rows) {
            traverses = traverses || rows.Motion == RowMotion::ToStop;
        }
    }
    // The tool texts further down send the reader back to step 1 by its number ("as in 1"), so
    // renumbering the steps means changing those texts too.
    QStringList lines{
        tr("At the lathe:"),
        tr("1. Set both dial origins with the first stretch's tool touching: the carriage's with "
           "the tool on the end face, the cross slide's with the tool on the bar's surface."),
        tr("2. For each row: back the cross slide out, then wind the carriage to XT/XD, always "
           "moving towards the chuck, so the leadscrew's backlash is taken up the same way each "
           "time."),
        tr("3. Feed the cross slide in to YT/YD, coming from outside."),
        tr("4. Traverse, or plunge, as the row's stretch says below, then tick the row's box."),
        traverses ? tr("5. XT and YT count whole turns past the origin mark; XD and YD the "
                       "divisions after them; ST and SD the same at XS, where a traverse stops.")
                  : tr("5. XT and YT count whole turns past the origin mark; XD and YD the "
                       "divisions after them."),
    };
    // What the earlier stretches have already told the reader: whether there were any, and whether
    // the facing tool was among their tools.
    bool first = true;
    bool facingUsed = false;
    for (const ProcedureStretch& stretch : stretches) {
        QString name;
        switch (stretch.Kind) {
        case StretchKind::Flank:
            name = tr("Flank %1").arg(stretch.Number);
            break;
        case StretchKind::Valley:
            name = stretch.SecondHalf ? tr("The second half") : tr("Valley %1").arg(stretch.Number);
            break;
        case StretchKind::PartOff:
            name = tr("Parting off");
            break;
        }
        // Each stretch must hold at least one group, and its groups must be in row order: groups 4
        // to 6 and 7 to 9 are announced as "rows 4 to 9", a lone group 12 to 12 as "row 12".
        const ProcedureRows& firstRows = stretch.Rows.front();
        const ProcedureRows& lastRows = stretch.Rows.back();
        const QString span = firstRows.First == lastRows.Last
                                 ? tr("row %1").arg(firstRows.First)
                                 : tr("rows %1 to %2").arg(firstRows.First).arg(lastRows.Last);
        const QString width = FromUtf8(stretch.ToolWidth);
        QString tool;
        // CutHalf::First is the facing tool's half. Facing, parting, then facing again reads "the
        // facing tool", "change to the parting tool", "change back to the facing tool".
        if (stretch.Tool == CutHalf::First) {
            tool = !stretch.ChangesTool ? tr("the facing tool; XF reads its chuck-side corner.")
                   : facingUsed ? tr("change back to the facing tool and touch it off again as "
                                     "in 1; XF reads its chuck-side corner.")
                                : tr("change to the facing tool and touch it off as in 1; XF "
                                     "reads its chuck-side corner.");
            // Set even when the stretch changes no tool, so that a job starting with the facing
            // tool says "change back" on its return.
            facingUsed = true;
        } else if (stretch.ChangesTool) {
            tool = tr("change to the parting tool, %1 wide, and touch it off: the carriage's "
                      "origin with its chuck-side edge on the end face, the cross slide's with "
                      "its edge on the bar's surface where no cut has reached; XF and XS read "
                      "its chuck-side edge.")
                       .arg(width);
        } else {
            // Without a change, the parting tool's reference edge is explained only if the table
            // starts with it; later stretches say "as before".
            tool = first ? tr("the parting tool, %1 wide; XF and XS read its chuck-side edge.")
                               .arg(width)
                         : tr("the parting tool, %1 wide, as before.").arg(width);
        }
        // One call fills all the markers, so a percent sign within an inserted text is not taken
        // for a marker.
        lines << tr("%1, %2: %3").arg(name, span, tool);
        for (const ProcedureRows& rows : stretch.Rows) {
            const QString which = rows.First == rows.Last
                                      ? tr("Row %1").arg(rows.First)
                                      : tr("Rows %1 to %2").arg(rows.First).arg(rows.Last);
            QString how;
            switch (rows.Motion) {
            case RowMotion::OutPastTheEnd:
                how = tr("traverse out towards the end of the bar, past the end face.");
                break;
            case RowMotion::ToStop:
                // An empty StopXS leaves no single stop to print for the group, so the line refers
                // to each row's own XS. Otherwise the stop is printed with its dial reading, turns
                // plus divisions.
                how = rows.StopXS.empty()
                          ? tr("traverse to XS, each row's own, towards the chuck, and stop "
                               "there.")
                          : tr("traverse to XS %1 (turns %2 + %3) towards the chuck, and stop "
                               "there.")
                                .arg(FromUtf8(rows.StopXS), FromUtf8(rows.StopTurns),
                                     FromUtf8(rows.StopDivisions));
                break;
            case RowMotion::Plunge:
                how = tr("plunge only: feed in to YT/YD and back out, no traverse.");
                break;
            }
            if (!rows.Roughing) {
                lines << tr("  %1: %2").arg(which, how);
            } else if (rows.First == rows.Last) {
                lines << tr("  %1, a roughing pass (marked roughing): %2").arg(which, how);
            } else {
                lines << tr("  %1, roughing passes (marked roughing): %2").arg(which, how);
            }
        }
        // The row that parts the work off is taken to be the stretch's last one, so this line
        // follows those of its groups.
        if (stretch.PartsOff) {
            lines
                << tr("  Row %1 parts the work off: feed it in past the axis.").arg(lastRows.Last);
        }
        first = false;
    }
    return lines;
}

} // namespace globturn
