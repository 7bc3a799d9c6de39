// The run sheet on paper, for Print and Export PDF alike: every page headed "Ball Cutting
// Profile" with the date and numbered "Page n of m" at its foot; the report's header block, the
// feed directions and the picture on the first page; then the table, its column header on every
// page of rows and a tick box at the left of every cut.
#pragma once

#include "profile_picture.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLocale;
class QPagedPaintDevice;
class QPainter;

namespace globturn {

// The heading of every page, and the print job's and the PDF's title.
QString RunSheetTitle();

struct RunSheetContent {
    QString Text; // the report area's text, hand edits included
    QFont Font;   // the report area's monospaced font, at its screen size
    const ProfilePicture* Picture = nullptr;
    std::vector<std::string> FeedLines; // follow the header block; none for an empty report
    std::vector<std::string> Procedure; // how to cut, after the feed directions; none for none
    // The text the window writes for its schedule: a cut row of Text that differs from it is
    // marked "edited". Empty: no row is compared.
    QString ComputedText;
    QString Date;  // stands in the heading
    QString Units; // "mm" or "inch": "Units = mm" follows the title; empty: unsaid
};

// Letter where the locale's territory buys Letter paper, A4 elsewhere; portrait, with margins
// that any printer can print in.
QPageLayout RunSheetPageLayout(const QLocale& locale);

// Told before each page is drawn: the pages done and the pages in all. False stops the sheet.
using SheetProgress = std::function<bool(int done, int pages)>;

// Paints the sheet on the pages of `device`, which `painter` has begun on: the screen font at its
// size in points, made smaller only when the table would not fit the page's width, and never
// below 6 points: a table too wide even then is not printed, the sheet says so. Lines outside the
// table's columns are wrapped at the page's width. Gives the number of a page the device would
// not start, 0 when `progress` stopped the sheet, or nothing once every page is painted.
std::optional<int> PaintRunSheet(QPainter& painter, QPagedPaintDevice& device,
                                 const RunSheetContent& content,
                                 const SheetProgress& progress = {});

} // namespace globturn
