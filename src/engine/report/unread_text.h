// A numeric text that gives no number of its own ("1e9" as a number of cuts, "nan" as a
// distance) is read as its fallback, and one whose digits are joined ("1 1/0" as 110) as that
// number, as the window reads them; the user hears of it, from
// globturn-table's options and from a job file's lines alike.
#pragma once

#include "input_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace globturn {

// "reads as 0", and ": no table" where that leaves the plan without cuts: what `job` (read with
// the text among its inputs) holds for the field, in the report header's form. Nothing for a text
// that gives its number, is empty (how a field is left empty) or is no number's.
std::optional<std::string> ReadsAsNote(const InputField& field, std::string_view text,
                                       const CutJob& job, char decimalSeparator);

} // namespace globturn
