// The fraction reader. The value is one division of two whole numbers that a double holds
// exactly, so it is correctly rounded however the fraction is written.
#include "fraction_text.h"

#include <charconv>
#include <cstdint>

namespace globturn {
namespace {

constexpr char Blank = ' ';
// Every whole number up to 2^53 is a double.
constexpr std::uint64_t ExactLimit = std::uint64_t{1} << 53;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == Blank) {
        ++i;
    }
    return i;
}

// The run of digits at `i`, moving `i` past it; nothing for no digits or a value beyond 64 bits.
std::optional<std::uint64_t> TakeWhole(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value);
    if (i == start || error != std::errc() || end != text.data() + i) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> ReadFraction(std::string_view text) {
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::optional<std::uint64_t> whole;
    std::optional<std::uint64_t> numerator = TakeWhole(text, i);
    if (!numerator) {
        return std::nullopt;
    }
    // A mixed number: blanks between the whole part and the numerator, none beside the "/".
    const std::size_t next = SkipBlanks(text, i);
    if (next > i && next < text.size() && IsDigit(text[next])) {
        whole = numerator;
        i = next;
        numerator = TakeWhole(text, i);
    }
    if (!numerator || i >= text.size() || text[i] != '/') {
        return std::nullopt;
    }
    ++i;
    const std::optional<std::uint64_t> denominator = TakeWhole(text, i);
    if (!denominator || *denominator == 0 || SkipBlanks(text, i) != text.size()) {
        return std::nullopt;
    }
    // whole + numerator / denominator as one fraction, its numbers exact in doubles.
    const std::uint64_t wholePart = whole.value_or(0);
    if (*denominator > ExactLimit || *numerator > ExactLimit ||
        (wholePart > 0 && wholePart > (ExactLimit - *numerator) / *denominator)) {
        return std::nullopt;
    }
    const std::uint64_t top = wholePart * *denominator + *numerator;
    const double value = static_cast<double>(top) / static_cast<double>(*denominator);
    return negative ? -value : value;
}

NumberReading ReadLength(std::string_view text, double fallback, char decimalSeparator) {
    if (const auto value = ReadFraction(text)) {
        return {*value, NumberSource::Fraction};
    }
    return ReadNumberWithSource(text, fallback, decimalSeparator);
}

} // namespace globturn
