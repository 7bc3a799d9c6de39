/*
 * Turns the command line of globturn-table into a TableOptions, and that into the printed table,
 * picture or CSV. ParseTableOptions appends each field's text to one ordered list, to which job
 * and outline files add as well, and Inputs replays that list so that the last text for a field
 * wins. The caller settles the decimal separator after parsing and passes the same one to
 * UnreadOptionTexts and PrintTable, so the warnings describe the run that follows. Parser, help
 * and manual page walk the same field and column tables; options that are not fields are written
 * out by hand in each and must be kept in step.
 */
#include "table_options.h"

#include "cut_csv.h"
#include "cut_plan.h"
#include "job_file.h"
#include "number_text.h"
#include "picture_svg.h"
#include "unread_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace globturn {
namespace {

constexpr std::size_t OptionColumn = 30; // where the help text of an option starts

// An empty OptionSets means that the option reads the next argument. Otherwise OptionSets is
// itself the text the option stores, and no argument follows. The parser, the help and the manual
// all rely on this one test.
bool TakesValue(const InputField& field) {
    return field.OptionSets.empty();
}

// A choice's value must name one of its choices; any other text is read as the window reads it.
std::string CheckedValue(const InputField& field, const std::string& text) {
    if (field.Kind == InputKind::Choice && !ChoiceIndex(field, text)) {
        throw UsageError(std::string(field.Option) + " takes " + ChoiceList(field) + ", not '" +
                         text + "'");
    }
    return text;
}

// A ranged count takes only a whole number within its range: out of it, the window's spin box
// would quietly hold another.
std::string CheckedCount(const InputField& field, const std::string& text) {
    // StrToIntDef cannot say that it failed, so the text is read twice with different fallbacks.
    // With a range of 1 to 50, "abc" gives 1 and then 50, and the mismatch marks it unreadable;
    // "7" gives 7 twice and passes; "60" gives 60 twice and fails the upper bound. This needs a
    // Minimum that differs from the Maximum.
    const std::int32_t value = StrToIntDef(text, field.Minimum);
    const bool read = value == StrToIntDef(text, field.Maximum);
    if (!read || value < field.Minimum || value > field.Maximum) {
        throw UsageError(std::string(field.Option) + " takes a whole number from " +
                         std::to_string(field.Minimum) + " to " + std::to_string(field.Maximum) +
                         ", not '" + text + "'");
    }
    return text;
}

// Applied only to texts typed after an option. Texts from a job file or an outline file, and those
// an option sets by itself, enter the list without passing here.
std::string CheckedText(const InputField& field, const std::string& text) {
    return field.Kind == InputKind::Ranged ? CheckedCount(field, text) : CheckedValue(field, text);
}

// An ASCII punctuation character: a letter or a digit could be part of a number, a byte outside
// ASCII is no character of UTF-8 output (nor of well-formed SVG) by itself. Of them, a sign
// belongs to the numbers themselves, and a quote would break the fields of CSV.
bool CanSeparateDecimals(char c) {
    // A plain char may be negative, and std::ispunct is undefined for negative values other than
    // EOF, so the byte is widened as unsigned first.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && std::ispunct(byte) && c != '+' && c != '-' && c != '"' && c != '\'';
}

// '0' for a character that shows; 0x0A for one that does not.
std::string ShownCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string("'") + c + "'";
    }
    // The two hex digits are the high and low halves of the byte: 0xE9 gives index 14, "E", and
    // index 9, "9". The message thus never carries a control character or a lone byte of a UTF-8
    // sequence to the terminal.
    constexpr std::string_view Hex = "0123456789ABCDEF";
    return std::string("0x") + Hex[byte >> 4] + Hex[byte & 0xF];
}

// "PLAN" for --plan: what a choice's value stands for.
std::string ValueName(const InputField& field) {
    if (field.Kind != InputKind::Choice) {
        return "TEXT";
    }
    // Only the leading hyphens go; one inside the name stays. The option must hold some other
    // character, since substr would throw on the npos that find_first_not_of returns for hyphens
    // alone.
    std::string name(field.Option.substr(field.Option.find_first_not_of('-')));
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// "XF,DX,..." for the columns that `shown` picks.
std::string ColumnList(bool (*picked)(const ReportColumn&)) {
    // The names follow the order of ReportColumns, so two lists made here are equal exactly when
    // they pick the same columns; DefaultColumns relies on that.
    std::string list;
    for (const ReportColumn& column : ReportColumns()) {
        if (picked(column)) {
            list += (list.empty() ? "" : ",") + std::string(column.Name);
        }
    }
    return list;
}

std::string AllColumns() {
    return ColumnList([](const ReportColumn&) { return true; });
}

std::string DefaultColumns() {
    const std::string shown = ColumnList([](const ReportColumn& c) { return c.ShownByDefault; });
    return shown == AllColumns() ? "all" : shown;
}

void AppendUsageLine(std::string& usage, const std::string& option, const std::string& help) {
    std::string line = "  " + option;
    // Pads to column 30, counting the two leading blanks: "--job FILE" makes 12 characters and
    // gets 18 spaces. An option that reaches the column or passes it gets a single space, which
    // also keeps the subtraction from wrapping below zero. An empty option gives a continuation
    // line under the help text.
    line.append(line.size() < OptionColumn ? OptionColumn - line.size() : 1, ' ');
    usage += line + help + '\n';
}

// Backslashes before the hyphens, so roff prints them as hyphens rather than dashes.
std::string RoffText(std::string_view text) {
    // Meant for plain text only. Callers escape each piece before joining it to the roff markup,
    // because escaping a finished line would also double the backslashes of \fB and \fR.
    std::string roff;
    for (const char c : text) {
        if (c == '-' || c == '\\') {
            roff += '\\';
        }
        roff += c;
    }
    return roff;
}

// " (default 20)"; nothing for a field that starts empty.
std::string DefaultNote(std::string_view defaultText) {
    return defaultText.empty() ? "" : " (default " + std::string(defaultText) + ")";
}

} // namespace

// Applies the texts in the order given, each Set replacing what an earlier one left for that
// field. A job's texts are converted here rather than while parsing, since --decimal-separator may
// come after --job and the final separator is not known until all arguments are read.
CutInputs TableOptions::Inputs(char decimalSeparator) const {
    CutInputs inputs(decimalSeparator);
    for (const OptionText& given : Texts) {
        inputs.Set(given.Field, given.FromJob ? DecimalTextIn(FindInputField(given.Field),
                                                              given.Text, '.', decimalSeparator)
                                              : given.Text);
    }
    return inputs;
}

ShownColumns ParseColumns(const std::string& list) {
    // Starting from no columns makes the list the whole choice, not an addition to the default
    // columns. The word "none" counts only when it stands alone; within a list it is looked up as
    // a column name.
    ShownColumns columns = ShownColumns::None();
    if (list == "none") {
        return columns;
    }
    std::istringstream names(list);
    std::string name;
    bool any = false;
    // A trailing comma adds no empty name, because getline finds nothing after it, while a doubled
    // comma hands an empty name to Show. An empty list never enters the loop, which is how the
    // check on `any` catches it.
    while (std::getline(names, name, ',')) {
        try {
            columns.Show(name);
        } catch (const std::out_of_range&) {
            throw UsageError("unknown column '" + name + "' in --columns");
        }
        any = true;
    }
    if (!any) {
        throw UsageError("--columns needs a list of columns or none");
    }
    return columns;
}

TableOptions ParseTableOptions(const std::vector<std::string>& arguments) {
    TableOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves `i` on to the value, so the loop's own increment then steps past it. The next
        // argument is taken whatever it looks like, which lets a negative length such as -3/8
        // follow its option. `option` still refers to the option itself, as it was bound before
        // the move.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw UsageError("option " + option + " needs a value");
            }
            return arguments[++i];
        };
        bool found = false;
        for (const InputField& field : InputFields()) {
            if (field.Option == option) {
                // value() is called only for a field that takes one; calling it for an option with
                // a fixed text would swallow the argument after it.
                const std::string text =
                    TakesValue(field) ? CheckedText(field, value()) : std::string(field.OptionSets);
                options.Texts.push_back({std::string(field.Name), text});
                found = true;
                break;
            }
        }
        if (found) {
            continue;
        }
        if (option == "--columns") {
            options.Columns = ParseColumns(value());
        } else if (option == "--job") {
            ReadJobInto(value(), options);
        } else if (option == "--outline-file") {
            ReadOutlineFileInto(value(), options);
        } else if (option == "--decimal-separator") {
            const std::string& separator = value();
            // The size counts bytes, so a character that takes several bytes in UTF-8 is refused
            // here, before the punctuation test sees its first byte.
            if (separator.size() != 1) {
                throw UsageError("--decimal-separator takes one character");
            }
            if (!CanSeparateDecimals(separator[0])) {
                throw UsageError("--decimal-separator takes an ASCII punctuation character "
                                 "other than a sign or a quote, not " +
                                 ShownCharacter(separator[0]));
            }
            options.DecimalSeparator = separator[0];
        } else if (option == "--format") {
            const std::string& format = value();
            if (format == "text") {
                options.Format = TableFormat::Text;
            } else if (format == "svg") {
                options.Format = TableFormat::Svg;
            } else if (format == "csv") {
                options.Format = TableFormat::Csv;
            } else {
                throw UsageError("unknown format '" + format + "' in --format (text, svg or csv)");
            }
        } else if (option == "--help") {
            // Parsing goes on, so a wrong option later in the line is still reported as a usage
            // error instead of the help being shown.
            options.ShowHelp = true;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    return options;
}

std::vector<std::string> UnreadOptionTexts(const TableOptions& options, char decimalSeparator) {
    const CutJob job = ReadCutJob(options.Inputs(decimalSeparator), decimalSeparator);
    std::vector<std::string> lines;
    // True when a later entry holds the same field. A job adds an entry for every field, so it
    // silences the notes on options before it. `given` must be a valid index into Texts.
    const auto givenAgain = [&](std::size_t given) {
        const std::string& name = options.Texts[given].Field;
        return std::any_of(options.Texts.begin() + static_cast<std::ptrdiff_t>(given) + 1,
                           options.Texts.end(),
                           [&](const auto& later) { return later.Field == name; });
    };
    for (const JobFileNote& note : options.JobNotes) {
        // The test for an empty field has to come first: ReadJobInto finds no text for such a note
        // and leaves Given one past the entries then in the list, which may still be the end of
        // Texts. Notes tied to no field are therefore always printed.
        if (note.Note.Field.empty() || !givenAgain(note.Given)) {
            lines.push_back(note.Path + ": " + note.Note.Text);
        }
    }
    for (std::size_t given = 0; given < options.Texts.size(); ++given) {
        const OptionText& text = options.Texts[given];
        if (text.FromJob || givenAgain(given)) {
            continue; // a job file's texts are noted by its reader, above
        }
        // A text from --outline-file is an ordinary entry of the list, so a note on it appears
        // under the outline field's own option.
        const InputField& field = FindInputField(text.Field);
        if (const std::optional<std::string> note =
                ReadsAsNote(field, text.Text, job, decimalSeparator)) {
            lines.push_back(std::string(field.Option) + " " + text.Text + " " + *note);
        }
    }
    return lines;
}

std::string TableUsage() {
    std::string usage = R"(Usage: globturn-table [OPTION]...
Print the incremental ball cutting table that the Globturn window shows.

Each TEXT is read exactly as the window reads the field of that name: an empty or
unreadable distance counts as 0, unreadable divisions per turn as 100, and a number of
cuts that is not a whole number as 0. A length may be a fraction or a mixed number (5/4,
1 1/4, -3/8). A TEXT that gives no number, or one only by dropping the characters
between its digits (1,5 as 15 where the separator is "."), is named on standard error,
with what it reads as.

)";
    for (const InputField& field : InputFields()) {
        if (TakesValue(field)) {
            AppendUsageLine(usage, std::string(field.Option) + " " + ValueName(field),
                            std::string(field.OptionHelp) + DefaultNote(field.DefaultText) +
                                (field.Choices.empty() ? "" : ":"));
            // The empty option puts each choice under the help text, and the two extra spaces set
            // it in from there.
            for (const InputChoice& choice : field.Choices) {
                AppendUsageLine(usage, "",
                                "  " + std::string(choice.Text) + ": " + std::string(choice.Help));
            }
        } else {
            AppendUsageLine(usage, std::string(field.Option), std::string(field.OptionHelp));
        }
    }
    AppendUsageLine(usage, "--job FILE",
                    "the inputs and columns of a job saved by the window (*.globturn);");
    AppendUsageLine(usage, "", "the options after it override it");
    AppendUsageLine(usage, "--outline-file FILE",
                    "the points of --outline from a file, one a line or parted by ;");
    AppendUsageLine(usage, "--columns LIST",
                    "comma-separated subset of " + AllColumns() + ", or none");
    AppendUsageLine(usage, "", "(default: " + DefaultColumns() + ")");
    AppendUsageLine(usage, "--format FORMAT",
                    "text (the table, the default), svg (the profile picture)");
    AppendUsageLine(usage, "", "or csv (the table's cells for a spreadsheet)");
    AppendUsageLine(usage, "--decimal-separator C",
                    "the decimal separator (default: from the regional settings);");
    AppendUsageLine(usage, "", "an ASCII punctuation character other than a sign or quote");
    AppendUsageLine(usage, "--help", "show this help and exit");
    usage += R"(
Exit status: 0 when the table is complete, 1 when an error ended it (the lines so far are
printed, the error goes to standard error), 2 for a usage error or a job file that
cannot be read.
)";
    return usage;
}

std::string TableManualOptions() {
    std::string roff;
    for (const InputField& field : InputFields()) {
        if (TakesValue(field)) {
            // The .BI macro joins its arguments without a space, so the gap between the option and
            // its value is put inside the quotes of the second argument.
            roff += ".TP\n.BI " + RoffText(field.Option) + " \" " + ValueName(field) + "\"\n" +
                    RoffText(field.OptionHelp) + RoffText(DefaultNote(field.DefaultText));
            for (std::size_t i = 0; i < field.Choices.size(); ++i) {
                roff += std::string(i == 0 ? ": " : "; ") + "\\fB" +
                        RoffText(field.Choices[i].Text) + "\\fR, " +
                        RoffText(field.Choices[i].Help);
            }
            roff += "\n";
        } else {
            roff += ".TP\n.B " + RoffText(field.Option) + "\n" + RoffText(field.OptionHelp) + "\n";
        }
    }
    roff += ".TP\n.BI \\-\\-job \" FILE\"\nthe inputs and columns of a job saved by the window "
            "(a \\fI*.globturn\\fR file); the options after it override it, those before it are "
            "overridden\n";
    roff +=
        ".TP\n.BI \\-\\-outline\\-file \" FILE\"\nthe points of \\fB\\-\\-outline\\fR from a file, "
        "one a line or parted by semicolons\n";
    roff += ".TP\n.BI \\-\\-columns \" LIST\"\na comma\\-separated subset of " +
            RoffText(AllColumns()) + ", or \\fBnone\\fR (default: " + RoffText(DefaultColumns()) +
            ")";
    for (const ReportColumn& column : ReportColumns()) {
        // ColumnList prints only the column's own name, so a second cell's name would otherwise
        // not appear; columns that leave it empty add nothing.
        if (!column.Cells[1].Name.empty()) {
            roff += "; " + std::string(column.Name) + " also shows " +
                    std::string(column.Cells[1].Name);
        }
    }
    roff += "\n.TP\n.BI \\-\\-format \" FORMAT\"\n\\fBtext\\fR, the table (the default); "
            "\\fBsvg\\fR, the picture of the profile the cuts leave, as an SVG document; or "
            "\\fBcsv\\fR, the table's cells for a spreadsheet: a record of the column names, then "
            "one per cut, the fields parted by commas (by semicolons where the decimal separator "
            "is a comma), each record ended by CR LF\n";
    return roff;
}

namespace {

// A small file's whole text: `what` names it in the message of a file that cannot be read.
std::string ReadSmallFile(const std::string& path, const std::string& what) {
    // Always throws, so the checks below need no return after calling it.
    const auto fail = [&](const std::string& why) {
        throw JobReadError("cannot read the " + what + " " + path + ": " + why);
    };
    // Decided before opening: a FIFO would wait for a writer, a device may never end.
    std::error_code error;
    // Follows symbolic links, so a link to a regular file is accepted. The overload with an error
    // code reports a failed lookup through the status instead of throwing a filesystem exception,
    // which main does not catch.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        fail("there is no such file");
    }
    if (!std::filesystem::is_regular_file(status)) {
        fail("it is not a regular file");
    }
    constexpr std::uintmax_t MaxBytes = 1024 * 1024;
    // On failure file_size returns the largest possible value, which would pass for a huge file;
    // testing `error` after the call leaves that case to the open below. A file of exactly 1048576
    // bytes is still accepted.
    if (std::filesystem::file_size(path, error) > MaxBytes && !error) {
        fail("it is larger than 1 MiB");
    }
    // Cleared so that a nonzero value below comes from this open or read and not from an earlier
    // call.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        fail(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        // The stream's buffer throws where the system's read fails: /proc/self/mem, a bad disk.
        fail(errno != 0 ? std::strerror(errno) : "a read error");
    }
    if (file.bad()) {
        fail("a read error");
    }
    return text;
}

} // namespace

void ReadOutlineFileInto(const std::string& path, TableOptions& options) {
    std::string text = ReadSmallFile(path, "outline");
    // A point a line: the lines part the points as ";" does.
    std::string points;
    for (const char c : text) {
        if (c == '\n') {
            points += "; ";
        } else if (c != '\r') {
            points += c;
        }
    }
    // The line end after the last point has left a "; " behind, and blank lines at the end leave
    // more: "0 0\r\n1 2\r\n\n" becomes "0 0; 1 2; ; " and is cut to "0 0; 1 2". Blank lines
    // between points are not removed.
    while (!points.empty() && (points.back() == ' ' || points.back() == ';')) {
        points.pop_back();
    }
    // FromJob stays false, so the decimals are taken in the separator in use and not converted
    // from ".". The name must match the field's Name in InputFields.
    options.Texts.push_back({"Outline", points});
}

void ReadJobInto(const std::string& path, TableOptions& options) {
    const auto fail = [&](const std::string& why) {
        throw JobReadError("cannot read the job " + path + ": " + why);
    };
    const std::string text = ReadSmallFile(path, "job");
    try {
        // Parsed before `options` is touched, so a malformed file adds no texts and leaves the
        // columns alone.
        const JobContents job = ReadJobText(text);
        const std::size_t first = options.Texts.size();
        for (const InputField& field : InputFields()) {
            options.Texts.push_back({std::string(field.Name), job.Inputs.Text(field.Name), true});
        }
        // Replaces the whole set, as --columns does, so whichever of the two comes last decides.
        options.Columns = job.Columns;
        for (JobNote& note : JobNotes(job)) {
            // The search starts at this job's own first entry; from 0 it could stop at an earlier
            // option for the same field and tie the note to the wrong text. A note without a field
            // runs to the end of the list.
            std::size_t given = first;
            while (given < options.Texts.size() && options.Texts[given].Field != note.Field) {
                ++given;
            }
            options.JobNotes.push_back({path, std::move(note), given});
        }
    } catch (const JobFileError& malformed) {
        fail(malformed.what());
    }
}

namespace {

void WriteLines(std::string_view text, CutReportSink& out) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.AppendLine(text.substr(0, end));
        // The last line may lack a newline. Adding 1 to npos would wrap to 0, remove nothing and
        // loop forever, so that case drops the whole rest. "a\nb\n" gives two lines, with no empty
        // third, while blank lines inside the text are kept.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

} // namespace

TableOutcome PrintTable(const TableOptions& options, char decimalSeparator, CutReportSink& out) {
    CutSchedule schedule;
    if (options.Format == TableFormat::Svg) {
        schedule = ComputeSchedule(ReadCutJob(options.Inputs(decimalSeparator), decimalSeparator));
        WriteLines(ProfileSvg(DescribeProfile(schedule, decimalSeparator)), out);
    } else if (options.Format == TableFormat::Csv) {
        schedule = ComputeSchedule(ReadCutJob(options.Inputs(decimalSeparator), decimalSeparator));
        WriteCutCsv(schedule, options.Columns, decimalSeparator, out);
    } else {
        // Unlike the two branches above, the text report is written while its schedule is built,
        // so its lines are already in `out` before the status is decided below.
        schedule =
            BuildCutTable(options.Inputs(decimalSeparator), options.Columns, decimalSeparator, out);
    }
    // `schedule` is moved from here, so the checks below must read outcome.Schedule. An error line
    // takes precedence over the message for a missing form; where that message has no text, Error
    // stays empty and the status alone reports the failure.
    TableOutcome outcome{0, "", std::move(schedule)};
    if (const std::optional<std::string> error = ErrorLine(outcome.Schedule)) {
        outcome.Status = 1;
        outcome.Error = *error;
    } else if (outcome.Schedule.End == ScheduleEnd::NoForm) {
        outcome.Status = 1;
        outcome.Error = NoTableLine(outcome.Schedule.Job, decimalSeparator).value_or("");
    }
    return outcome;
}

} // namespace globturn
