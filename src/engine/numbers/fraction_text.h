// Lengths written as fractions, as inch work is measured: "5/4", "1 1/4", "1/64", "-3/8". A text
// that is no fraction is read as any decimal input is.
#pragma once

#include "number_text.h"

#include <optional>
#include <string_view>

namespace globturn {

// A fraction or a mixed number of whole numbers: blanks, an optional sign, an optional whole
// part and one or more blanks, the numerator, "/", the denominator, blanks. Its value is the
// nearest double. Nothing for any other text: a whole number alone, a decimal separator or an
// exponent in it, a blank beside the "/", a denominator of 0, or numbers too large to divide
// exactly (beyond 2^53 once the whole part is taken into the numerator).
std::optional<double> ReadFraction(std::string_view text);

// A length: a fraction as its value, any other text as ReadNumber reads it.
NumberReading ReadLength(std::string_view text, double fallback, char decimalSeparator);

} // namespace globturn
