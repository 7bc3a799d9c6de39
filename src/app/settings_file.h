// Where "Data.ini" lives, what it held when the window read it, and writing back only what the
// window changed, so that another window's changes and the user's own edits survive.
#pragma once

#include "profile_file.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace globturn {

struct SettingsLocation {
    QString FilePath;       // the settings file
    QString DefaultLastDir; // where reports go before one was saved, with a trailing "/"
};

// Beside the program when its folder is writable (the build tree, a portable copy); otherwise,
// as for a program installed under /usr, in the user's configuration folder, with reports going
// to the user's documents folder at first, or to the home folder when there is none.
SettingsLocation LocateSettings(const QString& programFolder);

// One key and its text as the window holds it.
struct SettingValue {
    std::string_view Section;
    std::string_view Key;
    QString Value;
    // False for a key that a file need not hold while its value is the default: missing from
    // the file, it is written only once the value changes.
    bool WrittenWhenMissing = true;
};

class SettingsFile {
public:
    // Larger than any settings file of ours could grow; anything bigger is not one.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    // Reads the file at `path`. A missing file reads as empty. One that exists but cannot be
    // read (not a regular file, larger than MaxBytes, a read error) reads as empty too, and is
    // never written: it may be the user's, or a device that reading or writing would harm.
    static SettingsFile Read(const QString& path);

    // Why the file could not be read, in the words the user is told; nothing when it was read.
    const std::optional<QString>& ReadFailure() const { return readFailure_; }

    // The stored text (UTF-8); nothing when the section or the key is missing.
    std::optional<QString> Value(std::string_view section, std::string_view key) const;

    // What the window made of the values it read, in the form it would write them back.
    void RememberLoaded(const std::vector<SettingValue>& loaded);

    // Reads the file afresh and writes into it, in the order given, the keys whose values differ
    // from those remembered and the keys it lacks; an unchanged key and everything else stay
    // byte for byte, and a file with nothing to change is not touched. Does nothing when the
    // file could not be read at first. Throws AppError when the file cannot be read or written
    // now, or when a value cannot be stored (after storing the others).
    void Save(const std::vector<SettingValue>& current) const;

private:
    QString path_;
    std::optional<QString> readFailure_;
    ProfileFile profile_;
    std::map<std::pair<std::string, std::string>, QString> loaded_;
};

} // namespace globturn
