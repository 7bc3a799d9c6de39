// Random jobs through the report text, checked against the simulation of their cuts: every tool
// stood where its printed row puts it, the outline they leave measured against the finished work
// (the ball, the ball on its shaft, the radius on the bar's edge), the neck, the bar and the
// table's own leftover column and footer.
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
    std::string Form = "ball"; // "ball", "shaft" or "edge", as --form takes it
    double Ball = 0;
    double Bar = 0;
    double BallCentre = 0; // the shaft's
    double Shaft = 0;      // diameter
    double EdgeRadius = 0;
    bool NeckIgnored = false; // --neck given for a form that cuts no second half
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
    // With whole divisions, the positions printed to the places that write them exactly.
    bool ExactPositions = false;
    // The forms of work the jobs are drawn from, as --form takes them.
    std::vector<std::string> Forms = {"ball"};
};

// The least hundredth at or above the value.
double HundredthsUp(double value) {
    double up = std::ceil(value * 100) / 100;
    while (up < value) {
        up += 0.01;
    }
    return up;
}

// A ball on a shaft: the ball and the bar as for the ball, the shaft 0.2 to 0.9 of the thinner of
// them, the ball's centre from the least that leaves room for the shaft up to R beyond it.
void MakeShaft(std::mt19937_64& random, RandomJob& job) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double radius = 0.5 * job.Ball;
    job.Shaft = Hundredths((0.2 + 0.7 * unit(random)) * std::min(job.Ball, job.Bar));
    const double shaftRadius = 0.5 * job.Shaft;
    const double least = std::sqrt(radius * radius - shaftRadius * shaftRadius);
    // One in eight at the least: the shaft meets the ball on the end face.
    job.BallCentre = HundredthsUp(random() % 8 == 0 ? least : least + radius * unit(random));
    job.Options.emplace_back("--form", "shaft");
    job.Options.emplace_back("--ball-centre", Text(job.BallCentre));
    job.Options.emplace_back("--shaft", Text(job.Shaft));
}

// A radius on the bar's edge: bars of radius 5 to 20 in hundredths, the radius 0.1 to 1 of the
// bar's, one in eight the bar's own.
void MakeEdge(std::mt19937_64& random, RandomJob& job) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double barRadius = Hundredths(5 + 15 * unit(random));
    job.Bar = 2 * barRadius;
    job.EdgeRadius = random() % 8 == 0
                         ? barRadius
                         : std::min(barRadius, Hundredths(barRadius * (0.1 + 0.9 * unit(random))));
    job.Options = {
        {"--form", "edge"}, {"--bar", Text(job.Bar)}, {"--edge-radius", Text(job.EdgeRadius)}};
}

RandomJob MakeJob(std::mt19937_64& random, const JobRange& range) {
    std::uniform_real_distribution<double> unit(0, 1);
    RandomJob job;
    if (range.Forms.size() > 1) {
        job.Form = range.Forms[random() % range.Forms.size()];
    } else if (!range.Forms.empty()) {
        job.Form = range.Forms[0];
    }
    const bool edge = job.Form == "edge";
    if (edge) {
        MakeEdge(random, job);
    } else {
        job.Ball = Hundredths(10 + 30 * unit(random));
        // Bars thinner and thicker than the ball.
        job.Bar = Hundredths(
            job.Ball * (range.ThinBars ? 0.75 + 0.55 * unit(random) : 1 + 0.3 * unit(random)));
        job.Options = {{"--ball", Text(job.Ball)}, {"--bar", Text(job.Bar)}};
        if (job.Form == "shaft") {
            MakeShaft(random, job);
        }
    }
    // The radius the plans step over.
    const double radius = edge ? job.EdgeRadius : 0.5 * job.Ball;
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
        // Up to 1.5 on the new forms.
        const double most = job.Form == "ball" ? 1.95 : 1.45;
        job.Rho = Hundredths(0.05 + most * unit(random));
        job.Options.emplace_back("--corner-radius", Text(job.Rho));
        // The corner turns the shaft with its flat and rounds it into the ball: the fillet must
        // begin on the bar, past the end face.
        if (job.Form == "shaft") {
            const double apart = 0.5 * job.Ball + job.Rho;
            const double up = 0.5 * job.Shaft + job.Rho;
            const double least = std::ceil(100 * std::sqrt(apart * apart - up * up)) / 100;
            if (job.BallCentre < least) {
                job.BallCentre = least;
                for (auto& [option, value] : job.Options) {
                    if (option == "--ball-centre") {
                        value = Text(least);
                    }
                }
            }
        }
    }
    if (range.Necks && random() % 2 == 0) {
        // Thinner than the ball and the bar.
        const double thinner = edge ? job.Bar : std::min(job.Ball, job.Bar);
        const double neck = std::max(0.1, Hundredths(thinner * (0.1 + 0.85 * unit(random))));
        job.Options.emplace_back("--neck", Text(neck));
        // The edge cuts no second half: its neck is ignored.
        job.NeckIgnored = edge;
        job.Neck = edge ? 0 : neck;
        // A rounded corner needs a tool no narrower than its two corners.
        if (random() % 4 != 0 || (job.Rho > 0 && !edge)) {
            // No narrower than its two corners.
            const double width = Hundredths(2 * job.Rho + 4 * unit(random));
            job.Options.emplace_back("--tool-width", Text(width));
            job.Width = edge ? 0 : width;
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
        // Six places print every whole-division position exactly, whatever the origins: a
        // contact that stands within a rounded place of a step then lies on its own side of it.
        job.Places = std::max(job.Places, range.ExactPositions ? 6 : 4);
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
    std::string kind = job.Form + ", plan " + job.Plan;
    kind += job.Rho > 0 ? ", corner" : ", sharp";
    if (job.Form == "edge") {
        kind += 2 * job.EdgeRadius == job.Bar ? ", radius the bar's" : ", radius within the bar";
        if (job.NeckIgnored) {
            kind += ", neck ignored";
        }
    } else {
        kind += job.Bar < job.Ball ? ", bar thinner" : ", bar thicker";
    }
    if (job.Form == "shaft") {
        const double radius = 0.5 * job.Ball;
        const double shaftRadius = 0.5 * job.Shaft;
        if (job.BallCentre < std::sqrt(radius * radius - shaftRadius * shaftRadius) + 0.01) {
            kind += ", shaft meets the ball on the end face";
        }
    }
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

// The finished work of the job's form.
simulation::FinishedWork WorkOf(const RandomJob& job) {
    if (job.Form == "shaft") {
        return simulation::BallOnShaftWork(0.5 * job.Ball, job.BallCentre, 0.5 * job.Shaft);
    }
    if (job.Form == "edge") {
        return simulation::EdgeWork(0.5 * job.Bar, job.EdgeRadius);
    }
    return simulation::BallWork(0.5 * job.Ball);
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
    const double barRadius = 0.5 * job.Bar;
    const double neckRadius = 0.5 * job.Neck;
    std::vector<simulation::Cut> cuts;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        cuts.push_back({table.Cell(table.Rows[i], "XF"), table.Cell(table.Rows[i], "YF"),
                        i < firstHalf ? simulation::Half::First : simulation::Half::Second});
    }
    const simulation::FinishedWork work = WorkOf(job);
    const simulation::Circle& shape = work.Shape;
    const CutSimulation sim({barRadius, job.Rho, job.Width, range.Feed, range.WidthCutsCorner},
                            work, cuts);
    // Each printed position is within half a last place; the rebuilt outline within about a
    // place, and a printed leftover within half a place more.
    const double unit = std::pow(10.0, -job.Places);
    const double tolerance = 2 * unit;
    std::vector<Finding> findings;
    const auto report = [&findings](std::string check, std::string detail) {
        findings.push_back({std::move(check), std::move(detail)});
    };

    // A plunge the table puts between two second-half cuts further apart than the tool is wide
    // stands at the cut before's depth and touches nothing: it shapes no step of its own.
    std::vector<bool> between(cuts.size(), false);
    for (std::size_t i = firstHalf + 1; i + 1 < cuts.size(); ++i) {
        between[i] = cuts[i].YF == cuts[i - 1].YF && table.Cell(table.Rows[i], "LH") == 0 &&
                     cuts[i].XF > cuts[i - 1].XF;
    }
    // Every contact on the shaping circle and not above the bar.
    const std::string shaped = job.Form == "edge" ? "the arc" : "the ball";
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        if (between[i]) {
            continue;
        }
        const double gap = sim.ContactGap(i);
        if (range.WholeDivisions ? gap < -tolerance : std::fabs(gap) > tolerance) {
            report(gap < 0 ? "corner cuts into " + shaped : "corner stands off " + shaped,
                   "cut " + std::to_string(i) + " by " + Fixed(gap));
        }
        // Set back off a cut at the bar's surface, a tool may stand a division above it. The
        // neck cut's corner is tangent to the ball wherever its flat on the neck puts it: where
        // its fillet is larger than what the bar leaves of the ball, above the bar.
        const simulation::Point contact = sim.Contact(i);
        const double above = range.WholeDivisions ? job.CrossDivision : 0;
        const bool neckCut = job.Neck > 0 && job.Rho > 0 && i + 1 == cuts.size();
        if (!neckCut && contact.Y > barRadius + above + tolerance) {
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
    // Nothing below the finished work, between any two contacts.
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const simulation::Extreme lowest = sim.LowestCut(sim.Contact(i - 1).X, sim.Contact(i).X);
        if (lowest.Value < -tolerance) {
            report("cut into " + shaped, "between cuts " + std::to_string(i - 1) + " and " +
                                             std::to_string(i) + ", " + Fixed(-lowest.Value) +
                                             " deep at x = " + Fixed(lowest.X));
        }
    }
    // The neck: nothing below it past the equator, and its diameter where the last cut made it.
    if (job.Neck > 0 && firstHalf < cuts.size()) {
        // As far as the last cut reaches: its chuck-side face, or its corner's lowest point
        // where the tool is narrower than the corner.
        const double end = std::max(cuts.back().XF, sim.CornerCentre(cuts.size() - 1).X);
        const simulation::Extreme lowest = sim.LowestRadius(shape.Cx, end);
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
    // The ball on a shaft: the shaft turned to its radius from the end of the bar to where the
    // first cut's corner rises off it, and nothing cut below the shaft or into the fillet its
    // corner leaves where the shaft meets the ball.
    if (job.Form == "shaft" && !cuts.empty()) {
        const double radius = shape.Radius;
        const double shaftRadius = 0.5 * job.Shaft;
        const double rho = job.Rho;
        const double flatEnd =
            job.BallCentre -
            std::sqrt((radius + rho) * (radius + rho) - (shaftRadius + rho) * (shaftRadius + rho));
        // A printed position may stand half a place short; set back, a division.
        const double to = flatEnd - 5 * unit - (range.WholeDivisions ? job.LongDivision : 0);
        const double above = range.WholeDivisions ? job.CrossDivision : 0;
        if (to > 0) {
            const simulation::Extreme lowest = sim.LowestRadius(0, to);
            const simulation::Extreme highest = sim.HighestRadius(0, to);
            if (lowest.Value < shaftRadius - tolerance ||
                highest.Value > shaftRadius + above + tolerance) {
                report("shaft not turned to its diameter",
                       "radius " + Fixed(lowest.Value) + " to " + Fixed(highest.Value) +
                           " over [0, " + Fixed(to) + "] for " + Fixed(shaftRadius));
            }
        }
        const simulation::Extreme lowest = sim.LowestCut(0, std::max(0.0, sim.Contact(0).X));
        if (lowest.Value < -tolerance) {
            report("cut into the shaft or its fillet",
                   Fixed(-lowest.Value) + " deep at x = " + Fixed(lowest.X));
        }
    }
    // The radius on the edge: its end face below the arc untouched, and nothing cut below the arc
    // or the bar beyond it, as far as any tool reaches. No second half.
    if (job.Form == "edge" && !cuts.empty()) {
        const double inside = 1e-9 * std::max(1.0, job.EdgeRadius);
        const simulation::Extreme face = sim.LowestRadius(inside, job.EdgeRadius);
        if (face.Value < shape.Cy - tolerance) {
            report("end face cut below the arc", "radius " + Fixed(face.Value) +
                                                     " at x = " + Fixed(face.X) + ", arc from " +
                                                     Fixed(shape.Cy));
        }
        double reach = job.EdgeRadius;
        for (const simulation::Cut& cut : cuts) {
            reach = std::max(reach, cut.XF);
        }
        const simulation::Extreme lowest = sim.LowestCut(inside, reach);
        if (lowest.Value < -tolerance) {
            report("cut below the arc or the bar",
                   Fixed(-lowest.Value) + " deep at x = " + Fixed(lowest.X));
        }
        if (firstHalf != cuts.size()) {
            report("edge cut a second half", std::to_string(cuts.size() - firstHalf) +
                                                 " rows after " + std::to_string(firstHalf));
        }
    }
    // The leftover column, row by row.
    std::vector<double> leftovers(cuts.size(), 0.0);
    for (std::size_t i = 1, previous = 0; i < cuts.size(); ++i) {
        if (between[i]) {
            continue;
        }
        leftovers[i] = range.WholeDivisions ? OpenLeftover(sim, previous, i)
                                            : sim.LeftoverBetween(previous, i);
        previous = i;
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
        const double endX = simulation::FirstHalfEnd(shape, barRadius);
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
        // leave room beside it: a step of at least two divisions each way.
        const bool fineDivisions =
            job.Leftover >= 2 * std::max(job.LongDivision, job.CrossDivision);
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

// The ball on a shaft: all three plans, sharp and rounded corners, with and without a neck, bars
// thinner and thicker than the ball, the ball's centre from the least that leaves the shaft room.
TEST(CutTableSimulation, ballOnAShaftTablesAgreeWithTheirCuts) {
    JobRange range;
    range.Forms = {"shaft"};
    const FindingClasses classes = CheckRandomJobs(20261219, 300, range);
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

// The radius on the bar's edge: all three plans, sharp and rounded corners, radii from a tenth
// of the bar's to the bar's own; a neck given is ignored.
TEST(CutTableSimulation, edgeRadiusTablesAgreeWithTheirCuts) {
    JobRange range;
    range.Forms = {"edge"};
    const FindingClasses classes = CheckRandomJobs(20261220, 300, range);
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

// A job's table as the report prints it.
ReadTable TableOf(const RandomJob& job) {
    TextSink sink;
    ShownColumns columns = ShownColumns::None();
    for (const char* name : {"XF", "YF", "WD", "LH"}) {
        columns.Show(name);
    }
    BuildCutTable(InputsOf(job), columns, '.', sink);
    return ReadReportTable(sink.text);
}

struct WorkedRow {
    std::size_t Cut;
    double XF, YF, WD;
    std::optional<double> LH;
};

// The rows' printed numbers against those worked out, and the leftover the simulation finds
// before each against the worked one.
void ExpectWorkedRows(const RandomJob& job, const std::vector<WorkedRow>& rows) {
    const ReadTable table = TableOf(job);
    std::vector<simulation::Cut> cuts;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const bool first = !table.RowsBeforeBreak || i < *table.RowsBeforeBreak;
        cuts.push_back({table.Cell(table.Rows[i], "XF"), table.Cell(table.Rows[i], "YF"),
                        first ? simulation::Half::First : simulation::Half::Second});
    }
    const CutSimulation sim({0.5 * job.Bar, job.Rho, job.Width}, WorkOf(job), cuts);
    constexpr double Place = 0.0011; // one unit of the third decimal, and its rounding
    for (const WorkedRow& row : rows) {
        ASSERT_LT(row.Cut, table.Rows.size());
        const ReadRow& read = table.Rows[row.Cut];
        EXPECT_NEAR(table.Cell(read, "XF"), row.XF, Place) << "cut " << row.Cut;
        EXPECT_NEAR(table.Cell(read, "YF"), row.YF, Place) << "cut " << row.Cut;
        EXPECT_NEAR(table.Cell(read, "WD"), row.WD, 2 * Place) << "cut " << row.Cut;
        if (row.LH) {
            EXPECT_NEAR(table.Cell(read, "LH"), *row.LH, Place) << "cut " << row.Cut;
            EXPECT_NEAR(sim.LeftoverBetween(row.Cut - 1, row.Cut), *row.LH, Place)
                << "cut " << row.Cut;
        }
        EXPECT_NEAR(sim.ContactGap(row.Cut), 0, Place) << "cut " << row.Cut;
    }
}

// A radius of 3 on the edge of a bar of 20, leftovers of 0.05: the first cut stands on the end
// face, the circle about (3, 7); the next touches it 0.05 below the end face's corner at (0, 7.55)
// (√(3² + 0.55²) − 3 = 0.050), the last at the bar's surface.
TEST(CutTableSimulation, edgeRadiusByLeftoverAsWorkedOut) {
    RandomJob job;
    job.Form = "edge";
    job.Bar = 20;
    job.EdgeRadius = 3;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    job.Options = {{"--form", "edge"},
                   {"--edge-radius", "3"},
                   {"--bar", "20"},
                   {"--plan", "leftover"},
                   {"--leftover", "0.05"}};
    EXPECT_EQ(TableOf(job).Rows.size(), 31u);
    ExpectWorkedRows(
        job,
        {{0, 0, 3, 14, std::nullopt}, {1, 0.051, 2.450, 15.100, 0.050}, {30, 3, 0, 20, 0.038}});
    std::size_t rows = 0;
    const std::vector<Finding> findings = CheckJob(job, JobRange{}, &rows);
    for (const Finding& finding : findings) {
        ADD_FAILURE() << finding.Check << ": " << finding.Detail;
    }
}

// A ball of 20 centred 15 from the end on a shaft of 10, bar 25, leftovers of 0.05, a neck of 8
// cut with a parting tool 3 wide: the shaft meets the ball at 15 − √75 = 6.340; the first half
// climbs to the equator at 15, the second half down to the neck.
TEST(CutTableSimulation, ballOnAShaftByLeftoverWithANeckAsWorkedOut) {
    RandomJob job;
    job.Form = "shaft";
    job.Ball = 20;
    job.Bar = 25;
    job.BallCentre = 15;
    job.Shaft = 10;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    job.Neck = 8;
    job.Width = 3;
    job.Options = {{"--form", "shaft"},     {"--bar", "25"},   {"--ball", "20"},
                   {"--ball-centre", "15"}, {"--shaft", "10"}, {"--plan", "leftover"},
                   {"--leftover", "0.05"},  {"--neck", "8"},   {"--tool-width", "3"}};
    const ReadTable table = TableOf(job);
    ASSERT_GE(table.Rows.size(), 77u);
    const std::size_t last = table.Rows.size() - 1;
    ExpectWorkedRows(job, {{0, 6.340, 7.5, 10, std::nullopt},
                           {1, 6.398, 7.401, 2 * (12.5 - 7.401), 0.050},
                           {75, 15, 2.5, 20, std::nullopt}});
    EXPECT_NEAR(table.Cell(table.Rows[last], "YF"), 8.5, 0.0011);
    EXPECT_NEAR(table.Cell(table.Rows[last], "WD"), 8, 0.0011);
    for (const ReadRow& row : table.Rows) {
        EXPECT_LE(table.Cell(row, "LH"), 0.0505) << "cut " << row.N;
    }
    std::size_t rows = 0;
    const std::vector<Finding> findings = CheckJob(job, JobRange{}, &rows);
    for (const Finding& finding : findings) {
        ADD_FAILURE() << finding.Check << ": " << finding.Detail;
    }
}

// The job a command line gives, its sizes read back from its options.
RandomJob JobOfCommandLine(const std::string& line, JobRange& range) {
    RandomJob job;
    job.Ball = 20;
    job.Bar = 20;
    job.Plan = "increment";
    std::istringstream words(line);
    std::vector<std::string> all;
    for (std::string word; words >> word;) {
        all.push_back(word);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& option = all[i];
        const bool flag = i + 1 == all.size() || all[i + 1].starts_with("--");
        const std::string value = flag ? "" : all[++i];
        job.Options.emplace_back(option, value);
        const auto number = [&value] { return std::stod(value); };
        if (option == "--ball") {
            job.Ball = number();
        } else if (option == "--bar") {
            job.Bar = number();
        } else if (option == "--form") {
            job.Form = value;
        } else if (option == "--ball-centre") {
            job.BallCentre = number();
        } else if (option == "--shaft") {
            job.Shaft = number();
        } else if (option == "--edge-radius") {
            job.EdgeRadius = number();
        } else if (option == "--plan") {
            job.Plan = value;
        } else if (option == "--leftover") {
            job.Leftover = number();
        } else if (option == "--corner-radius") {
            job.Rho = number();
        } else if (option == "--neck") {
            job.Neck = number();
        } else if (option == "--tool-width") {
            job.Width = number();
        } else if (option == "--places") {
            job.Places = std::stoi(value);
        } else if (option == "--long-dist-per-div") {
            job.LongDivision = number();
        } else if (option == "--cross-dist-per-div") {
            job.CrossDivision = number();
        } else if (option == "--whole-divisions") {
            range.WholeDivisions = true;
        }
    }
    for (const auto& [option, value] : job.Options) {
        if (option == "--cross-dial-diameter") {
            job.CrossDivision *= 0.5;
        }
    }
    return job;
}

// Jobs that once disagreed with their cuts, each for a fault of its own.
class FoundFaults : public testing::TestWithParam<const char*> {};

TEST_P(FoundFaults, agreeWithTheirCuts) {
    JobRange range;
    const RandomJob job = JobOfCommandLine(GetParam(), range);
    for (const Finding& finding : CheckJob(job, range)) {
        ADD_FAILURE() << finding.Check << ": " << finding.Detail;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoundFaults,
    testing::Values(
        // The band past a rounded corner that rises through the bar's surface: from there on.
        "--ball 10.54 --bar 11.25 --form shaft --ball-centre 6.57 --shaft 8.46 --increment 1.60 "
        "--corner-radius 1.42 --places 5",
        // Where the halves meet close above the neck, a rounded corner would cut below it.
        "--ball 16.18 --bar 12.19 --increment 0.54 --corner-radius 1.88 --neck 11.38 "
        "--tool-width 3.80",
        // Steps summed to the equator, short of it by their rounding, leave no band.
        "--ball 16.74 --bar 18.71 --increment 0.27"),
    [](const auto& info) { return "fault" + std::to_string(info.index); });

} // namespace
} // namespace globturn
