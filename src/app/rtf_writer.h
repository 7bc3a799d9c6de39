// Saving the report as Rich Text: a document that word processors open in the report's
// fixed-pitch font, so the columns of the table stay aligned.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace globturn {

// The whole document, in plain ASCII: one paragraph per line, in the font called fontName at the
// size that fontPixelHeight pixels have on a 96 dots-per-inch screen. Lines are UTF-8 text without
// line breaks; every blank is kept, so the columns line up as they do on screen. A byte that is
// not valid UTF-8 is saved as U+FFFD. A pixel height below 1 (for instance Qt's -1 for a font
// sized in points) gives 12 pt, the size Rich Text readers assume when a document names none.
std::string RtfDocument(const std::vector<std::string>& lines, std::string_view fontName,
                        int fontPixelHeight);

} // namespace globturn
