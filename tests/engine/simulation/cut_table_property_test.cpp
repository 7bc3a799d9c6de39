// Random jobs through the report text, checked against the simulation of their cuts: every tool
// stood where its printed row puts it, the outline they leave measured against the ball, the
// neck, the bar and the table's own leftover column and footer.
#include "cut_report.h"
#include "cut_simulation.h"
#include "input_fields.h"
#include "report_columns.h"
#include "report_table_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace globturn {
namespace {

using simulation::CutSimulation;

// A job as globturn-table's options, each value written with two decimals so that the command
// line repeats it exactly.
struct RandomJob {
    std::vector<std::pair<std::string, std::string>> Options;
    double Ball = 0;
    double Bar = 0;
    double Rho = 0;
    double Width = 0;
    double Neck = 0; // diameter; 0: none
    std::string Plan;
    double Leftover = 0;
    int Places = 3;
    double CrossDivision = 0.025; // what one cross division takes off the radius
    double LongDivision = 0.025;

    std::string CommandLine() const {
        std::string line = "globturn-table";
        for (const auto& [option, value] : Options) {
            line += " " + option + (value.empty() ? "" : " " + value);
        }
        return line;
    }
};

std::string Text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

double Hundredths(double value) {
    return std::round(value * 100) / 100;
}

// What the random jobs may hold.
struct JobRange {
    bool Corners = true;
    bool Necks = true;
    // Whether the footer must also name the band past the last cut where the first half stops
    // short of its end.
    bool BandInFooter = true;
    bool ThinBars = true;
    // How the parting tool reaches towards the chuck between the second half's cuts.
    simulation::SecondHalfFeed Feed = simulation::SecondHalfFeed::Along;
    // Whether a parting tool narrower than its corner's radius ends within the corner.
    bool WidthCutsCorner = false;
    // Readings set back to whole divisions, on dials of every kind.
    bool WholeDivisions = false;
};

RandomJob MakeJob(std::mt19937_64& random, const JobRange& range) {
    std::uniform_real_distribution<double> unit(0, 1);
    RandomJob job;
    job.Ball = Hundredths(10 + 30 * unit(random));
    // Bars thinner and thicker than the ball.
    job.Bar = Hundredths(job.Ball *
                         (range.ThinBars ? 0.75 + 0.55 * unit(random) : 1 + 0.3 * unit(random)));
    const double radius = 0.5 * job.Ball;
    job.Options = {{"--ball", Text(job.Ball)}, {"--bar", Text(job.Bar)}};
    const int plan = static_cast<int>(random() % 3);
    if (plan == 0) {
        job.Plan = "increment";
        job.Options.emplace_back("--increment",
                                 Text(std::max(0.05, radius * (0.02 + 0.3 * unit(random)))));
    } else if (plan == 1) {
        job.Plan = "leftover";
        job.Leftover = Hundredths(0.01 + 0.49 * unit(random));
        job.Options.emplace_back("--plan", "leftover");
        job.Options.emplace_back("--leftover", Text(job.Leftover));
    } else {
        job.Plan = "cuts";
        job.Options.emplace_back("--plan", "cuts");
        job.Options.emplace_back("--cuts", std::to_string(2 + random() % 39));
    }
    if (range.Corners && random() % 3 != 0) {
        job.Rho = Hundredths(0.05 + 1.95 * unit(random));
        job.Options.emplace_back("--corner-radius", Text(job.Rho));
    }
    if (range.Necks && random() % 2 == 0) {
        // Thinner than the ball and the bar.
        const double thinner = std::min(job.Ball, job.Bar);
        job.Neck = std::max(0.1, Hundredths(thinner * (0.1 + 0.85 * unit(random))));
        job.Options.emplace_back("--neck", Text(job.Neck));
        if (random() % 4 != 0) {
            job.Width = Hundredths(4 * unit(random));
            job.Options.emplace_back("--tool-width", Text(job.Width));
        }
    }
    if (random() % 5 == 0) {
        job.Places = 4 + static_cast<int>(random() % 3);
        job.Options.emplace_back("--places", std::to_string(job.Places));
    }
    if (range.WholeDivisions) {
        job.Options.emplace_back("--whole-divisions", "");
        // Dials of 0.01 to 0.05 a division, either way, zeroed or not, on the radius or the
        // diameter; places enough to print a division exactly.
        constexpr double Divisions[] = {0.01, 0.02, 0.025, 0.04, 0.05};
        job.CrossDivision = Divisions[random() % 5];
        job.LongDivision = Divisions[random() % 5];
        job.Options.emplace_back("--long-dist-per-div", std::to_string(job.LongDivision));
        job.Options.emplace_back("--cross-dist-per-div", std::to_string(job.CrossDivision));
        if (random() % 2 == 0) {
            job.Options.emplace_back("--long-origin", Text(100 * unit(random)));
            job.Options.emplace_back("--cross-origin", Text(100 * unit(random)));
        }
        if (random() % 3 == 0) {
            job.Options.emplace_back("--long-negative", "");
        }
        if (random() % 3 == 0) {
            job.Options.emplace_back("--cross-negative", "");
        }
        if (random() % 3 == 0) {
            job.Options.emplace_back("--cross-dial-diameter", "");
            job.CrossDivision *= 0.5;
        }
        job.Places = std::max(job.Places, 4);
        job.Options.emplace_back("--places", std::to_string(job.Places));
    }
    return job;
}

CutInputs InputsOf(const RandomJob& job) {
    CutInputs inputs('.');
    for (const auto& [option, value] : job.Options) {
        for (const InputField& field : InputFields()) {
            if (field.Option == option) {
                inputs.Set(field.Name,
                           field.Kind == InputKind::Flag ? std::string(field.OptionSets) : value);
            }
        }
    }
    return inputs;
}

class TextSink : public CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view line) override {
        text += line;
        text += '\n';
    }
};

// One check that failed: which, for which kind of job, and by how much.
struct Finding {
    std::string Check;
    std::string Detail;
};

// The kind of job a finding belongs to, so that one command line stands for each class.
std::string KindOf(const RandomJob& job, const JobRange& range) {
    std::string kind = "plan " + job.Plan;
    kind += job.Rho > 0 ? ", corner" : ", sharp";
    kind += job.Bar < job.Ball ? ", bar thinner" : ", bar thicker";
    if (job.Neck > 0) {
        kind += ", neck";
        if (range.WidthCutsCorner && job.Width < job.Rho) {
            kind += " (tool narrower than its corner)";
        }
    }
    return kind;
}

std::string Fixed(double value) {
    std::ostringstream out;
    out.precision(6);
    out << std::fixed << value;
    return out.str();
}

// The leftover between two cuts over the open stretch between their contacts, from the end face
// on: set back off the ball, a cut's contact may stand on a step of the outline, whose other side
// belongs to the next pair of cuts.
double OpenLeftover(const CutSimulation& sim, std::size_t previous, std::size_t current) {
    const double from = std::max(0.0, sim.Contact(previous).X);
    const double to = std::max(0.0, sim.Contact(current).X);
    const double nudge = 1e-9 * std::max({1.0, std::fabs(from), std::fabs(to)});
    if (!(std::fabs(to - from) > 2 * nudge)) {
        return 0;
    }
    const double lo = std::min(from, to) + nudge;
    const double hi = std::max(from, to) - nudge;
    return std::max(0.0, sim.Highest(lo, hi).Value);
}

// Runs the job through the report and checks its table against the simulation.
std::vector<Finding> CheckJob(const RandomJob& job, const JobRange& range,
                              std::size_t* rowCount = nullptr) {
    TextSink sink;
    ShownColumns columns = ShownColumns::None();
    for (const char* name : {"XF", "YF", "WD", "LH", "XT", "YT"}) {
        columns.Show(name);
    }
    const CutSchedule schedule = BuildCutTable(InputsOf(job), columns, '.', sink);
    if (schedule.End != ScheduleEnd::Complete) {
        return {{"table incomplete", schedule.Message}};
    }
    const ReadTable table = ReadReportTable(sink.text);
    if (table.Rows.size() != schedule.Rows.size()) {
        return {{"rows unread", std::to_string(table.Rows.size()) + " of " +
                                    std::to_string(schedule.Rows.size())}};
    }
    if (rowCount) {
        *rowCount = table.Rows.size();
    }
    // Which rows belong to the second half: after a heading between the rows, when the table has
    // one; else as the schedule computed them.
    std::size_t firstHalf = 0;
    if (table.RowsBeforeBreak) {
        firstHalf = *table.RowsBeforeBreak;
    } else {
        while (firstHalf < schedule.Rows.size() &&
               schedule.Rows[firstHalf].Half == CutHalf::First) {
            ++firstHalf;
        }
    }
    const double ballRadius = 0.5 * job.Ball;
    const double barRadius = 0.5 * job.Bar;
    const double neckRadius = 0.5 * job.Neck;
    std::vector<simulation::Cut> cuts;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        cuts.push_back({table.Cell(table.Rows[i], "XF"), table.Cell(table.Rows[i], "YF"),
                        i < firstHalf ? simulation::Half::First : simulation::Half::Second});
    }
    const CutSimulation sim(
        {barRadius, ballRadius, job.Rho, job.Width, range.Feed, range.WidthCutsCorner}, cuts);
    // Each printed position is within half a last place; the rebuilt outline within about a
    // place, and a printed leftover within half a place more.
    const double unit = std::pow(10.0, -job.Places);
    const double tolerance = 2 * unit;
    std::vector<Finding> findings;
    const auto report = [&findings](std::string check, std::string detail) {
        findings.push_back({std::move(check), std::move(detail)});
    };

    // Every contact on the ball and not above the bar.
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const double gap = sim.ContactGap(i);
        if (range.WholeDivisions ? gap < -tolerance : std::fabs(gap) > tolerance) {
            report(gap < 0 ? "corner cuts into the ball" : "corner stands off the ball",
                   "cut " + std::to_string(i) + " by " + Fixed(gap));
        }
        // Set back off a cut at the bar's surface, a tool may stand a division above it.
        const simulation::Point contact = sim.Contact(i);
        const double above = range.WholeDivisions ? job.CrossDivision : 0;
        if (contact.Y > barRadius + above + tolerance) {
            report("contact above the bar", "cut " + std::to_string(i) + " at r = " +
                                                Fixed(contact.Y) + ", bar " + Fixed(barRadius));
        }
    }
    // The work diameter is the flat's, or 0 where the flat passes the axis.
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const double flat = 2 * std::max(barRadius - cuts[i].YF, 0.0);
        const double printed = table.Cell(table.Rows[i], "WD");
        if (std::fabs(printed - flat) > tolerance) {
            report("WD differs from the flat's diameter", "cut " + std::to_string(i) + " prints " +
                                                              Fixed(printed) + ", flat " +
                                                              Fixed(flat));
        }
    }
    // Nothing below the ball, between any two contacts.
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const simulation::Extreme lowest = sim.LowestCut(sim.Contact(i - 1).X, sim.Contact(i).X);
        if (lowest.Value < -tolerance) {
            report("cut into the ball", "between cuts " + std::to_string(i - 1) + " and " +
                                            std::to_string(i) + ", " + Fixed(-lowest.Value) +
                                            " deep at x = " + Fixed(lowest.X));
        }
    }
    // The neck: nothing below it past the equator, and its diameter where the last cut made it.
    if (job.Neck > 0 && firstHalf < cuts.size()) {
        // As far as the last cut reaches: its chuck-side face, or its corner's lowest point
        // where the tool is narrower than the corner.
        const double end = std::max(cuts.back().XF, sim.CornerCentre(cuts.size() - 1).X);
        const simulation::Extreme lowest = sim.LowestRadius(ballRadius, end);
        if (lowest.Value < neckRadius - tolerance) {
            report("cut below the neck",
                   Fixed(neckRadius - lowest.Value) + " below at x = " + Fixed(lowest.X));
        }
        const simulation::Extreme neck = sim.LowestRadius(sim.Contact(cuts.size() - 1).X, end);
        // Set back to a whole division, the neck may stand up to one division thicker.
        const double setBack = range.WholeDivisions ? job.CrossDivision : 0;
        if (neck.Value < neckRadius - tolerance || neck.Value > neckRadius + setBack + tolerance) {
            report("neck not at its diameter",
                   "diameter " + Fixed(2 * neck.Value) + " for " + Fixed(job.Neck));
        }
    }
    // The leftover column, row by row.
    std::vector<double> leftovers(cuts.size(), 0.0);
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        leftovers[i] =
            range.WholeDivisions ? OpenLeftover(sim, i - 1, i) : sim.LeftoverBetween(i - 1, i);
        const double printed = table.Cell(table.Rows[i], "LH");
        if (std::fabs(printed - leftovers[i]) > tolerance) {
            report("LH differs from the leftover", "cut " + std::to_string(i) + " prints " +
                                                       Fixed(printed) + ", leaves " +
                                                       Fixed(leftovers[i]));
        }
    }
    // The footer: the largest leftover, or the band past the last cut where the first half stops
    // short of its end and no second half follows.
    double largest = *std::max_element(leftovers.begin(), leftovers.end());
    double band = 0;
    if (range.BandInFooter && firstHalf == cuts.size() && !cuts.empty()) {
        const double endX =
            barRadius >= ballRadius
                ? ballRadius
                : ballRadius - std::sqrt(ballRadius * ballRadius - barRadius * barRadius);
        const double lastX = sim.Contact(cuts.size() - 1).X;
        if (lastX < endX) {
            band = std::max(0.0, sim.Highest(lastX, endX).Value);
        }
    }
    for (const LargestLine& line : table.Largest) {
        if (line.Name != "Largest leftover") {
            continue;
        }
        const double expected = std::max(largest, band);
        const bool after = band > largest + tolerance;
        if (std::fabs(line.Value - expected) > tolerance ||
            (after != line.After && std::fabs(band - largest) > tolerance)) {
            report("footer differs from the largest leftover",
                   "prints " + Fixed(line.Value) + (line.After ? " after" : " at") + " cut " +
                       std::to_string(line.Cut) + ", cuts leave " + Fixed(largest) +
                       (band > 0 ? " and the band past the last " + Fixed(band) : ""));
        }
    }
    // Every reading a dial can be set to.
    if (range.WholeDivisions) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            for (const char* dial : {"XD", "YD"}) {
                const double reading = table.Cell(table.Rows[i], dial);
                if (reading != std::round(reading)) {
                    report("reading not a whole division", std::string(dial) + " of cut " +
                                                               std::to_string(i) + " reads " +
                                                               Fixed(reading));
                }
            }
        }
    }
    // The leftover plan: never above the asked leftover; with a corner, no step well below it
    // but the first half's last.
    if (job.Plan == "leftover") {
        // Set back to whole divisions, the cuts can meet the leftover only where the divisions
        // are fine beside it.
        const bool fineDivisions =
            job.Leftover >= 4 * std::max(job.LongDivision, job.CrossDivision);
        for (std::size_t i = 1; i < cuts.size() && (!range.WholeDivisions || fineDivisions); ++i) {
            if (leftovers[i] > job.Leftover + tolerance) {
                report("leftover plan leaves more than asked",
                       "cut " + std::to_string(i) + " leaves " + Fixed(leftovers[i]));
            }
        }
        if (job.Rho > 0 && !range.WholeDivisions) {
            for (std::size_t i = 1; i + 1 < firstHalf; ++i) {
                if (leftovers[i] < 0.9 * job.Leftover - tolerance) {
                    report("leftover plan step below 0.9 E", "cut " + std::to_string(i) +
                                                                 " leaves " + Fixed(leftovers[i]) +
                                                                 " of " + Fixed(job.Leftover));
                    break;
                }
            }
        }
    }
    // The number-of-cuts plan: every step of the first half leaves the same.
    if (job.Plan == "cuts" && firstHalf > 2 && !range.WholeDivisions) {
        const auto [least, most] = std::minmax_element(
            leftovers.begin() + 1, leftovers.begin() + static_cast<std::ptrdiff_t>(firstHalf));
        if (*most - *least > 2 * tolerance) {
            report("number-of-cuts plan steps unequal",
                   "steps leave " + Fixed(*least) + " to " + Fixed(*most));
        }
    }
    return findings;
}

// The failures over many jobs by check and kind of job, each with the shortest table that shows
// it.
class FindingClasses {
public:
    void Add(const RandomJob& job, const JobRange& range, std::size_t rows,
             const std::vector<Finding>& findings) {
        std::vector<std::string> seen;
        for (const Finding& finding : findings) {
            const std::string key = finding.Check + " | " + KindOf(job, range);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                continue;
            }
            seen.push_back(key);
            Example& example = classes_[key];
            ++example.Jobs;
            if (example.Jobs == 1 || rows < example.Rows) {
                example.Rows = rows;
                example.CommandLine = job.CommandLine();
                example.Detail = finding.Detail;
            }
        }
    }
    bool Empty() const { return classes_.empty(); }
    std::string Summary() const {
        std::string text;
        for (const auto& [key, example] : classes_) {
            text += key + ": " + std::to_string(example.Jobs) + " jobs; " + example.CommandLine +
                    " (" + std::to_string(example.Rows) + " rows; " + example.Detail + ")\n";
        }
        return text;
    }

private:
    struct Example {
        int Jobs = 0;
        std::size_t Rows = 0;
        std::string CommandLine;
        std::string Detail;
    };
    std::map<std::string, Example> classes_;
};

FindingClasses CheckRandomJobs(std::uint64_t seed, int count, const JobRange& range) {
    std::mt19937_64 random(seed);
    FindingClasses classes;
    for (int i = 0; i < count; ++i) {
        const RandomJob job = MakeJob(random, range);
        std::size_t rows = 0;
        classes.Add(job, range, rows, CheckJob(job, range, &rows));
    }
    return classes;
}

// Sharp tools alone, without and with a neck.
TEST(CutTableSimulation, sharpToolTablesWithoutNeckAgreeWithTheirCuts) {
    const FindingClasses classes = CheckRandomJobs(20261215, 300, {false, false, true, false});
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

TEST(CutTableSimulation, sharpToolNecksOnBarsAtLeastAsThickAsTheBallAgreeWithTheirCuts) {
    const FindingClasses classes = CheckRandomJobs(20261217, 150, {false, true, true, false});
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

// Every kind of job: all three plans, corners, necks, parting tools of any width, bars thinner
// and thicker than the ball.
TEST(CutTableSimulation, everyTableAgreesWithItsCuts) {
    const FindingClasses classes = CheckRandomJobs(20261216, 400, {true, true, true});
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

// Readings set back to whole divisions: nothing cut below the ball or the neck, every reading
// whole, the leftover column and footer what the set-back cuts leave, and the leftover plan still
// within what was asked.
TEST(CutTableSimulation, wholeDivisionTablesCutNothingOfTheBallAndReadWhole) {
    JobRange range;
    range.WholeDivisions = true;
    const FindingClasses classes = CheckRandomJobs(20261218, 300, range);
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

} // namespace
} // namespace globturn
