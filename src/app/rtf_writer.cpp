// The Rich Text writer: the header with the fixed-pitch font and its size, then each report line
// escaped so that any reader gets back exactly the characters and blanks the window shows.
#include "rtf_writer.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace globturn {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;

// Readers take 12 pt (24 half-points) when a document gives no size, so an unknown size gets it.
constexpr int DefaultHalfPoints = 24;
// Older readers hold numbers in 16 bits; a larger size would be read as garbage.
constexpr long long LargestHalfPoints = 32767;

struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length;
};

// Reads the character that starts at text[at]. Overlong forms, surrogates, values beyond
// U+10FFFF and cut-off sequences are not characters: only their first byte is consumed, as
// U+FFFD, and reading goes on with the next byte.
DecodedCharacter DecodeAt(std::string_view text, std::size_t at) {
    const auto byteAt = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {ReplacementCharacter, 1};
    }
    if (text.size() - at < length) {
        return {ReplacementCharacter, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(at + i);
        if ((next & 0xC0u) != 0x80u) {
            return {ReplacementCharacter, 1};
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < smallest || codePoint > LastCodePoint ||
        (codePoint >= FirstSurrogate && codePoint <= LastSurrogate)) {
        return {ReplacementCharacter, 1};
    }
    return {codePoint, length};
}

// One UTF-16 code unit as \uN with N signed, as readers expect, and '?' for readers that do not
// know \u (\uc1 tells the others to skip it). The '?' also ends the number, so a digit that
// follows in the text cannot be taken for part of it.
void AppendCodeUnit(std::string& out, char32_t unit) {
    const long signedUnit = static_cast<long>(unit) - (unit > 0x7FFF ? 0x10000 : 0);
    out += "\\u";
    out += std::to_string(signedUnit);
    out += '?';
}

void AppendNonAscii(std::string& out, char32_t codePoint) {
    if (codePoint <= 0xFFFF) {
        AppendCodeUnit(out, codePoint);
        return;
    }
    const char32_t offset = codePoint - 0x10000;
    AppendCodeUnit(out, 0xD800 + (offset >> 10));
    AppendCodeUnit(out, 0xDC00 + (offset & 0x3FFu));
}

// Blanks are copied one for one: in Rich Text they are text, and only the single blank right
// after a control word is swallowed, which is why \tab is always given its own blank.
void AppendEscaped(std::string& out, std::string_view text, bool inFontTable) {
    for (std::size_t at = 0; at < text.size();) {
        const DecodedCharacter decoded = DecodeAt(text, at);
        at += decoded.length;
        const char32_t c = decoded.codePoint;
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == ';' && inFontTable) {
            out += "\\'3b"; // a bare ';' would end the font's name early
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c <= 0x7E) {
            out += static_cast<char>(c);
        } else {
            AppendNonAscii(out, c);
        }
    }
}

// 96 pixels make an inch of 72 points, so a pixel is 1.5 half-points; halves round up.
long long HalfPoints(int fontPixelHeight) {
    if (fontPixelHeight < 1) {
        return DefaultHalfPoints;
    }
    return std::min((3LL * fontPixelHeight + 1) / 2, LargestHalfPoints);
}

} // namespace

std::string RtfDocument(const std::vector<std::string>& lines, std::string_view fontName,
                        int fontPixelHeight) {
    std::string document = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1"
                           "\\fcharset0 ";
    AppendEscaped(document, fontName, true);
    document += ";}}\n\\f0\\fs";
    document += std::to_string(HalfPoints(fontPixelHeight));
    document += "\\uc1 \n";
    for (const std::string& line : lines) {
        AppendEscaped(document, line, false);
        document += "\\par \n";
    }
    document += "}\n";
    return document;
}

} // namespace globturn
