/*
 * Turns a report's plain text back into numbers so that tests can check the table by column name.
 * The text is cut into lines, lines are passed over until a header fixes the columns, and each
 * later line is tried as a row. A line that is no row waits in a pending list, and what comes next
 * settles its meaning: before another row it may part the table or head a stretch, after the last
 * row it belongs below the table. The line parsers return nothing on a mismatch instead of
 * throwing, so an unfamiliar line is kept as text, not treated as an error.
 */
#include "report_table_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace globturn {
namespace {

// A header is recognised only when each word after "N" stands here. A report column missing from
// this list makes its whole header go unseen, and the table comes back empty.
constexpr std::array<std::string_view, 13> KnownColumns = {"XF", "DX", "YF", "DY", "WD", "LH", "XT",
                                                           "XD", "YT", "YD", "XS", "ST", "SD"};
// The word after a roughing pass's cells.
constexpr std::string_view RoughingWord = "roughing";
constexpr std::string_view SecondHalfHeading = "Second half: ";
constexpr std::string_view PartOffHeading = "Part off: ";

// The words are views into the line, so they hold only as long as the text does. "\r" counts as a
// blank, which lets lines ending in "\r\n" split like the others. A blank line gives no words, and
// callers use that as their test for blankness.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
            ++at;
        }
        // Blanks at the line's end leave nothing between start and at; without this test they
        // would add an empty word and upset the word counts that rows are judged by.
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

// std::from_chars knows only '.' as the decimal point, whatever the locale, so the separator is
// swapped in a copy first: "5,641" with ',' is read as 5.641.
std::optional<double> Number(std::string_view word, char separator) {
    std::string text(word);
    std::replace(text.begin(), text.end(), separator, '.');
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Reading must use up the word: std::from_chars stops quietly at the first character it can't
    // use, so a number with letters behind it would otherwise pass.
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Takes whole numbers alone: "14.000" stops at the point and gives nothing, as do an empty word
// and a value too large for long.
std::optional<long> Whole(std::string_view word) {
    long value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

bool IsHeader(const std::vector<std::string_view>& words) {
    if (words.size() < 1 || words[0] != "N") {
        return false;
    }
    // With no words after "N" this holds too, so a line of "N" alone is a header without columns.
    return std::all_of(words.begin() + 1, words.end(), [](std::string_view word) {
        return std::find(KnownColumns.begin(), KnownColumns.end(), word) != KnownColumns.end();
    });
}

// The words are taken by value because the roughing word is removed from them before the cells are
// read.
std::optional<ReadRow> RowOf(std::vector<std::string_view> words, std::size_t columns,
                             char separator) {
    // A row has the cut number and one word per column, and a roughing row one more: with 7
    // columns that is 8 words or 9.
    const bool roughing = words.size() == columns + 2 && words.back() == RoughingWord;
    if (roughing) {
        words.pop_back();
    }
    if (words.size() != columns + 1) {
        return std::nullopt;
    }
    const std::optional<long> n = Whole(words[0]);
    if (!n) {
        return std::nullopt;
    }
    // The stretch is a placeholder; ReadReportTable sets it once it knows which stretch the row
    // falls in.
    ReadRow row{*n, {}, roughing, 0};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::optional<double> value = Number(words[i], separator);
        if (!value) {
            return std::nullopt;
        }
        row.Cells.push_back(*value);
    }
    return row;
}

// A stretch's heading: "Second half: ...", "Valley <k>: ...", "Flank <k>: ..." or "Part off: ..."
// (the cut that parts the work off, with the valley tool, where no valley runs to the end).
std::optional<ReadStretch> HeadingOf(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] == ' ') {
        ++at;
    }
    const std::string_view text = line.substr(at);
    // These headings carry no number, so Number stays 0. FirstRow is filled in by ReadReportTable.
    if (text.starts_with(SecondHalfHeading) || text.starts_with(PartOffHeading)) {
        return ReadStretch{ReadTool::Valley, std::string(text), 0, 0};
    }
    for (const auto& [word, tool] : {std::pair{std::string_view("Valley "), ReadTool::Valley},
                                     std::pair{std::string_view("Flank "), ReadTool::Facing}}) {
        if (!text.starts_with(word)) {
            continue;
        }
        // In "Valley 1: the parting tool" the word takes 7 characters and the colon stands at 8,
        // so the one character between them, "1", is read as the number.
        const std::size_t colon = text.find(": ", word.size());
        if (colon == std::string_view::npos) {
            continue;
        }
        if (const std::optional<long> k = Whole(text.substr(word.size(), colon - word.size()))) {
            return ReadStretch{tool, std::string(text), *k, 0};
        }
    }
    return std::nullopt;
}

// "<Name> = V at cut K" or "<Name> = V after cut K".
std::optional<LargestLine> LargestOf(std::string_view line, char separator) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // The 3 skips " = " itself. "Largest leftover = 2,502 after cut 14" leaves four words, while
    // "Bar diameter = 20" leaves one and is refused.
    const std::vector<std::string_view> words = Words(line.substr(equals + 3));
    if (words.size() != 4 || words[2] != "cut" || (words[1] != "at" && words[1] != "after")) {
        return std::nullopt;
    }
    const std::optional<double> value = Number(words[0], separator);
    const std::optional<long> cut = Whole(words[3]);
    if (!value || !cut) {
        return std::nullopt;
    }
    return LargestLine{std::string(line.substr(0, equals)), *value, *cut, words[1] == "after"};
}

} // namespace

std::optional<std::size_t> ReadTable::Column(std::string_view name) const {
    const auto found = std::find(Columns.begin(), Columns.end(), name);
    if (found == Columns.end()) {
        return std::nullopt;
    }
    // The place also indexes a row's Cells, since "N" is left out of both lists.
    return static_cast<std::size_t>(found - Columns.begin());
}

double ReadTable::Cell(const ReadRow& row, std::string_view name) const {
    const std::optional<std::size_t> column = Column(name);
    // The second test covers a row with fewer cells than this table has columns, such as one built
    // by hand.
    if (!column || *column >= row.Cells.size()) {
        throw std::out_of_range("the table shows no column " + std::string(name));
    }
    return row.Cells[*column];
}

ReadTable ReadReportTable(std::string_view text, char decimalSeparator) {
    std::vector<std::string_view> lines;
    // The bound is <= so that the text after the last "\n" counts as a line even when empty; start
    // then moves past the size and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    ReadTable table;
    std::size_t at = 0;
    while (at < lines.size() && !IsHeader(Words(lines[at]))) {
        ++at;
    }
    if (at == lines.size()) {
        return table;
    }
    for (const std::string_view word : Words(lines[at])) {
        if (word != "N") {
            table.Columns.emplace_back(word);
        }
    }
    // The rows, and the lines after each row that is not one; those after the last row are the
    // lines below the table, those between two rows part them, and a heading among them begins a
    // stretch.
    std::vector<std::string_view> pending;
    for (++at; at < lines.size(); ++at) {
        const std::vector<std::string_view> words = Words(lines[at]);
        if (std::optional<ReadRow> row = RowOf(words, table.Columns.size(), decimalSeparator)) {
            const bool parted =
                std::any_of(pending.begin(), pending.end(),
                            [](std::string_view line) { return !Words(line).empty(); });
            // Only the first break is kept, hence the test that none is set yet. Blank lines alone
            // don't part the rows, nor do lines above the first row.
            if (!table.Rows.empty() && parted && !table.RowsBeforeBreak) {
                table.RowsBeforeBreak = table.Rows.size();
            }
            std::optional<ReadStretch> heading;
            for (const std::string_view line : pending) {
                if (std::optional<ReadStretch> found = HeadingOf(line)) {
                    // Of several headings before one row the last wins.
                    heading = std::move(found);
                }
            }
            // A first row without a heading opens a default facing stretch, so there is always a
            // stretch for the row to belong to and size() - 1 below can't wrap.
            if (heading || table.Stretches.empty()) {
                ReadStretch stretch = heading ? std::move(*heading) : ReadStretch{};
                // Taken before the row is added, so the count is the index the row is about to
                // get.
                stretch.FirstRow = table.Rows.size();
                table.Stretches.push_back(std::move(stretch));
            }
            // These lines have been dealt with; clearing them here is what leaves only the lines
            // after the last row when the loop ends.
            pending.clear();
            row->Stretch = table.Stretches.size() - 1;
            table.Rows.push_back(std::move(*row));
        } else {
            pending.push_back(lines[at]);
        }
    }
    for (const std::string_view line : pending) {
        if (Words(line).empty()) {
            continue;
        }
        table.LinesBelow.emplace_back(line);
        if (std::optional<LargestLine> largest = LargestOf(line, decimalSeparator)) {
            table.Largest.push_back(std::move(*largest));
        }
    }
    return table;
}

} // namespace globturn
