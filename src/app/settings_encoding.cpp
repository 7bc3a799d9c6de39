#include "settings_encoding.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace globturn {
namespace {

QStringConverter::Encoding QtEncoding(SettingsEncoding encoding) {
    return encoding == SettingsEncoding::Utf16LittleEndian ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE;
}

} // namespace

DecodedSettings DecodeSettings(const QByteArray& bytes) {
    SettingsEncoding encoding = SettingsEncoding::Utf8;
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = SettingsEncoding::Utf16LittleEndian;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = SettingsEncoding::Utf16BigEndian;
    } else {
        return {bytes.toStdString(), encoding};
    }
    // The decoder drops the mark; EncodeSettings writes it again.
    QStringDecoder decoder(QtEncoding(encoding));
    const QString text = decoder(bytes);
    return {text.toStdString(), encoding};
}

QByteArray EncodeSettings(std::string_view utf8, SettingsEncoding encoding) {
    const QByteArray bytes(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (encoding == SettingsEncoding::Utf8) {
        return bytes;
    }
    QStringEncoder encoder(QtEncoding(encoding), QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(bytes));
}

} // namespace globturn
