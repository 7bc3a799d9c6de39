// Shared by the window's tests: a program folder of their own, the recording dialogs, the window
// opened on them, and small file helpers.
#pragma once

#include "Ball.h"
#include "recording_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace globturn {

// From initTestCase: the application title that the error boxes carry, and Qt's test folders
// in place of the user's own.
inline void PrepareWindowTests() {
    QCoreApplication::setApplicationName(QStringLiteral("Globturn"));
    QStandardPaths::setTestModeEnabled(true);
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct WindowFixture {
    QTemporaryDir folder; // the program's folder: Data.ini and Data.rtf go here
    RecordingDialogs dialogs;
    std::unique_ptr<TBallForm> form; // destroyed first, writing its settings

    // A window created as the program creates it, from the settings in the folder.
    std::unique_ptr<TBallForm> Open() {
        return std::make_unique<TBallForm>(
            BallFormEnvironment{dialogs, folder.path(), QStringLiteral("Globturn")});
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
};

} // namespace globturn
