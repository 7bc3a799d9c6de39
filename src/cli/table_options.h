// The command line of globturn-table: the window's inputs as options, walked from the engine's
// table of fields and table of columns.
#pragma once

#include "cut_report.h"
#include "job_file.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace globturn {

// What globturn-table writes: the report's text, the profile picture as SVG, or the table's cells
// as CSV.
enum class TableFormat { Text, Svg, Csv };

// A field's text as an option gave it, or as a job file holds it (its decimals in ".").
struct OptionText {
    std::string Field;
    std::string Text;
    bool FromJob = false;
};

// What a job file's reader says of one of its lines (a key passed over, a value that gives no
// number), from the job at `Path`. `Given`: the place in TableOptions::Texts of the text the note
// is about; an option after it replaces the text, and the note with it.
struct JobFileNote {
    std::string Path;
    JobNote Note;
    std::size_t Given = 0;
};

struct TableOptions {
    // The texts in the order given, a later one replacing an earlier; the fields not given keep
    // their start texts, in the separator used.
    std::vector<OptionText> Texts;
    std::vector<JobFileNote> JobNotes;
    ShownColumns Columns;
    std::optional<char> DecimalSeparator; // unset: the user's regional setting
    TableFormat Format = TableFormat::Text;
    bool ShowHelp = false;

    // Every field's text: its start text in `decimalSeparator`, then the texts given.
    CutInputs Inputs(char decimalSeparator) const;
};

// Thrown for an unknown option, a missing value or an unreadable column list.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown for a job file that cannot be read, with the reason.
class JobReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the options; --job reads its file at once, so the options after it override it.
TableOptions ParseTableOptions(const std::vector<std::string>& arguments);

// One line for each numeric option whose text gives no number of its own (neither empty nor
// readable: "1e9" as a number of cuts, "nan" as a distance) or a decimal only by dropping the
// characters between its digits ("1 1/0" as 110), saying what the window reads it as and, when
// that leaves the plan without cuts, that there is no table: "--cuts 1e9 reads as 0: no table".
// An option given twice counts once, by its last text. Before them, what a job file's reader
// says of its lines, each line of it after the file's path ("job.globturn: line 3: ...").
std::vector<std::string> UnreadOptionTexts(const TableOptions& options, char decimalSeparator);

// The job file at `path` as every field's text and the columns; throws JobReadError.
void ReadJobInto(const std::string& path, TableOptions& options);

// --outline-file: the outline's points from a file, as --outline takes them, a line as good as a
// ";" between two. Throws JobReadError for a file that cannot be read.
void ReadOutlineFileInto(const std::string& path, TableOptions& options);

// A comma-separated list of column names, or "none".
ShownColumns ParseColumns(const std::string& list);

// What --help prints.
std::string TableUsage();

// The OPTIONS section of the manual page, in roff.
std::string TableManualOptions();

// How a printed table ended: the exit status, the message for standard error, if any, and the
// schedule printed.
struct TableOutcome {
    int Status = 0;
    std::string Error;
    CutSchedule Schedule;
};

// Writes the report (or the SVG document line by line, or the CSV records without their line
// ends) for the options into `out`: status 0 when the table is complete (or empty), 1 when an
// error ended it.
TableOutcome PrintTable(const TableOptions& options, char decimalSeparator, CutReportSink& out);

} // namespace globturn
