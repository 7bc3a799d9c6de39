// The fixed form computed from the 18-digit record alone, without the shortcut that the table's
// cells take; tests compare the two.
#pragma once

#include <string>

namespace globturn {

void AppendFixedByDigitRecord(std::string& out, double value, int precision, int places,
                              char separator);

} // namespace globturn
