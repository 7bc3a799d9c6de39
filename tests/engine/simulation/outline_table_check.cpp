/*
 * Takes a printed cutting table, rebuilds its rows, simulates the outline they leave and turns
 * each disagreement with the job or with the table's own figures into a finding. Control runs one
 * way: the needed columns are confirmed, the rows are read once and simulated, then the printed
 * values, the cuts and the leftovers are checked in turn. The rows, the findings and the marks for
 * rows that answer for a step are shared state, filled along the way, so the order of the calls
 * matters. The steps, given as stretches of length along the finished outline, link each row to
 * the material it is held responsible for.
 */
#include "outline_table_check.h"

#include "outline_leftover.h"
#include "outline_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace globturn::simulation {
namespace {

// Six decimals whatever number of places the table prints, so a difference just over a tolerance
// still shows in the finding. snprintf cuts a value too long for the buffer short instead of
// writing past it.
std::string Fixed(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    return buffer;
}

// The rows as the table prints them, each with its tool; the part-off is the last row of a job
// parted off, its work diameter 0.
std::vector<OutlineRow> RowsOf(const OutlineJob& job, const ReadTable& table) {
    const bool showsStop = table.Column("XS").has_value();
    std::vector<OutlineRow> rows;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const ReadRow& read = table.Rows[i];
        OutlineRow row;
        row.Tool = table.ToolOf(read) == ReadTool::Valley ? CutTool::Valley : CutTool::Facing;
        row.XF = table.Cell(read, "XF");
        row.YF = table.Cell(read, "YF");
        row.XS = showsStop ? table.Cell(read, "XS") : row.XF;
        row.Roughing = read.Roughing;
        // All three conditions are needed: a final row whose work diameter is 0 in a job without a
        // part-off stays an ordinary row. The tool is then forced to the valley tool, whatever the
        // table names, because the simulation reads a part-off as a valley plunge.
        row.PartOff = job.PartOff && i + 1 == table.Rows.size() && table.Cell(read, "WD") == 0;
        if (row.PartOff) {
            row.Tool = CutTool::Valley;
        }
        rows.push_back(row);
    }
    return rows;
}

// One run over one table. The findings pile up in findings_ and are not cleared, so a second Run
// on the same object would repeat them. rows_[i] and table_.Rows[i] are the same row throughout,
// and the checks index both with one i.
class Checker {
public:
    // Members are initialised in the order they are declared, not the order written here: work_
    // takes barRadius_, so barRadius_ must stay declared before it.
    Checker(const OutlineJob& job, const ReadTable& table, const OutlineRules& rules)
        : job_(job), table_(table), rules_(rules),
          tolerance_(OutlineTolerances::ForPlaces(job.Places)), barRadius_(0.5 * job.BarDiameter),
          work_(barRadius_, job.Points, job.PartOff) {}

    std::vector<TableFinding> Run() {
        // Later steps rely on at least one row: CheckRows takes rows_.back() and CheckLeftovers
        // dereferences the result of max_element.
        if (table_.Rows.empty()) {
            Report("no rows", "the table has none");
            return findings_;
        }
        // These three are read for each row without asking again, so the run stops at the first
        // one absent. XS and LH may be absent and are tested for where they are used.
        for (const char* column : {"XF", "YF", "WD"}) {
            if (!table_.Column(column)) {
                Report("column not shown", column);
                return findings_;
            }
        }
        rows_ = RowsOf(job_, table_);
        // The constructor throws std::invalid_argument for a valley corner larger than half the
        // tool's width. Nothing here catches it, so it reaches the caller instead of becoming a
        // finding.
        const OutlineSimulation sim(
            {barRadius_, job_.FacingCorner, job_.ToolWidth, job_.ValleyCorner}, work_, rows_);
        CheckRows();
        CheckCuts(sim);
        // Steps also fills answers_, which CheckLeftovers reads, so it has to run first. It may
        // add findings of its own for rows that touch no fitting stretch.
        const LeftoverMap left(sim, Steps(sim));
        CheckLeftovers(left);
        const LeftPoint ring = left.Unanswered(tolerance_.Margin, tolerance_.Ring);
        if (ring.Height > 0) {
            Report("ring left where a tool reaches",
                   Fixed(ring.Height) + " above the work at x = " + Fixed(ring.At.X) +
                       ", r = " + Fixed(ring.At.Y));
        }
        return findings_;
    }

private:
    void Report(std::string check, std::string detail) {
        findings_.push_back({std::move(check), std::move(detail)});
    }
    // Names a row by the number the table prints, not by its index, so a reader can find it in the
    // table.
    std::string Cut(std::size_t row) const { return "cut " + std::to_string(table_.Rows[row].N); }

    // What the rows print of themselves: the work diameter, where a valley row stops, the part-off.
    void CheckRows() {
        const bool showsStop = table_.Column("XS").has_value();
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const OutlineRow& row = rows_[i];
            // A part-off may plunge past the axis, where the diameter is held at 0: a bar radius
            // of 10 with YF 10.5 gives −0.5, hence 0, which matches the printed 0. Being a
            // diameter, the flat carries YF's rounding twice.
            const double flat = 2 * std::max(barRadius_ - row.YF, 0.0);
            const double printed = table_.Cell(table_.Rows[i], "WD");
            if (std::fabs(printed - flat) > tolerance_.Cut) {
                Report("WD differs from the flat's diameter",
                       Cut(i) + " prints " + Fixed(printed) + ", flat " + Fixed(flat));
            }
            if (row.Tool == CutTool::Valley && !row.PartOff) {
                // Without the column each valley row would fail alike, so one finding stands for
                // them all. The return also skips the remaining rows and the part-off check below.
                if (!showsStop) {
                    Report("valley rows without XS", Cut(i));
                    return;
                }
                // XS equal to XF is a plunge and passes; only a stop before XF by more than the
                // tolerance is reported.
                if (row.XS < row.XF - tolerance_.Cut) {
                    Report("XS before XF",
                           Cut(i) + " stops at " + Fixed(row.XS) + " from " + Fixed(row.XF));
                }
            }
        }
        if (job_.PartOff) {
            const OutlineRow& last = rows_.back();
            if (!last.PartOff) {
                // The part-off's end-side face stands one tool width before XF: XF 22 with a tool
                // 2 wide puts it at 20, which must be the work's end.
                Report("no part-off row", "the last row's work diameter is not 0");
            } else if (std::fabs(last.XF - job_.ToolWidth - work_.End()) > tolerance_.Cut) {
                Report("part-off not at the last point", "its end-side face at " +
                                                             Fixed(last.XF - job_.ToolWidth) +
                                                             " for " + Fixed(work_.End()));
            }
        }
    }

    // Nothing cut into the work, and no row deeper than the depth of cut.
    void CheckCuts(const OutlineSimulation& sim) {
        const double from = std::max(0.0, work_.Start());
        // A part-off goes through the axis beyond the work's end, which would read as a cut into
        // the work, so the search stops at the end. Without one it goes on to the greatest x a row
        // reaches, so that cuts running past the last point are measured too.
        const double to = work_.PartedOff() ? work_.End() : std::max(work_.End(), sim.Reach());
        const Extreme lowest = sim.LowestCut(from, to);
        if (lowest.Value < -tolerance_.Cut) {
            Report("cut into the work", Fixed(-lowest.Value) + " deep at x = " + Fixed(lowest.X));
        }
        if (!job_.DepthOfCut) {
            return;
        }
        const std::vector<double> depths = sim.DepthsIntoStanding();
        for (std::size_t i = 0; i < depths.size(); ++i) {
            if (rows_[i].PartOff && !rules_.PartOffWithinDepth) {
                continue;
            }
            // Depth is taken against what the earlier rows left, so a missing pass shows up in the
            // next row: on a bar of radius 10, YF 2 followed by YF 5 cuts 3, too deep for a depth
            // of cut of 2.
            if (depths[i] > *job_.DepthOfCut + tolerance_.Cut) {
                Report("deeper than the depth of cut", Cut(i) + " cuts " + Fixed(depths[i]) +
                                                           " into what stands, of " +
                                                           Fixed(*job_.DepthOfCut));
            }
        }
    }

    // The stretch of the kind nearest the place along the outline, within what rounding may move
    // a contact: a valley's first corner may stand at the very top of its flank.
    const OutlineStretch* NearestStretch(double s, StretchKind kind) const {
        const OutlineStretch* nearest = nullptr;
        double distance = tolerance_.Ring;
        for (const OutlineStretch& stretch : work_.Stretches()) {
            // 0 inside the stretch, otherwise the distance to its nearer end: for a stretch from
            // 10 to 20, a place at 20.004 is 0.004 off. Since distance starts at the tolerance,
            // anything farther gives null, and on a tie the later stretch wins.
            const double off = std::max({stretch.From - s, s - stretch.To, 0.0});
            if (stretch.Kind == kind && off <= distance) {
                nearest = &stretch;
                distance = off;
            }
        }
        return nearest;
    }

    // Each row's step, stretch by stretch of the table.
    std::vector<std::vector<Along>> Steps(const OutlineSimulation& sim) {
        // One entry for each row, so the steps can be indexed by row. Roughing and part-off rows
        // keep an empty entry and a false mark in answers_.
        std::vector<std::vector<Along>> steps(rows_.size());
        answers_.assign(rows_.size(), false);
        for (std::size_t st = 0; st < table_.Stretches.size(); ++st) {
            const std::size_t first = table_.Stretches[st].FirstRow;
            const std::size_t end = st + 1 < table_.Stretches.size()
                                        ? table_.Stretches[st + 1].FirstRow
                                        : table_.Rows.size();
            const bool valley = table_.Stretches[st].Tool == ReadTool::Valley;
            bool started = false;
            double endSide = 0; // the previous contact; a valley's on its end-side flank
            double chuckSide = 0;
            bool farEnd = false;
            for (std::size_t i = first; i < end; ++i) {
                if (rows_[i].PartOff || rows_[i].Roughing) {
                    continue;
                }
                answers_[i] = true;
                const double a =
                    valley ? sim.EndSideContact(i).Foot.S : sim.FacingContact(i).Foot.S;
                // The first row that is neither roughing nor part-off settles which stretch of the
                // work this group of rows cuts; the later ones continue from the contact before
                // them.
                if (!started) {
                    started = true;
                    const OutlineStretch* stretch =
                        NearestStretch(a, valley ? StretchKind::Valley : StretchKind::Facing);
                    if (!stretch) {
                        Report(valley ? "valley row off every valley"
                                      : "facing row off every flank",
                               Cut(i) + " touches the outline " + Fixed(a) + " along it");
                    }
                    // With no stretch found, the row starts from its own contacts, so its step has
                    // no length and the rows after it can still be followed.
                    endSide = stretch ? stretch->From : a;
                    chuckSide = stretch ? stretch->To : sim.ChuckSideContact(i).Foot.S;
                    farEnd = stretch && stretch->ToFarEnd;
                }
                // Each step runs from the previous contact to this one, ordered because contacts
                // may move back along the outline. For a valley from 10 to 30 with contacts 12 and
                // 28, then 14 and 26, the first row gets 10 to 12 and 28 to 30, the second 12 to
                // 14 and 26 to 28.
                steps[i].push_back({std::min(endSide, a), std::max(endSide, a)});
                endSide = a;
                // A valley that runs to the far end gets no chuck-side step; its rows answer on
                // the end-side flank alone.
                if (valley && !farEnd) {
                    const double c = sim.ChuckSideContact(i).Foot.S;
                    steps[i].push_back({std::min(c, chuckSide), std::max(c, chuckSide)});
                    chuckSide = c;
                }
            }
        }
        return steps;
    }

    // LH and the footer against what is left, and the plans where they ask for a leftover.
    void CheckLeftovers(const LeftoverMap& left) {
        const bool showsLeftover = table_.Column("LH").has_value();
        const double e = job_.Leftover;
        std::vector<double> printed(rows_.size(), 0.0);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (showsLeftover) {
                printed[i] = table_.Cell(table_.Rows[i], "LH");
            }
            // Such a row is responsible for no place on the outline, so its printed LH must be 0
            // within the tolerance, and the plan check below is skipped for it.
            if (!answers_[i]) {
                if (showsLeftover && std::fabs(printed[i]) > tolerance_.Leftover) {
                    Report("LH of a row that answers for no step",
                           Cut(i) + " prints " + Fixed(printed[i]));
                }
                continue;
            }
            if (showsLeftover) {
                CheckLeftover(left, i, printed[i]);
            }
            // Judged on the simulated leftover, whether or not the table prints LH, and only on
            // what a tool could still take. With 0.05 asked and a tolerance of 0.003, the value
            // passed on is 0.053.
            if (job_.Plan == "leftover") {
                const LeftPoint most =
                    left.Reachable(i, tolerance_.Margin, e + tolerance_.Leftover);
                if (most.Height > 0) {
                    Report("leftover plan leaves more than asked",
                           Cut(i) + " leaves " + Fixed(most.Height) +
                               " at x = " + Fixed(most.At.X) + " of " + Fixed(e));
                }
            }
        }
        if (job_.Plan == "cuts") {
            CheckEqualSteps(left);
        }
        if (!showsLeftover) {
            return;
        }
        const double largest = *std::max_element(printed.begin(), printed.end());
        for (const LargestLine& line : table_.Largest) {
            if (line.Name != "Largest leftover") {
                continue;
            }
            // The footer must pass twice: its value is the largest printed LH, and the cut it
            // names prints that value. When two cuts tie, naming either passes. A cut number not
            // found in the table leaves atNamed false, and the test against end() keeps the cell
            // from being read.
            const auto named = std::find_if(table_.Rows.begin(), table_.Rows.end(),
                                            [&](const ReadRow& row) { return row.N == line.Cut; });
            const bool atNamed =
                named != table_.Rows.end() &&
                std::fabs(table_.Cell(*named, "LH") - line.Value) <= tolerance_.Leftover;
            if (std::fabs(line.Value - largest) > tolerance_.Leftover || !atNamed) {
                Report("footer differs from the largest leftover",
                       "prints " + Fixed(line.Value) + " at cut " + std::to_string(line.Cut) +
                           ", the largest LH " + Fixed(largest));
            }
        }
    }

    // The rule decides which figure the printed LH may match: All accepts only the whole leftover,
    // Either accepts the whole, the reachable part or a value between them, and any other rule
    // accepts only the reachable part. If 0.293 is left in a fillet no tool reaches, the reachable
    // part is 0, and a printed 0.150 passes under Either alone.
    void CheckLeftover(const LeftoverMap& left, std::size_t i, double printed) {
        const double all = left.Left(i).Height;
        const bool likeAll = std::fabs(printed - all) <= tolerance_.Leftover;
        if (rules_.Leftover == LeftoverCounts::All && likeAll) {
            return;
        }
        if (rules_.Leftover == LeftoverCounts::Either && likeAll) {
            return;
        }
        const double reachable = left.Reachable(i, tolerance_.Margin).Height;
        const bool likeReachable = std::fabs(printed - reachable) <= tolerance_.Leftover;
        if (rules_.Leftover != LeftoverCounts::All && likeReachable) {
            return;
        }
        // The step's own corner may count part of what no tool could take beside it.
        const bool between =
            printed >= reachable - tolerance_.Leftover && printed <= all + tolerance_.Leftover;
        if (rules_.Leftover == LeftoverCounts::Either && between) {
            return;
        }
        Report("LH differs from what is left", Cut(i) + " prints " + Fixed(printed) + ", leaves " +
                                                   Fixed(all) + " (a tool could take " +
                                                   Fixed(reachable) + ")");
    }

    // The number-of-cuts plan: within a stretch every step but the last leaves the same, the last
    // no more. Steps that hold what no tool reaches are left out.
    void CheckEqualSteps(const LeftoverMap& left) {
        for (std::size_t st = 0; st < table_.Stretches.size(); ++st) {
            const std::size_t first = table_.Stretches[st].FirstRow;
            const std::size_t end = st + 1 < table_.Stretches.size()
                                        ? table_.Stretches[st + 1].FirstRow
                                        : table_.Rows.size();
            std::vector<std::pair<std::size_t, double>> steps;
            for (std::size_t i = first; i < end; ++i) {
                if (!answers_[i]) {
                    continue;
                }
                const double reachable = left.Reachable(i, tolerance_.Margin).Height;
                const double all = left.Left(i).Height;
                if (all > reachable + tolerance_.Leftover || all <= tolerance_.Leftover) {
                    continue; // holds what no tool reaches, or leaves nothing (the first row)
                }
                steps.emplace_back(i, reachable);
            }
            // The last step is judged apart from the rest, so three are needed to leave two that
            // can be compared.
            if (steps.size() < 3) {
                continue;
            }
            double least = steps.front().second;
            double most = least;
            for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
                least = std::min(least, steps[k].second);
                most = std::max(most, steps[k].second);
            }
            // Two steps may each be off by one tolerance in opposite directions, hence twice the
            // tolerance for the spread. With a tolerance of 0.003, steps of 0.121, 0.122, 0.120
            // and a last of 0.060 pass: the spread is 0.002, and the last may be as small as it
            // likes.
            if (most - least > 2 * tolerance_.Leftover ||
                steps.back().second > most + tolerance_.Leftover) {
                Report("number-of-cuts plan steps unequal",
                       "stretch " + std::to_string(st) + ": steps leave " + Fixed(least) + " to " +
                           Fixed(most) + ", the last " + Fixed(steps.back().second));
            }
        }
    }

    // The job, table and rules are held by reference, so they must outlive the checker.
    const OutlineJob& job_;
    const ReadTable& table_;
    const OutlineRules& rules_;
    const OutlineTolerances tolerance_;
    const double barRadius_;
    const FinishedOutline work_;
    std::vector<OutlineRow> rows_;
    std::vector<bool> answers_; // whether the row answers for a step
    std::vector<TableFinding> findings_;
};

} // namespace

OutlineTolerances OutlineTolerances::ForPlaces(int places) {
    // A printed position is within half a last place; a rebuilt region within about a place, a
    // leftover within half a place more. A tool takes a point only by clearly more than rounding,
    // and a ring is what stands clearly above it.
    const double unit = std::pow(10.0, -places);
    // Three places give a unit of 0.001 and so 0.002, 0.003, 0.02 and 0.01. The floor of 1e-4
    // takes over at fine printing: at six places 20 units are only 0.00002.
    return {2 * unit, 3 * unit, std::max(1e-4, 20 * unit), std::max(1e-4, 10 * unit)};
}

// The checker is a temporary that lives until the return value is made, so its references to the
// arguments hold for the whole run. An empty result means that no check reported anything.
std::vector<TableFinding> CheckOutlineTable(const OutlineJob& job, const ReadTable& table,
                                            const OutlineRules& rules) {
    return Checker(job, table, rules).Run();
}

} // namespace globturn::simulation
