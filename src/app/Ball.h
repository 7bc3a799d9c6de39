// TBallForm, the main window: the inputs, the live report and the menus.
#pragma once

#include "report_files.h"
#include "settings_file.h"
#include "ui_Ball.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <vector>

namespace globturn {
class UserDialogs;
struct CutInputs;
struct ShownColumns;
} // namespace globturn

// What the window needs from outside: the dialogs, and the folder of the program's executable
// (where "Data.ini" and the first "Data.rtf" go).
struct BallFormEnvironment {
    globturn::UserDialogs& Dialogs;
    QString ProgramFolder;
    QString ProgramFileName; // the executable's file name, the square-root box's caption
};

class TBallForm : public QMainWindow {
public:
    explicit TBallForm(const BallFormEnvironment& environment, QWidget* parent = nullptr);
    ~TBallForm() override;

    // The path Save writes to and Save As replaces; its folder is kept in the settings.
    QString ProfileFileName;

    // The components, by the names of the layout.
    Ui::TBallForm& Form() { return ui; }

    void ReCalculate();
    void BuildCutTable();
    void Save1Click();
    void SaveAs1Click();
    void Print1Click();
    void Help2Click();
    void Exit1Click();

    // The settings file this window reads and writes.
    const globturn::SettingsLocation& Settings() const { return settingsLocation_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void LoadSettings();
    void SaveSettings();
    std::vector<globturn::SettingValue> CurrentSettings() const;
    void AttachSettingsTriggers();
    void ConnectMenus();
    void NameSeparators();
    void ApplyFonts();
    void ReadDecimalSeparator();

    // Runs a handler; an error that leaves it is shown in the error box and the program goes on.
    void Guarded(const std::function<void()>& handler);
    void ShowMathError(const QString& message);

    globturn::CutInputs ReadInputs() const;
    globturn::ShownColumns ReadShownColumns() const;
    globturn::ReportFont ReportAreaFont() const;

    Ui::TBallForm ui;
    globturn::UserDialogs& dialogs_;
    QString programFolder_;
    QString programFileName_;
    globturn::SettingsLocation settingsLocation_;
    globturn::SettingsFile settingsFile_; // as read, to write back only what changed
    char decimalSeparator_ = '.';
    QSize reportMargins_;
};
