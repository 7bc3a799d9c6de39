#include "report_files.h"

#include "app_error.h"
#include "foreign_links.h"
#include "rtf_writer.h"
#include "whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <string>
#include <vector>

namespace globturn {
namespace {

QByteArray RichText(const QStringList& lines, const ReportFont& font) {
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        utf8.push_back(line.toStdString());
    }
    const std::string document = RtfDocument(utf8, font.Family.toStdString(), font.PixelHeight);
    return QByteArray(document.data(), static_cast<qsizetype>(document.size()));
}

QByteArray PlainText(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

void SaveReportFile(const QString& path, const QString& text, bool richText,
                    const ReportFont& font) {
    // The area's text holds no line breaks after its last line; an empty area has no lines.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    SaveFileBytes(path, richText ? RichText(lines, font) : PlainText(lines));
}

void SaveFileBytes(const QString& path, const QByteArray& bytes) {
    const auto cannotCreate = [&] {
        return AppError("Cannot create file " + QDir::toNativeSeparators(path).toStdString());
    };
    // A report replaces only a report: renaming the new file over a device, a FIFO or a socket
    // (through a link too) would destroy it, and as root even one of the system's.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        throw cannotCreate();
    }
    if (FollowsForeignLink(path)) {
        throw AppError(QCoreApplication::translate("globturn::SaveFileBytes",
                                                   "Cannot create file %1: it is a link that "
                                                   "another user left in a shared folder")
                           .arg(QDir::toNativeSeparators(path))
                           .toStdString());
    }
    if (!WriteWholeFile(path, bytes)) {
        throw cannotCreate();
    }
}

} // namespace globturn
