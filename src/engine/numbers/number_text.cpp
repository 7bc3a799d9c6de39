// The readers and forms of the number texts. The correctly rounded steps (decimal text to
// double, double to 18 significant digits) come from <charconv>; the syntax, the rounding
// half away from zero and the layouts are this program's own rules.
#include "number_text.h"
#include "fixed_cell.h"
#include "number_text_detail.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace globturn {
namespace {

constexpr char Blank = ' ';
constexpr std::string_view LenientCharacters = "1234567890.eE+-";
// The exponent digits stop being accepted once the exponent's magnitude reaches this.
constexpr int ExponentLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hexadecimal digit, which the caller tells from a digit by
// its sign.
int HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == Blank) {
        ++i;
    }
    return i;
}

// Rounds the decimal number `digits` x 10^exponent10 (digits without leading zeros) to the
// nearest double. Gives no value when the magnitude rounds to infinity.
std::optional<double> NearestDouble(std::string_view digits, std::int64_t exponent10,
                                    bool negative) {
    // The sign survives a zero, so "-0" and a negative number too small for a double both read as
    // -0.0.
    const double zero = negative ? -0.0 : 0.0;
    if (digits.empty()) {
        return zero;
    }
    // Quick verdicts far outside the range keep the text handed to from_chars short.
    const std::int64_t magnitude = exponent10 + static_cast<std::int64_t>(digits.size());
    // With no leading zero in the digits, the value lies from 10^(magnitude - 1) up to
    // 10^magnitude: "25" with exponent 3 has magnitude 5 and stands for 25000. Doubles end near
    // 1.8 x 10^308 and 4.9 x 10^-324, so both cut-offs stay well clear of the borderline values,
    // which from_chars decides.
    if (magnitude > 400) {
        return std::nullopt;
    }
    if (magnitude < -400) {
        return zero;
    }
    std::string canonical(digits);
    canonical += 'e';
    canonical += std::to_string(exponent10);
    double value = 0;
    const auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Underflow below the least denormal rounds to zero; otherwise it is an overflow.
        if (magnitude <= 0) {
            return zero;
        }
        return std::nullopt;
    }
    if (error != std::errc() || end != canonical.data() + canonical.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// A number's sign, decimal exponent and at most 18 significant digits without trailing
// zeros, standing for 0.d1d2... x 10^exponent. No digits means zero.
struct DigitRecord {
    // Stays false for a value that rounds to zero, so the layouts print no "-0".
    bool negative = false;
    // The number of digits before the decimal point when positive: 12.5 is the digits 125 with
    // exponent 2, and 0.05 is the digit 5 with exponent -1.
    int exponent = 0;
    int count = 0;
    std::array<char, 18> digits{};
};

constexpr int RecordDigits = 18;

// Rounds twice: first to 18 significant digits, then half away from zero to the digits that
// `precision` and, when given, `places` both allow. So 0.125 to two places keeps 12, sees the 5
// and becomes 0.13. The value must be finite, because the digits are taken from fixed positions in
// the scientific text.
DigitRecord MakeDigitRecord(double value, int precision, std::optional<int> places) {
    DigitRecord record;
    if (value == 0) {
        return record;
    }
    // 18 significant digits, correctly rounded (ties to even) from the exact double.
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                      std::chars_format::scientific, RecordDigits - 1);
    std::array<char, RecordDigits> all{};
    all[0] = buffer[0];
    // Skips the point that follows the first digit.
    std::copy_n(buffer.data() + 2, RecordDigits - 1, all.data() + 1);
    // The exponent follows "d.ddd...e" and its sign; from_chars takes "-" but not "+".
    const char* exponentText = buffer.data() + RecordDigits + 2;
    if (*exponentText == '+') {
        ++exponentText;
    }
    int exponent10 = 0;
    std::from_chars(exponentText, result.ptr, exponent10);
    // Scientific form has one digit before the point and the record has none, hence the one added.
    int exponent = exponent10 + 1;

    int keep = std::min(precision, RecordDigits);
    if (places) {
        // The value is then below a tenth of a unit in the last place, so it cannot round up to
        // one.
        if (exponent + *places < 0) {
            return record;
        }
        keep = std::min(keep, exponent + *places);
    }
    keep = std::max(keep, 0);

    std::array<char, RecordDigits> kept{};
    std::copy_n(all.data(), keep, kept.data());
    int count = keep;
    // With all 18 digits kept there is no next digit to look at. With none kept, the first digit
    // alone decides whether the value rounds up to one unit of the last place.
    if (keep < RecordDigits && all[keep] >= '5') {
        // Half away from zero: add one to the last kept digit and carry to the left.
        int i = keep - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[i];
        } else {
            // All the kept digits were 9, or none was kept, and the value becomes a power of ten.
            // 9.99 to one place keeps 99 and turns into 1 with exponent 2, which is 10; 0.006 to
            // two places keeps nothing and turns into 1 with exponent -1, which is 0.01.
            kept[0] = '1';
            count = 1;
            ++exponent;
        }
    }
    // The layouts put back the zeros they need from the exponent and the number of places.
    while (count > 0 && kept[count - 1] == '0') {
        --count;
    }
    // Returns the untouched record, whose exponent is 0 and sign positive, so -0.001 to two places
    // prints as 0.00.
    if (count == 0) {
        return record;
    }
    record.negative = value < 0;
    record.exponent = exponent;
    record.count = count;
    record.digits = kept;
    return record;
}

// Needs a record with at least one digit. The exponent is written one lower because a digit moves
// before the point: digits 15 with exponent 21 give 1.5E20, with no plus sign and no padding.
void AppendExponentLayout(std::string& out, const DigitRecord& record, char separator) {
    if (record.negative) {
        out += '-';
    }
    out += record.digits[0];
    if (record.count > 1) {
        out += separator;
        out.append(record.digits.data() + 1, record.count - 1);
    }
    out += 'E';
    std::array<char, 16> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), record.exponent - 1);
    out.append(buffer.data(), result.ptr);
}

void AppendGeneral(std::string& out, double value, int precision, char separator) {
    const DigitRecord record = MakeDigitRecord(value, precision, std::nullopt);
    if (record.count == 0) {
        out += '0';
        return;
    }
    const int e = record.exponent;
    // Too many whole digits for the precision, or more than three zeros after the point, call for
    // the exponent layout: 0.0001 has exponent -3 and is written out, while 0.00001 has -4 and
    // becomes 1E-5.
    if (e > precision || e < -3) {
        AppendExponentLayout(out, record, separator);
        return;
    }
    if (record.negative) {
        out += '-';
    }
    if (e >= 1) {
        // Trailing zeros were stripped from the record, so 1200 arrives as 12 with exponent 4 and
        // gets two zeros back.
        const int whole = std::min(e, record.count);
        out.append(record.digits.data(), whole);
        out.append(e - whole, '0');
        if (record.count > e) {
            out += separator;
            out.append(record.digits.data() + e, record.count - e);
        }
        return;
    }
    out += '0';
    out += separator;
    out.append(-e, '0');
    out.append(record.digits.data(), record.count);
}

} // namespace

// The route for values that FormatFixedCell declines; where both can format a value they must
// agree, or cells of one table would round differently. A negative `places` rounds to the left of
// the point: 155 with -1 gives 160.
void AppendFixedByDigitRecord(std::string& out, double value, int precision, int places,
                              char separator) {
    const DigitRecord record = MakeDigitRecord(value, precision, places);
    const int e = record.exponent;
    // The exponent layout ignores `places` beyond the rounding already done in the record.
    if (e > precision) {
        AppendExponentLayout(out, record, separator);
        return;
    }
    if (record.negative) {
        out += '-';
    }
    int used = 0;
    if (e <= 0) {
        out += '0';
    } else {
        used = std::min(e, record.count);
        out.append(record.digits.data(), used);
        out.append(e - used, '0');
    }
    if (places <= 0) {
        return;
    }
    out += separator;
    int written = 0;
    if (e < 0) {
        // Zeros between the point and the first digit: 0.05 to three places has exponent -1, so
        // one zero, then the 5, then one zero of filling give 0.050.
        written = std::min(-e, places);
        out.append(written, '0');
    }
    const int rest = record.count - used;
    out.append(record.digits.data() + used, rest);
    written += rest;
    // The record holds at most exponent + places digits, so `written` does not exceed `places` and
    // this count is not negative.
    out.append(places - written, '0');
}

namespace {

constexpr int CellPadding = 16; // room for the padding of a table cell

void AppendFixed(std::string& out, double value, int precision, int places, char separator) {
    // Left uninitialised, since only the characters FormatFixedCell reports as written are read.
    std::array<char, FixedCellCapacity> buffer;
    if (const auto length = FormatFixedCell(buffer.data(), value, precision, places, separator)) {
        out.append(buffer.data(), *length);
        return;
    }
    AppendFixedByDigitRecord(out, value, precision, places, separator);
}

} // namespace

// A setting that is empty or longer than one byte, such as a separator encoded in several UTF-8
// bytes, gives the default.
char DecimalSeparatorFrom(std::string_view setting) {
    return setting.size() == 1 ? setting[0] : DefaultDecimalSeparator;
}

// The whole text must be one number, with blanks allowed only at its ends. The digits are gathered
// as a whole number and the point is carried in the exponent, so NearestDouble rounds just once.
std::optional<double> StrToFloat(std::string_view text, char decimalSeparator) {
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa's digits, leading zeros dropped, and how many stood after the separator.
    std::string digits;
    std::int64_t fractionDigits = 0;
    bool sawMantissa = false;
    auto takeDigits = [&](bool afterSeparator) {
        while (i < text.size() && IsDigit(text[i])) {
            if (!digits.empty() || text[i] != '0') {
                digits += text[i];
            }
            // Counts the dropped leading zeros as well, because they still shift the point: "0.05"
            // leaves the digit 5 with two fraction digits, that is 5 x 10^-2.
            fractionDigits += afterSeparator ? 1 : 0;
            sawMantissa = true;
            ++i;
        }
    };
    takeDigits(false);
    if (i < text.size() && text[i] == decimalSeparator) {
        // The separator alone counts as a mantissa, so a text of just the separator reads as zero.
        sawMantissa = true;
        ++i;
        takeDigits(true);
    }
    if (!sawMantissa) {
        return std::nullopt;
    }

    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // The exponent's digits may be absent: "2e" reads as 2.
        while (i < text.size() && IsDigit(text[i])) {
            // Tested before each further digit, which keeps the int from overflowing. "1e500"
            // passes here and is turned down by NearestDouble; "1e5000" stops at its fourth
            // exponent digit, and so does "1e-5000", although "1e-500" reads as zero.
            if (exponent >= ExponentLimit) {
                return std::nullopt;
            }
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    i = SkipBlanks(text, i);
    if (i != text.size()) {
        return std::nullopt;
    }

    // Trailing zeros only lengthen the text handed to the correctly rounding reader.
    std::int64_t exponent10 = exponent - fractionDigits;
    // Each zero removed raises the exponent by one, so the value stays the same: 1500 becomes 15 x
    // 10^2. A zero ends with no digits at all.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent10;
    }
    return NearestDouble(digits, exponent10, negative);
}

double ReadNumber(std::string_view text, double fallback, char decimalSeparator) {
    return ReadNumberWithSource(text, fallback, decimalSeparator).Value;
}

// Tries the text as it stands, then only its number characters, and falls back last. The source
// tells the caller how far to rely on the value: "12.5 mm" with a point as separator is Trimmed,
// while "1 200" becomes 1200 and is Joined.
NumberReading ReadNumberWithSource(std::string_view text, double fallback, char decimalSeparator) {
    if (text.find_first_not_of(Blank) == std::string_view::npos) {
        return {fallback, NumberSource::Empty};
    }
    if (const auto value = StrToFloat(text, decimalSeparator)) {
        return {*value, NumberSource::Written};
    }
    std::string kept;
    std::size_t first = text.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LenientCharacters.find(text[i]) != std::string_view::npos) {
            kept += text[i];
            first = std::min(first, i);
            last = i;
        }
    }
    // Nothing kept is no number, so the span from `first` to `last` is measured only when both
    // have been set.
    if (const auto value = StrToFloat(kept, decimalSeparator)) {
        // Characters dropped from between the kept ones made one number of several pieces.
        const bool together = last - first + 1 == kept.size();
        return {*value, together ? NumberSource::Trimmed : NumberSource::Joined};
    }
    return {fallback, NumberSource::NoNumber};
}

// Reads a signed decimal or an unsigned hexadecimal number. Leading blanks are skipped, but a
// trailing blank or any other stray character gives the fallback.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
    std::size_t i = SkipBlanks(text, 0);
    if (i >= text.size()) {
        return fallback;
    }

    // Zero means no prefix was found, since a prefix puts the first digit at index 1 or later.
    std::size_t hexStart = 0;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hexStart = i + 1;
    } else if (text[i] == '0' && i + 1 < text.size() &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexStart = i + 2;
    }
    if (hexStart != 0) {
        if (hexStart >= text.size()) {
            return fallback;
        }
        std::uint32_t value = 0;
        int significant = 0;
        for (std::size_t j = hexStart; j < text.size(); ++j) {
            const int digit = HexDigitValue(text[j]);
            if (digit < 0) {
                return fallback;
            }
            // Leading zeros are not counted, so they may be of any number; the limit of eight
            // digits after them keeps the value within 32 bits.
            if (significant > 0 || digit != 0) {
                if (++significant > 8) {
                    return fallback;
                }
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        // Eight hexadecimal digits are the 32-bit two's-complement pattern.
        return static_cast<std::int32_t>(value);
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) {
        return fallback;
    }
    // One more than the largest positive result, so that -2147483648 can be read; the same
    // magnitude without a minus is refused after the loop.
    constexpr std::int64_t Limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            return fallback;
        }
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checking after every digit also keeps the 64-bit magnitude from overflowing on a long
        // text.
        if (magnitude > Limit) {
            return fallback;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return fallback;
    }
    return static_cast<std::int32_t>(value);
}

void AppendFloatToStrF(std::string& out, double value, FloatFormat format, int precision,
                       int places, char decimalSeparator) {
    // `places` has no effect on the general form.
    if (format == FloatFormat::General) {
        AppendGeneral(out, value, precision, decimalSeparator);
    } else {
        AppendFixed(out, value, precision, places, decimalSeparator);
    }
}

std::string FloatToStrF(double value, FloatFormat format, int precision, int places,
                        char decimalSeparator) {
    std::string out;
    AppendFloatToStrF(out, value, format, precision, places, decimalSeparator);
    return out;
}

void AppendPadInteger(std::string& out, int width, std::int64_t value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const auto length = static_cast<int>(result.ptr - buffer.data());
    // A number wider than the column is written whole, never cut.
    if (length < width) {
        out.append(width - length, Blank);
    }
    out.append(buffer.data(), result.ptr);
}

void AppendPadDecimal(std::string& out, int width, FloatFormat format, int precision, int places,
                      double value, char decimalSeparator) {
    // The width limit matters to the fill below, which steps back up to `width` characters from
    // the text and must stay inside the room left before it.
    if (format == FloatFormat::Fixed && width >= 0 && width <= CellPadding) {
        // The cell is laid out after room for its padding and appended in one piece.
        std::array<char, CellPadding + FixedCellCapacity> cell;
        char* const text = cell.data() + CellPadding;
        if (const auto length = FormatFixedCell(text, value, precision, places, decimalSeparator)) {
            // Width 8 and the text 12.50 give three blanks; a text as wide as the column or wider
            // gets none.
            const std::size_t padding =
                *length < static_cast<std::size_t>(width) ? width - *length : 0;
            std::fill(text - padding, text, Blank);
            out.append(text - padding, padding + *length);
            return;
        }
    }
    // General form, wider columns and values that FormatFixedCell declines are formatted into a
    // string first, because their length must be known before the blanks go out.
    const std::string text = FloatToStrF(value, format, precision, places, decimalSeparator);
    if (text.size() < static_cast<std::size_t>(width)) {
        out.append(static_cast<std::size_t>(width) - text.size(), Blank);
    }
    out += text;
}

std::string PadInteger(int width, std::int64_t value) {
    std::string out;
    AppendPadInteger(out, width, value);
    return out;
}

std::string PadDecimal(int width, FloatFormat format, int precision, int places, double value,
                       char decimalSeparator) {
    std::string out;
    AppendPadDecimal(out, width, format, precision, places, value, decimalSeparator);
    return out;
}

} // namespace globturn
