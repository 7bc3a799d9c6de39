// Printing the report area's text, page after page, in its monospaced font, below the profile
// picture.
#pragma once

#include "profile_picture.h"

#include <QString>

class QFont;
class QPrinter;

namespace globturn {

// Prints `text` on `printer` as one job, each line as on screen: the screen font at its size in
// points (13 pixels at 96 dots per inch are 10 points), never wrapped. A line too wide for the
// page makes the whole print smaller, so the columns stay together. A picture, when given, stands
// at the top of the first page, across it. Throws AppError "Cannot print: ..." when the printer
// cannot be opened or stops during the job.
void PrintReport(QPrinter& printer, const QString& text, const QFont& screenFont,
                 const ProfilePicture* picture = nullptr);

} // namespace globturn
