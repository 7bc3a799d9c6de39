// TBallForm's job files: File > Open Job and Save Job put every input of the window, the
// planner's included, into a *.globturn file and back; the latest few are offered again under
// File > Recent Jobs, and the open one names the window.
#include "Ball.h"

#include "app_error.h"
#include "form_controls.h"
#include "job_file.h"
#include "report_files.h"
#include "report_paths.h"
#include "ui_Ball.h"
#include "user_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

// Reads and writes job files and keeps the open job's path, the recent list and the window title
// in step with them. Opening reads and parses the whole file before it touches a control, then
// fills the inputs and rebuilds the table. Saving takes the inputs straight from the controls.
// Errors leave these methods as exceptions, and the recent entries run inside Guarded to have them
// shown.
constexpr qint64 MaxJobBytes = 1024 * 1024;

const QString JobFilter = QStringLiteral("Globturn Jobs (*.globturn);;All Files (*)");

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The job file's bytes; throws AppError saying why they cannot be had.
QByteArray ReadJobBytes(const QString& path) {
    // Never returns, so the checks below need no return of their own. Both values go through one
    // arg call, which keeps a "%2" inside a path from being taken for a place marker.
    const auto fail = [&](const QString& why) {
        throw globturn::AppError(
            QStringLiteral("Cannot open the job %1: %2").arg(Native(path), why).toStdString());
    };
    // Decided before opening: a FIFO would wait for a writer, a device may never end.
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(QStringLiteral("there is no such file"));
    }
    if (!info.isFile()) {
        fail(QStringLiteral("it is not a regular file"));
    }
    if (info.size() > MaxJobBytes) {
        fail(QStringLiteral("it is larger than 1 MiB"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(file.errorString());
    }
    // The bound holds even if the file has grown since the size check: at most 1048577 bytes are
    // read.
    const QByteArray bytes = file.read(MaxJobBytes + 1);
    // A failed read also gives an empty array, so only the error state tells it from an empty
    // file.
    if (file.error() != QFileDevice::NoError) {
        fail(file.errorString());
    }
    return bytes;
}

} // namespace

void TBallForm::OpenJob1Click() {
    const QString preset =
        jobFileName_.isEmpty() ? globturn::FolderPart(ProfileFileName) : jobFileName_;
    const auto chosen =
        dialogs_.AskOpenFileName(this, QStringLiteral("Open Job"), preset, JobFilter);
    if (chosen) {
        OpenJob(*chosen);
    }
}

void TBallForm::OpenJob(const QString& path) {
    globturn::JobContents job{globturn::CutInputs(), globturn::ShownColumns()};
    try {
        const QByteArray bytes = ReadJobBytes(path);
        try {
            job = globturn::ReadJobText(std::string_view(bytes.constData(), bytes.size()));
        } catch (const globturn::JobFileError& error) {
            // Thrown inside the outer try, so a file that cannot be parsed leaves the recent list
            // just as one that cannot be read does.
            throw globturn::AppError(QStringLiteral("Cannot open the job %1: %2")
                                         .arg(Native(path), QString::fromUtf8(error.what()))
                                         .toStdString());
        }
    } catch (const globturn::AppError&) {
        // Offered no more once it cannot be opened.
        recentJobs_.removeAll(path);
        ShowRecentJobs();
        throw;
    }
    // From here on the job has been read and parsed, and the window starts to change.
    const globturn::CutInputs inputs = globturn::InputsIn(job.Inputs, decimalSeparator_);
    applyingJob_ = true;
    inputs_.Apply(inputs, job.Columns);
    applyingJob_ = false;
    jobFileName_ = path;
    RememberRecentJob(path);
    ShowJobTitle();
    EnableChosenFields();
    BuildCutTable();
}

void TBallForm::SaveJob1Click() {
    const QString preset = jobFileName_.isEmpty() ? globturn::FolderPart(ProfileFileName) +
                                                        QStringLiteral("Job.globturn")
                                                  : jobFileName_;
    const auto chosen = dialogs_.AskSaveFileName(this, QStringLiteral("Save Job"), preset,
                                                 JobFilter, QStringLiteral("globturn"));
    if (!chosen) {
        return;
    }
    // Reads the controls as they are now, not the inputs behind the last schedule.
    const std::string text =
        globturn::WriteJobText(inputs_.ReadInputs(), inputs_.ReadShownColumns(), decimalSeparator_);
    globturn::SaveFileBytes(*chosen, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // Set only after the write, so an exception from it leaves the path, the recent list and the
    // title as they were.
    jobFileName_ = *chosen;
    RememberRecentJob(*chosen);
    ShowJobTitle();
}

// The plain title is kept on the first call, before any job name is put in front; otherwise names
// would pile up. Shaft.v2.globturn shows as "Shaft.v2 - " and that title.
void TBallForm::ShowJobTitle() {
    if (baseTitle_.isEmpty()) {
        baseTitle_ = windowTitle();
    }
    setWindowTitle(jobFileName_.isEmpty() ? baseTitle_
                                          : QFileInfo(jobFileName_).completeBaseName() +
                                                QStringLiteral(" - ") + baseTitle_);
}

// Removing before prepending keeps a path from appearing twice: with a, b, c in the list, opening
// c gives c, a, b. The path must not be a reference into recentJobs_, as removeAll would destroy
// it before it is prepended.
void TBallForm::RememberRecentJob(const QString& path) {
    recentJobs_.removeAll(path);
    recentJobs_.prepend(path);
    while (recentJobs_.size() > MaxRecentJobs) {
        recentJobs_.removeLast();
    }
    ShowRecentJobs();
}

void TBallForm::ShowRecentJobs() {
    QMenu* menu = ui->RecentJobs1;
    menu->clear();
    for (qsizetype i = 0; i < recentJobs_.size(); ++i) {
        // A copy, because opening the job changes recentJobs_ while the handler is still using the
        // path.
        const QString path = recentJobs_[i];
        // A single "&" would mark a shortcut key, so A&B.globturn in first place becomes "&1
        // A&&B.globturn". The file name is filled in last, so a "%" in it is left alone.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setObjectName(QStringLiteral("RecentJob%1").arg(i + 1));
        item->setToolTip(Native(path));
        item->setStatusTip(Native(path));
        connect(item, &QAction::triggered, this,
                [this, path] { Guarded([this, path] { OpenJob(path); }); });
    }
    menu->setEnabled(!recentJobs_.isEmpty());
}
