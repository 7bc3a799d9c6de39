// The window's settings in Data.ini: the inputs and columns the engine's tables give a section,
// under [LatheData] and [Planner]; the folder last saved to; the planner panel's state; the job
// files opened or saved last under [RecentJobs]. Read while the window is created; at its close
// only what changed is written back.
#pragma once

#include "settings_file.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace globturn {

class InputBinding;
class UserDialogs;

// What the window keeps in the settings besides its inputs.
struct WindowSettings {
    QString ProfileFileName; // the report path; its folder is kept
    bool PlannerPanelShown = true;
    std::optional<int> PlannerSplitter; // the panel's width; nothing when the file has none
    QStringList RecentJobs;             // the latest first
    // The window's size while not maximised; nothing when the file has none.
    std::optional<QSize> Size;
    bool Maximised = false;
};

class SettingsBinding {
public:
    // How many job files the settings keep.
    static constexpr qsizetype MaxRecentJobs = 6;

    // The settings file of a program in `programFolder`; a failure to read it is told through
    // `dialogs` over `window`.
    SettingsBinding(const QString& programFolder, InputBinding& inputs, UserDialogs& dialogs,
                    QWidget& window);

    const SettingsLocation& Location() const { return location_; }

    // Reads the file, puts the kept inputs and columns in (the start texts standing in for the
    // missing ones) and gives the rest as it is stored.
    WindowSettings Load(char decimalSeparator);

    // What the window holds once it has taken in what was loaded: a key that still holds this at
    // exit is not written, so the file keeps what it has.
    void RememberLoaded(const WindowSettings& window);

    // Writes only what changed, and what the file lacks; other sections, keys and comments stay.
    void Save(const WindowSettings& window) const;

private:
    std::vector<SettingValue> CurrentSettings(const WindowSettings& window) const;

    SettingsLocation location_;
    SettingsFile file_; // as read, to write back only what changed
    InputBinding& inputs_;
    UserDialogs& dialogs_;
    QWidget& window_;
};

} // namespace globturn
