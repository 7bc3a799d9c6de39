// Third-party decimal-to-double vectors: every text valid under the strict syntax reads as
// exactly the listed double (or fails when that double is infinite); the others are rejected.
#include "number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace globturn {
namespace {

// The strict syntax written independently of the reader: blanks, sign, mantissa, exponent
// whose digits stop being accepted once the magnitude has reached 500, blanks.
bool IsStrictDecimal(const std::string& text) {
    static const std::regex shape(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]*)([eE][+-]?([0-9]*))? *$)");
    std::smatch match;
    if (!std::regex_match(text, match, shape)) {
        return false;
    }
    std::string exponent = match[3].str();
    exponent.erase(0, exponent.find_first_not_of('0'));
    return exponent.size() <= 3 || (exponent.size() == 4 && std::stoi(exponent.substr(0, 3)) < 500);
}

class StrtodVectors : public testing::TestWithParam<const char*> {};

TEST_P(StrtodVectors, strictReaderGivesTheListedDouble) {
    const std::filesystem::path file = std::filesystem::path(GLOBTURN_STRTOD_DIR) / GetParam();
    std::ifstream in(file);
    ASSERT_TRUE(in) << "missing test data " << file;
    constexpr std::uint64_t InfinityBits = 0x7FF0000000000000;
    std::string line;
    int valid = 0;
    int invalid = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f16, f32, f64, f128, text;
        fields >> f16 >> f32 >> f64 >> f128 >> text;
        const std::uint64_t expectedBits = std::stoull(f64, nullptr, 16);
        const auto value = StrToFloat(text, '.');
        if (!IsStrictDecimal(text)) {
            ++invalid;
            EXPECT_FALSE(value.has_value()) << text;
            continue;
        }
        ++valid;
        if ((expectedBits & ~(std::uint64_t{1} << 63)) == InfinityBits) {
            EXPECT_FALSE(value.has_value()) << text;
        } else {
            ASSERT_TRUE(value.has_value()) << text;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), expectedBits) << text;
        }
    }
    EXPECT_GT(valid, 0);
    RecordProperty("valid", valid);
    RecordProperty("invalid", invalid);
}

INSTANTIATE_TEST_SUITE_P(Files, StrtodVectors,
                         testing::Values("freetype-2-7.txt", "lemire-fast-float.txt",
                                         "more-test-cases.txt", "tencent-rapidjson.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

} // namespace
} // namespace globturn
