#include "settings_file.h"

#include "app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace globturn {
namespace {

const QString SettingsFileName = QStringLiteral("Data.ini");

QString WithTrailingSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Tries it: permission bits say little to root, or on a read-only file system.
bool CanCreateFilesIn(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral(".globturn-probe-XXXXXX"));
    return probe.open();
}

} // namespace

SettingsLocation LocateSettings(const QString& programFolder) {
    const QString folder = WithTrailingSlash(programFolder);
    if (CanCreateFilesIn(folder)) {
        return {folder + SettingsFileName, folder};
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return {WithTrailingSlash(config) + SettingsFileName, WithTrailingSlash(documents)};
}

ProfileFile ReadSettingsFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray text = file.readAll();
    return ProfileFile::Parse(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void WriteSettingsFile(const QString& path, const ProfileFile& profile) {
    const std::string text = profile.Text();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.commit();
    if (!written) {
        throw AppError("Unable to write to " + QDir::toNativeSeparators(path).toStdString());
    }
}

} // namespace globturn
