// The table's cells in the fixed form, the quick way: exact for every value it writes.
#pragma once

#include <cstddef>
#include <optional>

namespace globturn {

// Room that FormatFixedCell may write.
inline constexpr std::size_t FixedCellCapacity = 32;

// Writes the fixed form of `value` with `places` decimals into `buffer`, rounded half away from
// zero on the value's 18-digit decimal, and gives its length; or nothing when the value needs
// the 18-digit record after all (ten digits or more, precision below 9, places beyond 9).
std::optional<std::size_t> FormatFixedCell(char* buffer, double value, int precision, int places,
                                           char separator);

} // namespace globturn
