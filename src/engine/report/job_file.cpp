// Writes and reads a job file's text; see job_file.h for its form.
#include "job_file.h"

#include "unread_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <span>
#include <stdexcept>

namespace globturn {
namespace {

constexpr std::string_view Section = "Job";
constexpr std::string_view VersionKey = "Version";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text and lives no longer than it. Text made of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether the bytes are UTF-8 as a text editor writes it: no stray continuation bytes, no
// truncated or overlong sequences, no surrogates.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // Lead bytes C0 and C1 are left out because they could only begin overlong forms;
            // those above F4 would pass U+10FFFF.
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // Checked before the loop, so that a sequence cut off at the end of the text is not read
        // past it.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        // The smallest code that needs this many bytes. E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// ReadJobText trims a value and then strips one pair of quotes, so a value that would lose
// something that way is wrapped in a pair of its own. Inner quotes need no escape: "a" with its
// quotes is written ""a"" and comes back whole. A quote only at the end, as in 5", is kept without
// wrapping.
bool NeedsQuotes(std::string_view value) {
    return !value.empty() &&
           (IsBlank(value.front()) || IsBlank(value.back()) || value.front() == '"');
}

std::string LineName(std::size_t number) {
    return "line " + std::to_string(number);
}

// How many UTF-16 units the (valid UTF-8) text takes: a character beyond the first plane takes
// two.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes are skipped, so each character counts once, at its lead byte; a lead
        // from F0 on means four bytes and a surrogate pair.
        if ((byte & 0xC0u) != 0x80u) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes b's length on faith. The casts matter
    // too: tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "line 3: no input or column is named bardiameter (BarDiameter is); it is passed over".
std::string PassedOverNote(std::string_view key, std::size_t line) {
    std::string known;
    for (const InputField& field : InputFields()) {
        if (SameIgnoringCase(field.Name, key)) {
            known = field.Name;
        }
    }
    for (const ReportColumn& column : ReportColumns()) {
        if (SameIgnoringCase(column.Name, key)) {
            known = column.Name;
        }
    }
    return LineName(line) + ": no input or column is named " + std::string(key) +
           (known.empty() ? "" : " (" + known + " is)") + "; it is passed over";
}

// What a key names: an input field, a column, or nothing this program knows.
const InputField* FieldNamed(std::string_view key) {
    for (const InputField& field : InputFields()) {
        if (field.Name == key) {
            return &field;
        }
    }
    return nullptr;
}

bool IsColumn(std::string_view key) {
    for (const ReportColumn& column : ReportColumns()) {
        if (column.Name == key) {
            return true;
        }
    }
    return false;
}

void AppendLine(std::string& text, std::string_view key, std::string_view value) {
    // The reader works line by line, so a break inside a value would turn its rest into a line of
    // its own.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        throw JobFileError(std::string(key) + " holds a line break, which a job file cannot keep");
    }
    text += key;
    text += " = ";
    if (NeedsQuotes(value)) {
        text += '"';
        text += value;
        text += '"';
    } else {
        text += value;
    }
    text += '\n';
}

int ReadVersion(std::string_view value, std::size_t line) {
    int version = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), version);
    // from_chars stops at the first character it cannot use, so the end is checked as well: "1x"
    // is refused, as are an empty value and a number too large for int.
    if (error != std::errc() || end != value.data() + value.size() || version < 1) {
        throw JobFileError(LineName(line) + ": the version is not a whole number from 1 on");
    }
    if (version > JobFileVersion) {
        throw JobFileError("it is of version " + std::string(value) +
                           ", written by a newer Globturn; this one reads version " +
                           std::to_string(JobFileVersion));
    }
    return version;
}

} // namespace

// Swaps the two characters rather than replacing one, so the same call with them exchanged
// restores the text. From ',' to '.', "1,5" becomes "1.5" and a "1.5" becomes "1,5". Inputs of
// other kinds pass unchanged, since a comma or point there is not a decimal separator.
std::string DecimalTextIn(const InputField& field, std::string text, char from, char to) {
    const bool holdsDecimals = field.Kind == InputKind::Decimal ||
                               field.Kind == InputKind::OptionalDecimal ||
                               field.Kind == InputKind::Points;
    if (!holdsDecimals || from == to) {
        return text;
    }
    for (char& c : text) {
        if (c == from) {
            c = to;
        } else if (c == to) {
            c = from;
        }
    }
    return text;
}

// Expects texts written with '.', as ReadJobText gives them, and returns a copy for the given
// separator.
CutInputs InputsIn(const CutInputs& inputs, char decimalSeparator) {
    CutInputs local(decimalSeparator);
    for (const InputField& field : InputFields()) {
        local.Set(field.Name, DecimalTextIn(field, inputs.Text(field.Name), '.', decimalSeparator));
    }
    return local;
}

// Decimals go into the file with '.', whatever separator the user has, so a job reads the same
// under another one. Throws JobFileError when an input's text holds a line break.
std::string WriteJobText(const CutInputs& inputs, const ShownColumns& columns,
                         char decimalSeparator) {
    std::string text = "[" + std::string(Section) + "]\n";
    AppendLine(text, VersionKey, std::to_string(JobFileVersion));
    for (const InputField& field : InputFields()) {
        AppendLine(text, field.Name,
                   DecimalTextIn(field, inputs.Text(field.Name), decimalSeparator, '.'));
    }
    const std::span<const ReportColumn> all = ReportColumns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A column left to the job is left out: read back, it is left to the job again.
        if (!columns.IsLeftToJob(i)) {
            AppendLine(text, all[i].Name, columns.IsShown(i) ? "1" : "0");
        }
    }
    return text;
}

// Adds to the notes on passed-over keys one for each input the file gave whose text ReadsAsNote
// remarks on. Inputs the file did not mention have no line and get no note. The separator is '.'
// throughout, as in the job's texts.
std::vector<JobNote> JobNotes(const JobContents& job) {
    std::vector<JobNote> notes = job.PassedOver;
    const CutJob read = ReadCutJob(job.Inputs, '.');
    for (const auto& [name, line] : job.Lines) {
        const InputField& field = FindInputField(name);
        const std::string& text = job.Inputs.Text(name);
        if (const std::optional<std::string> note = ReadsAsNote(field, text, read, '.')) {
            notes.push_back(
                {line, name, LineName(line) + ": " + name + " = " + text + " " + *note});
        }
    }
    // The passed-over notes come first until here; sorting mixes both kinds into file order. A
    // line yields at most one note, so there are no ties to settle.
    std::sort(notes.begin(), notes.end(),
              [](const JobNote& a, const JobNote& b) { return a.Line < b.Line; });
    return notes;
}

// Reads the whole text or throws JobFileError at the first fault, so a caller does not receive
// half a job. Unknown keys and foreign sections are no fault. Numbers are not checked here: their
// texts are stored as typed, and JobNotes tells how they read.
JobContents ReadJobText(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    if (!IsUtf8(text)) {
        throw JobFileError("it is not UTF-8 text");
    }
    // Inputs and columns the file does not name stay as these constructors leave them.
    JobContents job{CutInputs('.'), ShownColumns(), {}, {}};
    bool inJob = false;
    bool sawJob = false;
    bool sawVersion = false;
    std::set<std::string, std::less<>> seen;
    std::size_t number = 0;
    // The second condition gives an empty text one pass; it then fails below for want of a [Job]
    // section.
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Trim removes only spaces and tabs, so the '\r' of a Windows line end must go first.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = Trim(line);
        // Only a whole line can be a comment; a ';' or '#' after a value belongs to that value.
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // This also refuses a lone "[", so the line has at least two characters when both
            // brackets are cut off below.
            if (line.back() != ']') {
                throw JobFileError(LineName(number) + " opens a section without closing it");
            }
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            inJob = name == Section;
            if (inJob && sawJob) {
                throw JobFileError(LineName(number) + " opens [Job] a second time");
            }
            sawJob = sawJob || inJob;
            continue;
        }
        // The first '=' divides the line, so a value may hold more of them. The form is checked
        // before foreign sections are skipped, so a malformed line there is an error too.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
            throw JobFileError(LineName(number) + " is not of the form key = value");
        }
        if (!inJob) {
            continue; // another section's: a later program's, or the user's notes
        }
        const std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        // The size test keeps a lone quote mark from counting as both ends of a pair. Trimming
        // came before, so blanks inside the quotes survive.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // Unknown keys and Version count here too. Case matters: BarDiameter and bardiameter are
        // two keys, and the second is passed over.
        if (!seen.insert(std::string(key)).second) {
            throw JobFileError(LineName(number) + " gives " + std::string(key) + " a second time");
        }
        // Measured without the enclosing quotes. Utf16Length relies on the UTF-8 check made at the
        // start.
        if (Utf16Length(value) > MaxJobValueLength) {
            throw JobFileError(LineName(number) + ": the value of " + std::string(key) +
                               " is longer than " + std::to_string(MaxJobValueLength) +
                               " characters");
        }
        if (key == VersionKey) {
            ReadVersion(value, number);
            sawVersion = true;
        } else if (const InputField* field = FieldNamed(key)) {
            // A choice must match here, since no default could stand for an unknown word; other
            // kinds are taken as they are.
            if (field->Kind == InputKind::Choice && !ChoiceIndex(*field, value)) {
                throw JobFileError(LineName(number) + ": " + std::string(key) + " is " +
                                   ChoiceList(*field) + ", not '" + std::string(value) + "'");
            }
            job.Inputs.Set(key, std::string(value));
            job.Lines.emplace(std::string(key), number);
        } else if (IsColumn(key)) {
            if (value != "0" && value != "1") {
                throw JobFileError(LineName(number) + ": the column " + std::string(key) +
                                   " is 1 (shown) or 0, not '" + std::string(value) + "'");
            }
            job.Columns.Show(key, value == "1");
        } else {
            job.PassedOver.push_back({number, {}, PassedOverNote(key, number)});
        }
    }
    // Tested before the version: a text without the section has no version either, and the missing
    // section is the more useful message.
    if (!sawJob) {
        throw JobFileError("it is not a Globturn job: it has no [Job] section");
    }
    if (!sawVersion) {
        throw JobFileError("its [Job] section has no Version");
    }
    return job;
}

} // namespace globturn
