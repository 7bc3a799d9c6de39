// Job files: File > Open Job and Save Job put every input of the window, the planner's included,
// into a *.globturn file and back; the latest few are offered again under File > Recent Jobs,
// and the open one names the window.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

namespace globturn {

class InputBinding;
class UserDialogs;

// What the jobs need of the window besides its inputs.
struct JobFilesParts {
    QWidget& Window;   // named by the open job; the dialogs open over it
    QMenu& RecentMenu; // File > Recent Jobs
    const QString& ProfileFileName;
    const QString& SettingsFile; // Data.ini, which a job must not replace
    const char& DecimalSeparator;
    qsizetype MaxRecentJobs;
    // Called once a job's texts are all in, to rebuild from them.
    std::function<void()> Applied;
    // Called when File > Recent Jobs offers `path` and the user takes it.
    std::function<void(const QString& path)> RecentChosen;
};

class JobFiles {
    Q_DECLARE_TR_FUNCTIONS(JobFiles)

public:
    JobFiles(JobFilesParts parts, InputBinding& inputs, UserDialogs& dialogs);

    void OpenJob1Click();
    void SaveJob1Click();

    // Puts the job file's inputs into the window; throws AppError saying why it cannot, having
    // changed nothing. A key it passes over, or a value that gives no number, is said in a box
    // once the job is in.
    void OpenJob(const QString& path);

    // The job file open in the window; empty when none is.
    const QString& FileName() const { return fileName_; }
    // While a job's texts go in: no rebuild for each of them.
    bool Applying() const { return applying_; }

    // The job files opened or saved last, the latest first.
    const QStringList& RecentJobs() const { return recentJobs_; }
    void SetRecentJobs(const QStringList& paths);

private:
    void ShowTitle();
    void RememberRecentJob(const QString& path);
    void ShowRecentJobs();

    JobFilesParts parts_;
    InputBinding& inputs_;
    UserDialogs& dialogs_;
    QString fileName_;
    QStringList recentJobs_; // at most MaxRecentJobs
    QString baseTitle_;
    bool applying_ = false;
};

} // namespace globturn
