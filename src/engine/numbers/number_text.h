// Conversions between numbers and the texts of the input fields and the report.
// Every reader and form takes the one decimal separator that the caller chose
// (the user's regional setting); nothing here keeps state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace globturn {

// The separator used when the regional setting cannot be read or is not one character.
inline constexpr char DefaultDecimalSeparator = '.';

// The separator for a regional setting's text: its one character, or the default when the
// setting is empty, unreadable or longer than one character.
char DecimalSeparatorFrom(std::string_view setting);

enum class FloatFormat { General, Fixed };

// Strict decimal syntax: blanks, sign, mantissa, optional exponent, blanks. Gives no value for
// an invalid text or for a magnitude beyond the range of a double.
std::optional<double> StrToFloat(std::string_view text, char decimalSeparator);

// Lenient reader of the decimal inputs: the strict syntax first, then the same text with every
// character outside "1234567890.eE+-" dropped, then the fallback. Never fails, never infinite.
double ReadNumber(std::string_view text, double fallback, char decimalSeparator);

// Where a decimal input's value came from, so that a text read otherwise than it looks can be
// pointed out to the user.
enum class NumberSource {
    Written,  // the strict syntax: the number as it stands
    Empty,    // an empty text or blanks alone: the fallback, as for a field left empty
    Trimmed,  // the second attempt, from characters that stand together in the text ("25 mm")
    Joined,   // the second attempt, from characters that stand apart ("1 1/4" as 114)
    NoNumber, // neither attempt: the fallback
    Fraction, // a fraction or a mixed number, read by ReadLength
};

struct NumberReading {
    double Value = 0;
    NumberSource Source = NumberSource::Empty;
};

// ReadNumber's value, and which of its steps gave it.
NumberReading ReadNumberWithSource(std::string_view text, double fallback, char decimalSeparator);

// Decimal or "$"/"x"/"0x" hexadecimal 32-bit integer; any other text gives the fallback.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

// General form (no exponent from 1E-4 up to 1E15) or fixed form with `places` decimals, both
// rounded half away from zero on the value's 18-significant-digit decimal. `value` is finite.
std::string FloatToStrF(double value, FloatFormat format, int precision, int places,
                        char decimalSeparator);

// Appends the same text to `out`, for callers that build one long line.
void AppendFloatToStrF(std::string& out, double value, FloatFormat format, int precision,
                       int places, char decimalSeparator);

// Right-aligns in at least `width` characters; a longer text is kept whole.
std::string PadInteger(int width, std::int64_t value);
std::string PadDecimal(int width, FloatFormat format, int precision, int places, double value,
                       char decimalSeparator);

void AppendPadInteger(std::string& out, int width, std::int64_t value);
void AppendPadDecimal(std::string& out, int width, FloatFormat format, int precision, int places,
                      double value, char decimalSeparator);

} // namespace globturn
