// libFuzzer target for the number readers and forms. The first byte picks the separator and
// the form's places; the rest is a text to read and, where eight bytes remain, a double to write.
#include "fraction_text.h"
#include "number_text.h"
#include "number_text_detail.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckReaders(std::string_view text, char separator) {
    const double value = globturn::ReadNumber(text, 0, separator);
    Check(std::isfinite(value), "ReadNumber gives a finite value");
    if (const auto strict = globturn::StrToFloat(text, separator)) {
        Check(std::isfinite(*strict), "StrToFloat gives a finite value");
        Check(std::memcmp(&*strict, &value, sizeof value) == 0,
              "ReadNumber takes a valid strict reading as it is");
    }
    (void)globturn::StrToIntDef(text, 100);
    // A length is a fraction, or else exactly what ReadNumber reads.
    const globturn::NumberReading length = globturn::ReadLength(text, 0, separator);
    Check(std::isfinite(length.Value), "ReadLength gives a finite value");
    Check(length.Source == globturn::NumberSource::Fraction ||
              std::memcmp(&length.Value, &value, sizeof value) == 0,
          "ReadLength reads any text but a fraction as ReadNumber does");
}

void CheckForms(double value, int places, char separator) {
    using globturn::FloatFormat;
    const std::string fixed =
        globturn::FloatToStrF(value, FloatFormat::Fixed, 9, places, separator);
    std::string byRecord;
    globturn::AppendFixedByDigitRecord(byRecord, value, 9, places, separator);
    Check(fixed == byRecord, "the cells' shortcut agrees with the digit record");
    if (fixed.find('E') == std::string::npos) {
        const auto at = fixed.find(separator);
        if (places == 0) {
            Check(at == std::string::npos, "no separator without places");
        } else {
            Check(at != std::string::npos &&
                      fixed.size() - at - 1 == static_cast<std::size_t>(places),
                  "the fixed form has exactly the requested places");
        }
    }

    const std::string general =
        globturn::FloatToStrF(value, FloatFormat::General, 15, 4, separator);
    // Reading back gives the value within a unit of the 15th digit; only the largest
    // doubles round up to a text beyond the range of a double.
    const auto back = globturn::StrToFloat(general, separator);
    if (!back.has_value()) {
        std::fprintf(stderr, "%.17g -> %s\n", value, general.c_str());
    }
    Check(back.has_value() || std::fabs(value) > 1.797693134862315e308,
          "the general form reads back");
    const double tolerance = 1e-14 * std::fabs(value) + 5e-324;
    if (back && !(std::fabs(*back - value) <= tolerance)) {
        std::fprintf(stderr, "%.17g -> %s -> %.17g\n", value, general.c_str(), *back);
    }
    Check(!back || std::fabs(*back - value) <= tolerance, "the general form holds 15 digits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const int places = (data[0] >> 1) % 10;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckReaders(text, separator);
    if (text.size() >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, text.data(), sizeof value);
        if (std::isfinite(value)) {
            CheckForms(value, places, separator);
        }
    }
    return 0;
}
