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
    // UTF-16 only: an odd last byte, which is no character; written back at the end.
    std::string OddByte;
};

// UTF-16 is recognised by its byte-order mark; anything else is taken byte for byte, so that
// lines in another 8-bit encoding come back unchanged. A UTF-16 unit that is no character (a
// surrogate without its other half) is carried in the UTF-8 text as that unit's three-byte
// sequence, which is no UTF-8 character either, so the line comes back as it was.
DecodedSettings DecodeSettings(const QByteArray& bytes);

// The text in the file's encoding, UTF-16 with its byte-order mark and any odd byte it had:
// lines as DecodeSettings gave them come back byte for byte.
QByteArray EncodeSettings(std::string_view utf8, const DecodedSettings& file);

} // namespace globturn
