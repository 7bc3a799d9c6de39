/*
 * Turns a read report into a flat list of sheet items and breaks that list into pages.
 * RunSheetItems fixes the order and gives each item its kind, and the kind alone decides how the
 * paginator may part it from its neighbours. PaginateRunSheet then hands the items over one by
 * one, with the whole list at hand, because a column header looks ahead to its first row and a row
 * looks ahead to the closing lines. The pages are taken out once, after the last item.
 */
#include "run_sheet_pages.h"

#include <algorithm>
#include <array>
#include <optional>

namespace globturn {
namespace {

// Fills page_ and moves it to pages_ when the next item does not fit. used_ is the sum of the
// lines on page_, and 0 stands for a fresh page.
class Paginator {
public:
    // A page of zero or fewer lines counts as one line.
    explicit Paginator(int linesPerPage) : room_(std::max(1, linesPerPage)) {}

    void Add(std::span<const SheetItem> items, std::size_t i) {
        const SheetItem& item = items[i];
        switch (item.Kind) {
        case SheetItemKind::ColumnHeader: {
            columnHeader_ = item;
            // Kept with the first line below it.
            const bool rowBelow = i + 1 < items.size() && IsRowLine(items[i + 1].Kind);
            // With room for 10 lines and 9 used, a header and its row need 2, so both go to the
            // next page.
            BreakUnlessFits(item.Lines + (rowBelow ? items[i + 1].Lines : 0));
            Place(item);
            break;
        }
        case SheetItemKind::Cut:
        case SheetItemKind::TableText: {
            // The last row takes the closing lines along, so they never stand alone on a page.
            const int closing = ClosingLines(items, i + 1);
            const int header = columnHeader_ ? columnHeader_->Lines : 0;
            // The header counts because a fresh page would start with it. With 10 lines, 8 used,
            // and 3 closing lines, 8 + 1 + 3 is too many, so the row moves on and the new page
            // holds 1 + 1 + 3. A block too tall for that leaves the row to be placed by itself.
            if (closing > 0 && header + item.Lines + closing <= room_) {
                BreakUnlessFits(item.Lines + closing);
            } else {
                BreakUnlessFits(item.Lines);
            }
            // Repeated only where it leaves room for a row below it.
            if (used_ == 0 && columnHeader_ && header + item.Lines <= room_) {
                Place(*columnHeader_);
            }
            Place(item);
            break;
        }
        case SheetItemKind::Closing:
            // Only the first closing line decides for the block. A block taller than a page flows
            // line by line instead.
            if (i == 0 || items[i - 1].Kind != SheetItemKind::Closing) {
                const int block = ClosingLines(items, i);
                if (block <= room_) {
                    BreakUnlessFits(block);
                }
            }
            PlaceFlowing(item);
            break;
        case SheetItemKind::Text:
        case SheetItemKind::Picture:
            PlaceFlowing(item);
            break;
        }
    }

    std::vector<SheetPage> Pages() && {
        // An empty last page is left out, as when its only item was a dropped blank; a sheet
        // without items still gives one empty page.
        if (!page_.empty() || pages_.empty()) {
            pages_.push_back(std::move(page_));
        }
        return std::move(pages_);
    }

private:
    // The lines of the closing block that starts at `from`; 0 when none does.
    static int ClosingLines(std::span<const SheetItem> items, std::size_t from) {
        int lines = 0;
        for (std::size_t j = from; j < items.size() && items[j].Kind == SheetItemKind::Closing;
             ++j) {
            lines += items[j].Lines;
        }
        return lines;
    }

    static bool IsRowLine(SheetItemKind kind) {
        return kind == SheetItemKind::Cut || kind == SheetItemKind::TableText;
    }

    void BreakUnlessFits(int lines) {
        // A fresh page is never broken, so an item of 12 lines on a page of 10 is placed as it is,
        // with no empty page before it.
        if (used_ > 0 && used_ + lines > room_) {
            pages_.push_back(std::move(page_));
            page_.clear();
            used_ = 0;
        }
    }

    void PlaceFlowing(const SheetItem& item) {
        BreakUnlessFits(item.Lines);
        const bool blank = item.Kind != SheetItemKind::Picture && item.Text.empty();
        // Tested after the break, so a blank that itself opened the new page is dropped too. A
        // picture also has no text, hence the test of its kind above.
        if (used_ == 0 && !pages_.empty() && blank) {
            return;
        }
        Place(item);
    }

    void Place(const SheetItem& item) {
        page_.push_back(item);
        used_ += item.Lines;
    }

    int room_;
    int used_ = 0;
    SheetPage page_;
    std::vector<SheetPage> pages_;
    std::optional<SheetItem> columnHeader_;
};

} // namespace

bool InTable(SheetItemKind kind) {
    return kind == SheetItemKind::ColumnHeader || kind == SheetItemKind::Cut ||
           kind == SheetItemKind::TableText || kind == SheetItemKind::Closing;
}

std::vector<SheetItem> RunSheetItems(const ReadReport& report,
                                     std::span<const std::string> feedLines, int pictureLines) {
    return RunSheetItems(report, SheetParts{feedLines, {}, pictureLines, true});
}

std::vector<SheetItem> RunSheetItems(const ReadReport& report, const SheetParts& parts) {
    std::vector<SheetItem> items;
    const auto text = [&](std::string line) {
        items.push_back({SheetItemKind::Text, std::move(line), 1});
    };
    const auto blankAfterAny = [&] {
        if (!items.empty()) {
            text("");
        }
    };
    // Text not recognised counts as no header here, since its lines are added further down.
    // Trailing blanks go because blankAfterAny sets its own before the next part.
    std::size_t header = report.Recognised ? report.Header.size() : 0;
    while (header > 0 && report.Header[header - 1].empty()) {
        --header;
    }
    for (std::size_t i = 0; i < header; ++i) {
        text(report.Header[i]);
    }
    if (!parts.FeedLines.empty()) {
        blankAfterAny();
        for (const std::string& line : parts.FeedLines) {
            text(line);
        }
    }
    if (!parts.Procedure.empty()) {
        blankAfterAny();
        for (const std::string& line : parts.Procedure) {
            text(line);
        }
    }
    if (parts.PictureLines > 0) {
        blankAfterAny();
        items.push_back({SheetItemKind::Picture, "", parts.PictureLines});
    }
    if (!report.Recognised) {
        if (!report.Header.empty()) {
            blankAfterAny();
        }
        for (const std::string& line : report.Header) {
            text(line);
        }
        return items;
    }
    blankAfterAny();
    // The rows and the note on edited rows are left out, and the last lines become plain text that
    // may part at a page's end.
    if (!parts.TableFits) {
        text(std::string(TableTooWideLine));
        for (const std::string& line : report.After) {
            text(line);
        }
        return items;
    }
    items.push_back({SheetItemKind::ColumnHeader, report.ColumnHeader, 1});
    bool edited = false;
    for (const TableLine& line : report.Table) {
        items.push_back({line.IsCut ? SheetItemKind::Cut : SheetItemKind::TableText, line.Text, 1,
                         line.Edited});
        edited = edited || line.Edited;
    }
    if (edited) {
        // The blank is a closing item as well, so it counts in the block: with two lines in After,
        // four lines stay with the last row.
        items.push_back({SheetItemKind::Closing, "", 1});
        items.push_back({SheetItemKind::Closing, std::string(EditedRowsNote), 1});
    }
    for (const std::string& line : report.After) {
        items.push_back({SheetItemKind::Closing, line, 1});
    }
    return items;
}

std::vector<SheetPage> PaginateRunSheet(std::span<const SheetItem> items, int linesPerPage) {
    Paginator paginator(linesPerPage);
    for (std::size_t i = 0; i < items.size(); ++i) {
        paginator.Add(items, i);
    }
    return std::move(paginator).Pages();
}

bool UsesLetterPaper(std::string_view territoryCode) {
    // Where Letter is the paper on sale, as the C library's LC_PAPER has it.
    constexpr std::array<std::string_view, 14> Letter{"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                                      "NI", "PA", "PH", "PR", "SV", "US", "VE"};
    // The match is exact, so "us" or an empty code gives false.
    return std::find(Letter.begin(), Letter.end(), territoryCode) != Letter.end();
}

} // namespace globturn
