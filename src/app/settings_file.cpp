/*
 * Picks the place of the settings, reads them through one guarded path and writes back just the
 * differing keys. Read leaves either a parsed profile or a failure text, and that failure later
 * turns Save into a no-op. RememberLoaded has to run between Read and Save, since Save recognises
 * an unchanged key by the values it stored. Save compares and edits a fresh copy from the disk,
 * not the profile that Value answers from.
 */
#include "settings_file.h"

#include "app_error.h"
#include "settings_encoding.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <stdexcept>

namespace globturn {
namespace {

const QString SettingsFileName = QStringLiteral("Data.ini");

QString WithTrailingSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Tries it: permission bits say little to root, or on a read-only file system.
bool CanCreateFilesIn(const QString& folder) {
    // The file is removed again when `probe` goes out of scope, so the check leaves nothing
    // behind.
    QTemporaryFile probe(folder + QStringLiteral(".globturn-probe-XXXXXX"));
    return probe.open();
}

struct ReadOutcome {
    DecodedSettings text;
    std::optional<QString> failure; // why the file could not be read
};

ReadOutcome ReadText(const QString& path) {
    // Decided before opening: opening a FIFO would wait for a writer, a device may never end.
    const QFileInfo info(path);
    // An empty outcome carries no failure: a missing file parses as an empty text, and Save may
    // create it.
    if (!info.exists()) {
        return {};
    }
    if (!info.isFile()) {
        return {{}, QStringLiteral("it is not a regular file")};
    }
    const QString tooLarge = QStringLiteral("it is larger than 1 MiB");
    if (info.size() > SettingsFile::MaxBytes) {
        return {{}, tooLarge};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, file.errorString()};
    }
    // One byte more than the limit is asked for: a file of exactly 1048576 bytes passes, while
    // 1048577 bytes read prove it too large without reading the rest.
    const QByteArray bytes = file.read(SettingsFile::MaxBytes + 1);
    // A read that broke off must not pass for a shorter file, or Save would write the shortened
    // text back.
    if (file.error() != QFileDevice::NoError) {
        return {{}, file.errorString()};
    }
    if (bytes.size() > SettingsFile::MaxBytes) { // it grew since
        return {{}, tooLarge};
    }
    return {DecodeSettings(bytes), std::nullopt};
}

std::optional<QString> StoredValue(const ProfileFile& profile, std::string_view section,
                                   std::string_view key) {
    const std::optional<std::string> value = profile.Value(section, key);
    return value ? std::optional<QString>(QString::fromStdString(*value)) : std::nullopt;
}

QString CouldNotRead(const QString& path, const QString& why, const char* outcome) {
    return QFileInfo(path).fileName() + QStringLiteral(" could not be read: ") + why +
           QLatin1String(outcome);
}

// Writes the settings whole or not at all (a full disk included), keeping the file's owner.
void WriteFile(const QString& path, const QByteArray& bytes) {
    // The configuration folder may not exist before the first save. The result is not checked
    // here, because without the folder the write below fails and is reported.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!WriteWholeFile(path, bytes)) {
        throw AppError("Unable to write to " + QDir::toNativeSeparators(path).toStdString());
    }
}

// Lets a refusal's text go on after the colon in Save's message. Only ASCII capitals change, so
// the bytes of a UTF-8 character stay whole.
std::string LowerFirst(std::string text) {
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') {
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
    }
    return text;
}

} // namespace

SettingsLocation LocateSettings(const QString& programFolder) {
    const QString folder = WithTrailingSlash(programFolder);
    if (CanCreateFilesIn(folder)) {
        return {folder + SettingsFileName, folder};
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation names a folder without promising that it exists.
    const QString reports = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return {WithTrailingSlash(config) + SettingsFileName, WithTrailingSlash(reports)};
}

SettingsFile SettingsFile::Read(const QString& path) {
    SettingsFile file;
    file.path_ = path;
    const ReadOutcome outcome = ReadText(path);
    if (outcome.failure) {
        file.readFailure_ =
            CouldNotRead(path, *outcome.failure, "; the settings will not be saved.");
    } else {
        file.profile_ = ProfileFile::Parse(outcome.text.Utf8);
    }
    return file;
}

std::optional<QString> SettingsFile::Value(std::string_view section, std::string_view key) const {
    return StoredValue(profile_, section, key);
}

void SettingsFile::RememberLoaded(const std::vector<SettingValue>& loaded) {
    for (const SettingValue& setting : loaded) {
        // The key is copied into strings of the map's own, as the views in `setting` may not
        // outlive the call. A key remembered twice keeps the later value.
        loaded_[{std::string(setting.Section), std::string(setting.Key)}] = setting.Value;
    }
}

void SettingsFile::Save(const std::vector<SettingValue>& current) const {
    if (readFailure_) {
        return;
    }
    // Afresh: another window, or the user, may have changed the file since it was read.
    const ReadOutcome outcome = ReadText(path_);
    if (outcome.failure) {
        throw AppError(
            CouldNotRead(path_, *outcome.failure, "; the settings were not saved").toStdString());
    }
    ProfileFile profile = ProfileFile::Parse(outcome.text.Utf8);
    bool changed = false;
    QStringList refused;
    std::string refusal;
    for (const SettingValue& setting : current) {
        const auto loaded = loaded_.find({std::string(setting.Section), std::string(setting.Key)});
        const std::optional<QString> stored = StoredValue(profile, setting.Section, setting.Key);
        const bool unchanged = loaded != loaded_.end() && loaded->second == setting.Value;
        // Say 5 was loaded. If the window still holds 5 and the file now says 7, the 7 stays; if
        // the window holds 6, the 6 replaces it. If the key has gone from the file and the window
        // still holds 5, it is written again only when WrittenWhenMissing is set. A missing key
        // never equals a value, not even an empty one.
        if ((unchanged && (stored || !setting.WrittenWhenMissing)) || stored == setting.Value) {
            continue;
        }
        try {
            profile.WriteString(setting.Section, setting.Key, setting.Value.toStdString());
            changed = true;
        } catch (const std::invalid_argument& error) {
            // The file keeps what it held for this key; the others are still stored.
            refused << QString::fromUtf8(setting.Key.data(),
                                         static_cast<qsizetype>(setting.Key.size()));
            // Every refused key is listed, but only the last reason is kept for the message.
            refusal = error.what();
        }
    }
    if (changed) {
        // The encoding and any odd byte come from the fresh read, so a file converted since the
        // start keeps its new encoding.
        WriteFile(path_, EncodeSettings(profile.Text(), outcome.text));
    }
    // Thrown only after the write, so that the accepted values are on the disk by then.
    if (!refused.isEmpty()) {
        throw AppError("The settings were saved, but not " +
                       refused.join(QStringLiteral(", ")).toStdString() + ": " +
                       LowerFirst(refusal));
    }
}

} // namespace globturn
