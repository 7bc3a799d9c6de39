// Where "Data.ini" lives, and reading and writing it whole.
#pragma once

#include "profile_file.h"

#include <QString>

namespace globturn {

struct SettingsLocation {
    QString FilePath;       // the settings file
    QString DefaultLastDir; // where reports go before one was saved, with a trailing "/"
};

// Beside the program when its folder is writable (the build tree, a portable copy); otherwise,
// as for a program installed under /usr, in the user's configuration folder, with reports going
// to the user's documents folder at first.
SettingsLocation LocateSettings(const QString& programFolder);

// A missing or unreadable file reads as an empty one.
ProfileFile ReadSettingsFile(const QString& path);

// Writes a temporary file beside the settings and renames it over them, so a failure never
// leaves a half-written file. Throws AppError "Unable to write to <path>".
void WriteSettingsFile(const QString& path, const ProfileFile& profile);

} // namespace globturn
