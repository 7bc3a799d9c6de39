/*
 * Splits a report's text into header lines, column header, table and trailing lines, and marks the
 * cut rows that differ from a computed report. The column header has to be found first, because
 * its cell count decides which later lines are cut rows. Marking takes two reports already split
 * this way and matches rows by number and cells by column name, so reordered columns still compare
 * equal.
 */
#include "run_sheet_text.h"

#include "report_columns.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace globturn {
namespace {

// The words are views into `line`, so its characters must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) {
            return words;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// FindColumnCell reports an unknown name by throwing std::out_of_range, which becomes false here;
// another exception passes through.
bool IsCellName(std::string_view word) {
    try {
        FindColumnCell(word);
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// The number of cells the line names when it is a column header line.
std::optional<std::size_t> ColumnHeaderCells(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // A lone "N" counts as a header of 0 cells, since all_of holds on an empty range.
    if (words.empty() || words.front() != "N" ||
        !std::all_of(words.begin() + 1, words.end(), IsCellName)) {
        return std::nullopt;
    }
    return words.size() - 1;
}

bool IsCutRow(std::string_view line, std::size_t cells) {
    const std::vector<std::string_view> words = Words(line);
    // cells + 1 is at least 1, so the size test rejects a blank line before front() is read. With
    // 2 cells "12 0.5 x" passes, as the cells' own text is not checked.
    return words.size() == cells + 1 && std::all_of(words.front().begin(), words.front().end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
}

// A final "\n" yields one more, empty line: "a\n" gives "a" and "".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) {
        return lines;
    }
    while (true) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return lines;
        }
        text.remove_prefix(end + 1);
    }
}

// A cut row's cells by their column's name, keyed by the row's number.
using CellsByName = std::map<std::string_view, std::string_view>;

// Keys and values view the strings of `report`, which must outlive the map.
std::map<std::string_view, CellsByName> RowsByNumber(const ReadReport& report) {
    std::map<std::string_view, CellsByName> rows;
    const std::vector<std::string_view> names = Words(report.ColumnHeader);
    for (const TableLine& line : report.Table) {
        if (!line.IsCut) {
            continue;
        }
        const std::vector<std::string_view> words = Words(line.Text);
        CellsByName& cells = rows[words.front()];
        for (std::size_t i = 1; i < words.size() && i < names.size(); ++i) {
            cells[names[i]] = words[i];
        }
    }
    return rows;
}

} // namespace

bool MarkEditedRows(ReadReport& report, const ReadReport& computed) {
    if (!report.Recognised) {
        return false;
    }
    const std::map<std::string_view, CellsByName> expected = RowsByNumber(computed);
    const std::vector<std::string_view> names = Words(report.ColumnHeader);
    bool any = false;
    for (TableLine& line : report.Table) {
        if (!line.IsCut) {
            continue;
        }
        const std::vector<std::string_view> words = Words(line.Text);
        const auto row = expected.find(words.front());
        // Cells compare as text, so "0.50" differs from "0.5". A cut row has as many words as its
        // column header, which keeps names[i] in range.
        bool same = row != expected.end() && row->second.size() == words.size() - 1;
        for (std::size_t i = 1; same && i < words.size(); ++i) {
            const auto cell = row->second.find(names[i]);
            same = cell != row->second.end() && cell->second == words[i];
        }
        line.Edited = !same;
        any = any || line.Edited;
    }
    return any;
}

ReadReport RecogniseReport(std::string_view text) {
    ReadReport report;
    const std::vector<std::string_view> lines = Lines(text);
    std::size_t at = 0;
    std::optional<std::size_t> cells;
    for (; at < lines.size() && !cells; ++at) {
        cells = ColumnHeaderCells(lines[at]);
        if (!cells) {
            report.Header.emplace_back(lines[at]);
        }
    }
    if (!cells) {
        return report;
    }
    report.Recognised = true;
    // The loop steps `at` once more after finding the header, so the header is at - 1 and the
    // table starts at `at`.
    report.ColumnHeader = lines[at - 1];
    std::size_t afterLastCut = at;
    // The last cut row is sought first so that lines typed between rows stay in the table. For
    // row, note, row, blank, only the blank goes to After; without cut rows everything does.
    for (std::size_t i = at; i < lines.size(); ++i) {
        if (IsCutRow(lines[i], *cells)) {
            afterLastCut = i + 1;
        }
    }
    for (std::size_t i = at; i < afterLastCut; ++i) {
        report.Table.push_back({std::string(lines[i]), IsCutRow(lines[i], *cells)});
    }
    for (std::size_t i = afterLastCut; i < lines.size(); ++i) {
        report.After.emplace_back(lines[i]);
    }
    return report;
}

std::array<std::string, 2> FeedDirectionLines(const CutJob& job) {
    const auto direction = [](bool positive) { return positive ? "positive" : "negative"; };
    return {std::string("Longitudinal feed: ") + direction(job.LongPositiveFeed),
            std::string("Cross feed: ") + direction(job.CrossPositiveFeed)};
}

} // namespace globturn
