#include "settings_encoding.h"

#include <cstdint>

namespace globturn {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Any value below 0x110000 in the UTF-8 pattern of its size; a lone surrogate thus comes out as
// three bytes that no UTF-8 decoder takes for a character.
void AppendUtf8(std::string& out, char32_t value) {
    const auto byte = [&](std::uint32_t bits) { out += static_cast<char>(bits); };
    if (value < 0x80) {
        byte(value);
    } else if (value < 0x800) {
        byte(0xC0 | (value >> 6));
        byte(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        byte(0xE0 | (value >> 12));
        byte(0x80 | ((value >> 6) & 0x3F));
        byte(0x80 | (value & 0x3F));
    } else {
        byte(0xF0 | (value >> 18));
        byte(0x80 | ((value >> 12) & 0x3F));
        byte(0x80 | ((value >> 6) & 0x3F));
        byte(0x80 | (value & 0x3F));
    }
}

// The next value of the UTF-8 text at `at`, moving past it: a character, or a lone surrogate
// in the pattern AppendUtf8 gives it. Anything else is one byte that reads as U+FFFD.
char32_t NextValue(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The sequence's length from its lead byte, and the smallest value of that length: a
    // longer form of a smaller value is not taken.
    struct Form {
        unsigned char leadFrom, leadTo, leadBits;
        std::size_t length;
        char32_t least;
    };
    static constexpr Form Forms[] = {
        {0xC0, 0xDF, 0x1F, 2, 0x80}, {0xE0, 0xEF, 0x0F, 3, 0x800}, {0xF0, 0xF4, 0x07, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : Forms) {
        if (lead >= candidate.leadFrom && lead <= candidate.leadTo) {
            form = &candidate;
        }
    }
    if (form == nullptr || at + form->length > text.size()) {
        ++at;
        return Replacement;
    }
    const std::size_t length = form->length;
    char32_t value = lead & form->leadBits;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return Replacement;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < form->least || value > 0x10FFFF) {
        ++at;
        return Replacement;
    }
    at += length;
    return value;
}

bool LittleEndian(SettingsEncoding encoding) {
    return encoding == SettingsEncoding::Utf16LittleEndian;
}

void AppendUnit(QByteArray& out, char32_t unit, bool littleEndian) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
}

} // namespace

DecodedSettings DecodeSettings(const QByteArray& bytes) {
    DecodedSettings decoded;
    if (bytes.startsWith("\xFF\xFE")) {
        decoded.Encoding = SettingsEncoding::Utf16LittleEndian;
    } else if (bytes.startsWith("\xFE\xFF")) {
        decoded.Encoding = SettingsEncoding::Utf16BigEndian;
    } else {
        decoded.Utf8 = bytes.toStdString();
        return decoded;
    }
    // The mark is dropped; EncodeSettings writes it again.
    const bool littleEndian = LittleEndian(decoded.Encoding);
    const auto unitAt = [&](qsizetype i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? first | (second << 8) : (first << 8) | second;
    };
    const qsizetype end = bytes.size() - (bytes.size() % 2);
    decoded.Utf8.reserve(static_cast<std::size_t>(end));
    for (qsizetype i = 2; i < end; i += 2) {
        char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 2 < end && IsLowSurrogate(unitAt(i + 2))) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        }
        AppendUtf8(decoded.Utf8, unit);
    }
    if (end < bytes.size()) {
        decoded.OddByte.assign(1, bytes.back());
    }
    return decoded;
}

QByteArray EncodeSettings(std::string_view utf8, const DecodedSettings& file) {
    if (file.Encoding == SettingsEncoding::Utf8) {
        return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    const bool littleEndian = LittleEndian(file.Encoding);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(2 * utf8.size() + 3));
    AppendUnit(bytes, 0xFEFF, littleEndian);
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t value = NextValue(utf8, at);
        if (value >= 0x10000) {
            AppendUnit(bytes, 0xD800 + ((value - 0x10000) >> 10), littleEndian);
            AppendUnit(bytes, 0xDC00 + ((value - 0x10000) & 0x3FF), littleEndian);
        } else {
            AppendUnit(bytes, value, littleEndian);
        }
    }
    bytes.append(file.OddByte.data(), static_cast<qsizetype>(file.OddByte.size()));
    return bytes;
}

} // namespace globturn
