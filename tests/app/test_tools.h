// The Debian tools that read the window's files back (poppler's, unrtf, Python), found at run
// time; a test skips itself, with the reason, when one is missing.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace globturn {

// What the tool writes on standard output, or a text saying that it failed.
inline QString ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return QStringLiteral("<%1 failed: %2 %3>")
            .arg(program, process.errorString(), QString::fromUtf8(process.readAllStandardError()));
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The tools of `programs` that are not installed, or nothing.
inline QString MissingTools(const QStringList& programs) {
    QStringList missing;
    for (const QString& program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            missing << program;
        }
    }
    return missing.join(QStringLiteral(", "));
}

} // namespace globturn
