// The commands on the report: Save and Save As (Rich Text, plain text or CSV by the file's
// name), File > Export Picture, and the run sheet's Print and File > Export PDF.
#pragma once

#include "cut_schedule.h"
#include "profile_picture.h"
#include "report_columns.h"
#include "run_sheet_painter.h"

#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

namespace globturn {

class RegionalSettings;
class UserDialogs;

// What the commands save, export and print; each is the window's, read at every command.
struct ReportSources {
    const CutSchedule& Schedule;
    const ProfilePicture& Picture; // with the caret's cut selected
    const QPlainTextEdit& ReportArea;
    const char& DecimalSeparator;
    std::function<ShownColumns()> Columns; // the columns ticked
};

class ReportCommands {
public:
    // `profileFileName` is the path Save writes to and Save As replaces; the dialogs open over
    // `window`.
    ReportCommands(QWidget& window, UserDialogs& dialogs, RegionalSettings& regional,
                   QString& profileFileName, ReportSources sources);

    void Save();
    void SaveAs();
    void ExportPicture();
    void ExportPdf();
    void Print();

private:
    // What Print and Export PDF put on paper: the report area's text and the job's feeds, the
    // picture without the screen's selection.
    RunSheetContent RunSheet(const ProfilePicture& paper) const;
    // The file beside the report, under its name, with `extension`: Data.rtf's picture is
    // Data.png.
    QString BesideReport(const QString& extension) const;

    QWidget& window_;
    UserDialogs& dialogs_;
    RegionalSettings& regional_;
    QString& profileFileName_;
    ReportSources sources_;
};

} // namespace globturn
