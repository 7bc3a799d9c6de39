/*
 * Holds the fixed table of columns, finds columns and cells by name, turns a row's value into text
 * and keeps which columns are shown. A column's position in the table is also its bit in both flag
 * sets of ShownColumns. A column with a ShownForJob test starts out left to the job; Show ends
 * that and LeaveToJob restores it. ForJob has to run before IsShown can answer for a particular
 * job, since IsShown reads the plain flag alone.
 */
#include "report_columns.h"

#include "input_fields.h"
#include "number_text.h"

#include <stdexcept>
#include <string>

namespace globturn {
namespace {

constexpr std::string_view Lathe = LatheSettingsSection;
constexpr std::string_view Planner = PlannerSettingsSection;

// The traverse's stop says something where the rows traverse to it: the forms a machinist
// draws, and the ball parted off at its neck's length. A ball's table is as it always was.
bool Traverses(const CutJob& job) {
    const bool drawn =
        job.Form == WorkForm::Taper || job.Form == WorkForm::Cove || job.Form == WorkForm::Outline;
    return drawn || (job.NeckDiameter > 0 && job.NeckLength > 0);
}

// Cells not filled in keep an empty name and a null Value. XS gives an empty LargestLine only so
// that Traverses lands in the member after it, ShownForJob.
constexpr std::array<ReportColumn, 9> Columns{{
    {"XF",
     {"XF = axial (along lathe bed) position of tool"},
     {{{"XF", &CutRow::XF, LengthPlaces}}},
     true,
     Lathe},
    {"DX",
     {"DX = increment in x from last cut"},
     {{{"DX", &CutRow::DX, LengthPlaces}}},
     true,
     Lathe},
    {"YF", {"YF = depth of cut"}, {{{"YF", &CutRow::YF, LengthPlaces}}}, true, Lathe},
    {"DY",
     {"DY = increment in y from last cut"},
     {{{"DY", &CutRow::DY, LengthPlaces}}},
     true,
     Lathe},
    {"WD",
     {"WD = work diameter resulting from depth of cut YF"},
     {{{"WD", &CutRow::WD, LengthPlaces}}},
     true,
     Lathe},
    {"LH",
     {"LH = largest leftover above the ball since the last cut"},
     {{{"LH", &CutRow::LH, LengthPlaces}}},
     false,
     Planner,
     "Largest leftover"},
    {"XT",
     {"XT = Number of complete longitudinal turns from Longitudinal Origin",
      "XD = Number of longitudinal divisions"},
     {{{"XT", &CutRow::XT, 0}, {"XD", &CutRow::XD, 1}}},
     true,
     Lathe},
    {"YT",
     {"YT = Number of complete cross feed turns from Cross Feed Origin",
      "YD = Number of cross feed divisions"},
     {{{"YT", &CutRow::YT, 0}, {"YD", &CutRow::YD, 1}}},
     true,
     Lathe},
    {"XS",
     {"XS = axial position where the traverse stops",
      "ST = Number of complete longitudinal turns at XS",
      "SD = Number of longitudinal divisions at XS"},
     {{{"XS", &CutRow::XS, LengthPlaces}, {"ST", &CutRow::ST, 0}, {"SD", &CutRow::SD, 1}}},
     false,
     Planner,
     {},
     Traverses},
}};

} // namespace

std::span<const ReportColumn> ReportColumns() {
    return Columns;
}

std::size_t ColumnIndex(std::string_view name) {
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (Columns[i].Name == name) {
            return i;
        }
    }
    throw std::out_of_range("no column named " + std::string(name));
}

const ColumnCell& FindColumnCell(std::string_view name) {
    for (const ReportColumn& column : Columns) {
        for (const ColumnCell& cell : column.Cells) {
            // An empty name would otherwise match the unused second cell of XF, whose null Value
            // CellText would then read through.
            if (!cell.Name.empty() && cell.Name == name) {
                return cell;
            }
        }
    }
    throw std::out_of_range("no cell named " + std::string(name));
}

int CellPlaces(const ColumnCell& cell, int lengthPlaces) {
    return cell.Places == LengthPlaces ? lengthPlaces : cell.Places;
}

std::string CellText(const ColumnCell& cell, const CutRow& row, int lengthPlaces,
                     char decimalSeparator) {
    return PadDecimal(0, FloatFormat::Fixed, CellPrecision, CellPlaces(cell, lengthPlaces),
                      row.*cell.Value, decimalSeparator);
}

ShownColumns::ShownColumns() {
    // Nine of the sixteen bits are used; a seventeenth column would stop the build here.
    static_assert(Columns.size() <= Capacity);
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        shown_[i] = Columns[i].ShownByDefault;
        leftToJob_[i] = Columns[i].ShownForJob != nullptr;
    }
}

ShownColumns ShownColumns::None() {
    ShownColumns columns;
    columns.shown_.reset();
    // Cleared too, or ForJob could switch XS back on for a taper.
    columns.leftToJob_.reset();
    return columns;
}

void ShownColumns::LeaveToJob(std::string_view name) {
    const std::size_t column = ColumnIndex(name);
    // The bit is set only where there is a test to call, because ForJob calls it unchecked. The
    // shown flag stays as it was until ForJob replaces it.
    leftToJob_[column] = Columns[column].ShownForJob != nullptr;
}

ShownColumns ShownColumns::ForJob(const CutJob& job) const {
    // Works on a copy, so the same choice can be settled anew for the next job: the copy for a
    // taper shows XS, while the original still leaves it to the job.
    ShownColumns columns = *this;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (leftToJob_[i]) {
            columns.shown_[i] = Columns[i].ShownForJob(job);
            columns.leftToJob_[i] = false;
        }
    }
    return columns;
}

bool ShownColumns::IsShown(std::string_view name) const {
    return shown_[ColumnIndex(name)];
}

void ShownColumns::Show(std::string_view name, bool shown) {
    const std::size_t column = ColumnIndex(name);
    shown_[column] = shown;
    // Hiding is a choice as well: after Show with false, ForJob keeps the column hidden whatever
    // the job.
    leftToJob_[column] = false;
}

} // namespace globturn
