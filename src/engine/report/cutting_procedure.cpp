/*
 * Turns a computed schedule's rows into the facts a machinist needs, one entry per stretch, each
 * holding its rows grouped into runs. CuttingProcedure cuts the row list wherever the stretch
 * index changes and hands each slice to RunsOf, which asks MotionOf how a row moves and merges
 * neighbours cut alike. Stops are compared and stored as cell text, not as raw numbers, so rows
 * whose stops are written the same count as sharing one. The tool in the toolpost is carried from
 * one stretch to the next, so the stretches must be visited in table order.
 */
#include "cutting_procedure.h"

#include "number_text.h"
#include "report_columns.h"

namespace globturn {
namespace {

std::string Cell(std::string_view name, const CutRow& row, const CutJob& job, char separator) {
    return CellText(FindColumnCell(name), row, job.LengthPlaces, separator);
}

// A valley row whose stop the table writes as its start is a plunge to the machinist.
RowMotion MotionOf(const CutRow& row, const CutJob& job, char separator) {
    if (row.Half == CutHalf::First) {
        return RowMotion::OutPastTheEnd;
    }
    // If XS is 1.2504 and XF 1.2501, both written 1.250 at three places, the row is a plunge
    // although XS is larger.
    return row.XS > row.XF && Cell("XS", row, job, separator) != Cell("XF", row, job, separator)
               ? RowMotion::ToStop
               : RowMotion::Plunge;
}

// The stretch's rows [first, end) in runs of rows cut alike, each traverse's stop named where
// the run's rows share it.
std::vector<ProcedureRows> RunsOf(const CutSchedule& schedule, std::size_t first, std::size_t end,
                                  char separator) {
    std::vector<ProcedureRows> runs;
    for (std::size_t i = first; i < end; ++i) {
        const CutRow& row = schedule.Rows[i];
        const RowMotion motion = MotionOf(row, schedule.Job, separator);
        const std::string stop =
            motion == RowMotion::ToStop ? Cell("XS", row, schedule.Job, separator) : "";
        // Only the run just before is a candidate: roughing, finishing and roughing again make
        // three runs, which keeps First to Last free of foreign rows.
        if (!runs.empty() && runs.back().Roughing == row.Roughing && runs.back().Motion == motion) {
            ProcedureRows& run = runs.back();
            run.Last = row.N;
            // The stop is only ever cleared here, so a run that has lost its common stop does not
            // regain it.
            if (run.StopXS != stop) {
                run.StopXS.clear();
                run.StopTurns.clear();
                run.StopDivisions.clear();
            }
            continue;
        }
        ProcedureRows run;
        run.First = row.N;
        run.Last = row.N;
        run.Roughing = row.Roughing;
        run.Motion = motion;
        if (motion == RowMotion::ToStop) {
            run.StopXS = stop;
            run.StopTurns = Cell("ST", row, schedule.Job, separator);
            run.StopDivisions = Cell("SD", row, schedule.Job, separator);
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

} // namespace

std::vector<ProcedureStretch> CuttingProcedure(const CutSchedule& schedule, char decimalSeparator) {
    std::vector<ProcedureStretch> procedure;
    const std::vector<CutRow>& rows = schedule.Rows;
    const std::string width =
        FloatToStrF(schedule.Job.ToolWidth, FloatFormat::General, 15, 4, decimalSeparator);
    // The first stretch's tool stands in the toolpost when the dials are first set.
    CutHalf inThePost = rows.empty() ? CutHalf::First : rows.front().Half;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end].Stretch == rows[i].Stretch) {
            ++end;
        }
        ProcedureStretch stretch;
        const auto index = static_cast<std::size_t>(rows[i].Stretch);
        // A row whose index names no stretch keeps the defaults of ProcedureStretch: a flank,
        // number 1.
        if (rows[i].Stretch >= 0 && index < schedule.Stretches.size()) {
            const CutStretch& cut = schedule.Stretches[index];
            stretch.Kind = cut.Kind;
            stretch.Number = cut.Number;
            stretch.SecondHalf = cut.SecondHalf;
        }
        stretch.Tool = rows[i].Half;
        stretch.ToolWidth = width;
        stretch.ChangesTool = stretch.Tool != inThePost;
        inThePost = stretch.Tool;
        const CutRow& last = rows[end - 1];
        // All conditions are needed: only the table's last stretch can part the work off, and a
        // zero WD alone does not prove it.
        stretch.PartsOff = end == rows.size() && schedule.Finished.PartedOff &&
                           last.Half == CutHalf::Second && last.WD == 0;
        stretch.Rows = RunsOf(schedule, i, end, decimalSeparator);
        procedure.push_back(std::move(stretch));
        i = end;
    }
    return procedure;
}

} // namespace globturn
