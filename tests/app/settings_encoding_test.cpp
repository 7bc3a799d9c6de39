// The settings file's encodings: UTF-16 read into UTF-8 and written back, checked against Qt's
// own converters for well-formed text, and byte for byte for any text at all.
#include "settings_encoding.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace globturn {
namespace {

struct Utf16Form {
    const char* name;
    SettingsEncoding encoding;
    QStringConverter::Encoding qt;
    bool littleEndian;
};

const Utf16Form Forms[] = {
    {"LE", SettingsEncoding::Utf16LittleEndian, QStringConverter::Utf16LE, true},
    {"BE", SettingsEncoding::Utf16BigEndian, QStringConverter::Utf16BE, false},
};

// The file's bytes: the mark, the units in the form's byte order, then any odd byte.
QByteArray FileOf(const Utf16Form& form, const std::vector<char16_t>& units,
                  const QByteArray& odd = {}) {
    std::vector<char16_t> all{0xFEFF};
    all.insert(all.end(), units.begin(), units.end());
    QByteArray bytes;
    for (const char16_t unit : all) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += form.littleEndian ? low : high;
        bytes += form.littleEndian ? high : low;
    }
    return bytes + odd;
}

QByteArray RoundTrip(const QByteArray& bytes) {
    const DecodedSettings decoded = DecodeSettings(bytes);
    return EncodeSettings(decoded.Utf8, decoded);
}

class SettingsEncoding16 : public testing::TestWithParam<Utf16Form> {};

TEST_P(SettingsEncoding16, wellFormedText_readsAndWritesAsQtDoes) {
    const Utf16Form& form = GetParam();
    std::mt19937 random(20261215);
    std::uniform_int_distribution<char32_t> plane(0, 0x10FFFF);
    std::uniform_int_distribution<int> size(0, 60);
    for (int round = 0; round < 300; ++round) {
        std::u32string characters;
        for (int i = size(random); i > 0; --i) {
            char32_t c = plane(random);
            if (c >= 0xD800 && c <= 0xDFFF) {
                c = round % 2 == 0 ? U'\r' : U'\n';
            }
            characters += round % 3 == 0 && c > 0x7F ? c % 0x80 : c;
        }
        const QString text = QString::fromUcs4(characters.data(), characters.size());
        QStringEncoder encoder(form.qt, QStringConverter::Flag::WriteBom);
        const QByteArray file = encoder(text);
        const DecodedSettings decoded = DecodeSettings(file);
        EXPECT_EQ(decoded.Encoding, form.encoding);
        EXPECT_EQ(decoded.Utf8, text.toStdString()) << round;
        EXPECT_EQ(decoded.OddByte, "");
        EXPECT_EQ(EncodeSettings(text.toStdString(), decoded), file) << round;
    }
}

// Any bytes after the mark: lone surrogates, pairs the wrong way round, an odd last byte.
TEST_P(SettingsEncoding16, anyBytes_comeBackByteForByte) {
    const Utf16Form& form = GetParam();
    std::mt19937 random(1215);
    std::uniform_int_distribution<int> size(0, 40);
    std::uniform_int_distribution<int> unit(0, 0xFFFF);
    std::uniform_int_distribution<int> surrogate(0xD800, 0xDFFF);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int round = 0; round < 2000; ++round) {
        // Surrogates often, so that every way of pairing them turns up.
        std::vector<char16_t> units;
        for (int i = size(random); i > 0; --i) {
            units.push_back(
                static_cast<char16_t>(kind(random) == 0 ? unit(random) : surrogate(random)));
        }
        const QByteArray odd =
            round % 2 == 0 ? QByteArray() : QByteArray(1, static_cast<char>(unit(random)));
        const QByteArray file = FileOf(form, units, odd);
        EXPECT_EQ(RoundTrip(file).toHex(' '), file.toHex(' ')) << round;
    }
}

TEST_P(SettingsEncoding16, malformedUnits_staySoAndTheRestReadsAsText) {
    const Utf16Form& form = GetParam();
    // A comment with a lone high surrogate, a lone low one and a reversed pair, then a key;
    // the file ends in an odd byte.
    const std::vector<char16_t> units = {u';',  0xD83D, u' ', 0xDE00, 0xDE00, 0xD83D, u'\r',
                                         u'\n', u'X',   u'F', u'=',   u'1',   u'\r',  u'\n'};
    const QByteArray file = FileOf(form, units, "\x42");
    const DecodedSettings decoded = DecodeSettings(file);
    EXPECT_EQ(decoded.Utf8, ";\xED\xA0\xBD \xED\xB8\x80\xED\xB8\x80\xED\xA0\xBD\r\nXF=1\r\n");
    EXPECT_EQ(decoded.OddByte, "\x42");
    EXPECT_EQ(EncodeSettings(decoded.Utf8, decoded), file);
    // A changed line is written in the file's encoding; the odd byte stays last.
    std::string changed = decoded.Utf8;
    changed.replace(changed.find("XF=1"), 4, "XF=0");
    std::vector<char16_t> changedUnits = units;
    changedUnits[11] = u'0';
    EXPECT_EQ(EncodeSettings(changed, decoded), FileOf(form, changedUnits, "\x42"));
}

INSTANTIATE_TEST_SUITE_P(Forms, SettingsEncoding16, testing::ValuesIn(Forms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsEncoding8, bytesAreTakenAsTheyAre) {
    const QByteArray file("\xEF\xBB\xBF; Gr\xF6\xDF"
                          "e\xED\xA0\x80\r\nXF=1\n\xFF");
    const DecodedSettings decoded = DecodeSettings(file);
    EXPECT_EQ(decoded.Encoding, SettingsEncoding::Utf8);
    EXPECT_EQ(decoded.Utf8, file.toStdString());
    EXPECT_EQ(EncodeSettings(decoded.Utf8, decoded), file);
}

} // namespace
} // namespace globturn
