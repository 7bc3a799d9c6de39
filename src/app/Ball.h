// TBallForm, the main window: the inputs, the live report, the planner panel and the menus. It
// keeps the schedule of the last rebuild and wires the collaborators that own the rest: the
// inputs' controls, the settings, the planner panel, the picture, the report's commands and the
// job files.
#pragma once

#include "cut_schedule.h"
#include "input_binding.h"
#include "job_files.h"
#include "outline_page.h"
#include "picture_link.h"
#include "planner_panel.h"
#include "reading_marks.h"
#include "report_commands.h"
#include "schedule_computer.h"
#include "settings_binding.h"
#include "table_status.h"

#include <QMainWindow>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace Ui {
class TBallForm;
}

namespace globturn {
class RegionalSettings;
class UserDialogs;
} // namespace globturn

// What the window needs from outside: the dialogs, the regional settings, and the folder of the
// program's executable (where "Data.ini" and the first "Data.rtf" go).
struct BallFormEnvironment {
    globturn::UserDialogs& Dialogs;
    globturn::RegionalSettings& Regional;
    QString ProgramFolder;
    QString ProgramFileName; // the executable's file name, the square-root box's caption
    // How long a rebuild waits for its table before the window goes on and shows it once done.
    std::chrono::milliseconds TableWait = globturn::TableWaitBudget;
};

class TBallForm : public QMainWindow {
public:
    // Throws when the window cannot be built; errors while it starts are shown in the error box.
    explicit TBallForm(const BallFormEnvironment& environment, QWidget* parent = nullptr);
    ~TBallForm() override;

    // The path Save writes to and Save As replaces; its folder is kept in the settings.
    QString ProfileFileName;

    void ReCalculate();
    void BuildCutTable();
    void Save1Click();
    void SaveAs1Click();
    void ExportPicture1Click();
    void ExportPdf1Click();
    void Print1Click();
    void Help2Click();
    void PlannerHelpClick();
    void Exit1Click();
    void OpenJob1Click();
    void SaveJob1Click();

    // Puts the job file's inputs into the window; throws AppError saying why it cannot, having
    // changed nothing.
    void OpenJob(const QString& path);

    // The job file open in the window; empty when none is.
    const QString& JobFileName() const { return jobFiles_.FileName(); }

    // How many job files File > Recent Jobs offers.
    static constexpr qsizetype MaxRecentJobs = globturn::SettingsBinding::MaxRecentJobs;

    // The settings file this window reads and writes.
    const globturn::SettingsLocation& Settings() const { return settings_.Location(); }

    // The schedule of the last rebuild, from which every view of the table is made.
    const globturn::CutSchedule& Schedule() const { return schedule_; }

    // The picture of that schedule, with the cut of the report line the caret is on selected.
    const globturn::ProfilePicture& Picture() const { return pictureLink_.Picture(); }

    // Whether a table that took longer than the wait is still being computed; the window shows
    // the one before meanwhile, greyed.
    bool Computing() const { return tableStatus_.IsComputing(); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void SetFirstSize();
    void FormCreate();
    void FormDestroy();
    void LoadSettings();
    void SaveSettings();
    // What the settings keep of the window besides its inputs.
    globturn::WindowSettings KeptWindowSettings() const;
    void ShowStartTexts();
    void AttachTriggers();
    void ConnectMenus();
    void NameSeparators();
    void ApplyFonts();
    void ReadDecimalSeparator();
    void EnableChosenFields();
    // The schedule just computed, in the report area, the picture and the status bar.
    void ShowTable();
    void ShowLateTable();
    void SayWhyTheTableEnded();

    // Runs a handler; an error that leaves it is shown in the error box and the program goes on.
    void Guarded(const std::function<void()>& handler);

    // Set up first: the collaborators below are given their controls from it.
    std::unique_ptr<Ui::TBallForm> ui;
    globturn::UserDialogs& dialogs_;
    globturn::RegionalSettings& regional_;
    QString programFolder_;
    QString programFileName_;
    char decimalSeparator_ = '.'; // the user's, read again when the locale changes
    bool startMaximised_ = false; // as the settings say, until the window is placed
    globturn::CutSchedule schedule_;
    globturn::TableStatus tableStatus_;

    // Each owns its part of the window; they know one another only through what is passed to
    // them here.
    globturn::InputBinding inputs_;
    globturn::ReadingMarks readingMarks_;
    globturn::SettingsBinding settings_;
    globturn::PlannerPanel planner_;
    globturn::PictureLink pictureLink_;
    globturn::ReportCommands reportCommands_;
    globturn::JobFiles jobFiles_;
    globturn::OutlinePage outlinePage_;
    // Last: stopped, and its thread waited for, before the window's parts go.
    globturn::ScheduleComputer computer_;
};
