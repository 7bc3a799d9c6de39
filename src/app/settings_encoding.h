// The text encodings a settings file may come in: UTF-8 (with or without a byte-order mark), or
// UTF-16 in either byte order with its mark, as Windows editors save it. The file is handled in
// UTF-8 and written back in the encoding it came in.
#pragma once

#include <QByteArray>

#include <string>
#include <string_view>

namespace globturn {

enum class SettingsEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

struct DecodedSettings {
    std::string Utf8; // any UTF-8 mark is kept: the file layer keeps it in place
    SettingsEncoding Encoding = SettingsEncoding::Utf8;
};

// UTF-16 is recognised by its byte-order mark; anything else is taken byte for byte, so that
// lines in another 8-bit encoding come back unchanged.
DecodedSettings DecodeSettings(const QByteArray& bytes);

// The text in `encoding`, UTF-16 with its byte-order mark.
QByteArray EncodeSettings(std::string_view utf8, SettingsEncoding encoding);

} // namespace globturn
