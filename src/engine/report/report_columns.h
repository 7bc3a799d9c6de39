// The table's columns, declared once: the check box and --columns name, the legend lines, the
// header cells and the row cells. The legend, the header, the rows, CSV and the command line all
// walk this table.
#pragma once

#include "cut_schedule.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace globturn {

// The decimals of a length column: the job's LengthPlaces, in a cell of 6 + places characters.
inline constexpr int LengthPlaces = -1;

// One cell of a row: its name in the header, the row's value and its decimals.
struct ColumnCell {
    std::string_view Name;
    double CutRow::*Value = nullptr;
    int Places = 0; // or LengthPlaces
};

struct ReportColumn {
    std::string_view Name; // the check box's object name and the --columns name
    std::array<std::string_view, 3> Legend;
    std::array<ColumnCell, 3> Cells; // further cells only where they have a name
    bool ShownByDefault = true;
    std::string_view SettingsSection; // where the settings file keeps the box's state
    // Non-empty: a complete table of two cuts or more ends with a line naming the column's
    // largest value, "<this> = V at cut K".
    std::string_view LargestLine = {};
    // Set: until it is chosen, the column shows for the jobs this says, and no other.
    bool (*ShownForJob)(const CutJob&) = nullptr;
};

// The width of a cell with fixed decimals (the dial columns); a length cell is 6 characters plus
// its decimals, 9 at three.
inline constexpr int CellWidth = 9;
inline constexpr int LengthCellDigits = 6;
// Every cell is the fixed form with this precision and the cell's decimals.
inline constexpr int CellPrecision = 9;

// In the order the table shows them.
std::span<const ReportColumn> ReportColumns();

// Which columns the table shows: one flag per column of ReportColumns().
class ShownColumns {
public:
    // Each column as it is shown by default.
    ShownColumns();
    static ShownColumns None();

    bool IsShown(std::size_t column) const { return shown_[column]; }
    bool IsShown(std::string_view name) const;
    // Throws std::out_of_range for a name the table does not hold.
    void Show(std::string_view name, bool shown = true);
    // Whether the column is left to the job (not chosen), as it is by default where the column
    // says for which jobs it shows.
    bool IsLeftToJob(std::size_t column) const { return leftToJob_[column]; }
    void LeaveToJob(std::string_view name);
    // The columns a job's table shows: those left to the job shown where the column says so.
    ShownColumns ForJob(const CutJob& job) const;

private:
    static constexpr std::size_t Capacity = 16;
    std::bitset<Capacity> shown_;
    std::bitset<Capacity> leftToJob_;
};

// The index of the column of that name; throws std::out_of_range for an unknown name.
std::size_t ColumnIndex(std::string_view name);

// The cell of that name ("XD" is the second cell of XT); throws std::out_of_range for an unknown
// name.
const ColumnCell& FindColumnCell(std::string_view name);

// The cell's decimals: its own, or the job's for a length cell.
int CellPlaces(const ColumnCell& cell, int lengthPlaces);

// The cell's text as the table writes it, without the blanks that right-align it.
std::string CellText(const ColumnCell& cell, const CutRow& row, int lengthPlaces,
                     char decimalSeparator);

} // namespace globturn
