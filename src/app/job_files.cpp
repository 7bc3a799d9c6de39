/*
 * Moves the window's inputs to and from a job file and keeps the list of recent jobs. When a job
 * is opened, its bytes are read and parsed before any input is touched, so a failure there throws
 * AppError with the inputs as they were. Only then do the inputs go in, the job becomes the open
 * one and the owner is told to rebuild. Saving takes the inputs the other way, and both end in the
 * same bookkeeping of file name, recent list and window title.
 */
#include "job_files.h"

#include "app_error.h"
#include "input_binding.h"
#include "job_file.h"
#include "report_files.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace globturn {
namespace {

constexpr qint64 MaxJobBytes = 1024 * 1024;

const QString JobFilter = QStringLiteral("Globturn Jobs (*.globturn);;All Files (*)");

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The same file by its paths: through links where it exists, else by the paths written out.
bool SameFile(const QString& a, const QString& b) {
    // canonicalFilePath() is empty for a missing file, so two different missing files would
    // compare equal by it; that is why both must exist first.
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists()) {
        return first.canonicalFilePath() == second.canonicalFilePath();
    }
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// The job file's bytes; throws AppError saying why they cannot be had.
QByteArray ReadJobBytes(const QString& path) {
    const auto fail = [&](const QString& why) {
        // Both texts go into one arg() call, so a "%2" inside the path is left alone and not
        // filled with the reason. As this throws each time, the checks below need no return.
        throw AppError(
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
    // The read has its own cap, so a file that grows after the size check still brings in no more
    // than 1 MiB and one byte.
    const QByteArray bytes = file.read(MaxJobBytes + 1);
    // read() has no way to report a failure in the bytes it returns, so it must be asked for here.
    if (file.error() != QFileDevice::NoError) {
        fail(file.errorString());
    }
    return bytes;
}

} // namespace

// The references in `parts` stay bound to the owner's objects, which must outlive this one; a
// changed separator or profile name is seen at its next use.
JobFiles::JobFiles(JobFilesParts parts, InputBinding& inputs, UserDialogs& dialogs)
    : parts_(std::move(parts)), inputs_(inputs), dialogs_(dialogs) {}

void JobFiles::SetRecentJobs(const QStringList& paths) {
    recentJobs_ = paths;
    ShowRecentJobs();
}

void JobFiles::OpenJob1Click() {
    const QString preset = fileName_.isEmpty() ? FolderPart(parts_.ProfileFileName) : fileName_;
    const auto chosen =
        dialogs_.AskOpenFileName(&parts_.Window, QStringLiteral("Open Job"), preset, JobFilter);
    if (chosen) {
        OpenJob(*chosen);
    }
}

void JobFiles::OpenJob(const QString& path) {
    // Filled only so that `job` can outlive the try block; it is replaced by the parsed job or
    // left behind by an exception.
    JobContents job{CutInputs(), ShownColumns(), {}, {}};
    try {
        const QByteArray bytes = ReadJobBytes(path);
        try {
            // The parser's error is turned into an AppError that names the file, still inside the
            // outer try, so that a job that does not parse also leaves the recent list.
            job = ReadJobText(std::string_view(bytes.constData(), bytes.size()));
        } catch (const JobFileError& error) {
            throw AppError(QStringLiteral("Cannot open the job %1: %2")
                               .arg(Native(path), QString::fromUtf8(error.what()))
                               .toStdString());
        }
    } catch (const AppError&) {
        // Offered no more once it cannot be opened.
        recentJobs_.removeAll(path);
        ShowRecentJobs();
        throw;
    }
    const CutInputs inputs = InputsIn(job.Inputs, parts_.DecimalSeparator);
    applying_ = true;
    inputs_.Apply(inputs, job.Columns);
    applying_ = false;
    fileName_ = path;
    RememberRecentJob(path);
    ShowTitle();
    // Called with applying_ down again and the new name, list and title in place, so the rebuild
    // is not held back and sees the finished state.
    parts_.Applied();
    // A typo is read as the window reads it, but the user hears of it, once.
    const std::vector<JobNote> notes = JobNotes(job);
    if (!notes.empty()) {
        QString text = tr("The job %1 was opened, but:").arg(Native(path));
        for (const JobNote& note : notes) {
            text += QLatin1Char('\n') + QString::fromStdString(note.Text);
        }
        dialogs_.ShowMessage(&parts_.Window, QApplication::applicationName(), text,
                             MessageIcon::Warning);
    }
}

void JobFiles::SaveJob1Click() {
    const QString preset = fileName_.isEmpty()
                               ? FolderPart(parts_.ProfileFileName) + QStringLiteral("Job.globturn")
                               : fileName_;
    const auto chosen = dialogs_.AskSaveFileName(&parts_.Window, QStringLiteral("Save Job"), preset,
                                                 JobFilter, QStringLiteral("globturn"));
    if (!chosen) {
        return;
    }
    // Written over the settings, the job would take their place, and the next start would find
    // none of them.
    if (SameFile(*chosen, parts_.SettingsFile)) {
        throw AppError(tr("Cannot save the job as %1: Globturn keeps its settings in that file")
                           .arg(Native(*chosen))
                           .toStdString());
    }
    const std::string text =
        WriteJobText(inputs_.ReadInputs(), inputs_.ReadShownColumns(), parts_.DecimalSeparator);
    SaveFileBytes(*chosen, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // Reached only when the file was written: a save that throws leaves the open job, the list and
    // the title as they were.
    fileName_ = *chosen;
    RememberRecentJob(*chosen);
    ShowTitle();
}

void JobFiles::ShowTitle() {
    // The window's own title is kept at the first call, before a job's name is put before it; read
    // again later, it would gather one name after another. With the title "Globturn", the job
    // "ball.v2.globturn" gives "ball.v2 - Globturn", as only the last suffix is dropped.
    if (baseTitle_.isEmpty()) {
        baseTitle_ = parts_.Window.windowTitle();
    }
    parts_.Window.setWindowTitle(fileName_.isEmpty() ? baseTitle_
                                                     : QFileInfo(fileName_).completeBaseName() +
                                                           QStringLiteral(" - ") + baseTitle_);
}

void JobFiles::RememberRecentJob(const QString& path) {
    // Taken out before it is put in front, so a job moves up and is not listed twice. With room
    // for three, A B C becomes C A B when C is opened again, and D A B when D follows.
    recentJobs_.removeAll(path);
    recentJobs_.prepend(path);
    while (recentJobs_.size() > parts_.MaxRecentJobs) {
        recentJobs_.removeLast();
    }
    ShowRecentJobs();
}

void JobFiles::ShowRecentJobs() {
    QMenu* menu = &parts_.RecentMenu;
    menu->clear();
    for (qsizetype i = 0; i < recentJobs_.size(); ++i) {
        const QString path = recentJobs_[i];
        // The file name goes in last, so a "%1" in it is not taken for a place to fill. Its "&" is
        // doubled because a single one would mark a shortcut key, as the one before the number
        // does.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setObjectName(QStringLiteral("RecentJob%1").arg(i + 1));
        item->setToolTip(Native(path));
        item->setStatusTip(Native(path));
        // The lambda holds its own copy of the path, since opening the job changes the list and
        // rebuilds this menu.
        QObject::connect(item, &QAction::triggered, &parts_.Window,
                         [this, path] { parts_.RecentChosen(path); });
    }
    menu->setEnabled(!recentJobs_.isEmpty());
}

} // namespace globturn
