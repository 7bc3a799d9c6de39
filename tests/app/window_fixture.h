// Shared by the window's tests: a program folder of their own, the recording dialogs, regional
// settings of the test's choosing, the window opened on them, and small helpers.
#pragma once

#include "Ball.h"
#include "recording_dialogs.h"
#include "regional_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <chrono>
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

// A control of the window by its object name; the test stops when there is none.
template <typename Control> Control* Find(const QObject& form, const char* name) {
    auto* control = form.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("the window has no %s named %s", Control::staticMetaObject.className(), name);
    }
    return control;
}

// The decimal separator and the locale the test chooses, read by the window as the user's
// regional settings. The C locale's territory is none in particular: its paper is A4.
class TestRegionalSettings : public RegionalSettings {
public:
    QString decimalPoint = QStringLiteral(".");
    QLocale locale = QLocale::c();
    QString DecimalPoint() const override { return decimalPoint; }
    QLocale Locale() const override { return locale; }
};

// Closes the window, as the user would, before it is destroyed: closing writes the settings.
struct CloseThenDelete {
    void operator()(TBallForm* form) const {
        form->close();
        delete form;
    }
};
using OpenWindow = std::unique_ptr<TBallForm, CloseThenDelete>;

struct WindowFixture {
    QTemporaryDir folder; // the program's folder: Data.ini and Data.rtf go here
    RecordingDialogs dialogs;
    TestRegionalSettings regional;
    // Every table is waited for, so that a test reads it at once on a busy machine too; the tests
    // of slow tables wait for none.
    std::chrono::milliseconds tableWait = WaitForEveryTable;
    OpenWindow form; // closed and destroyed first, writing its settings

    // A window created as the program creates it, from the settings in the folder.
    OpenWindow Open() {
        return OpenWindow(new TBallForm(BallFormEnvironment{
            dialogs, regional, folder.path(), QStringLiteral("Globturn"), tableWait}));
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
};

// What the window's test classes share, beside QObject: a fixture of their own for each test
// function, and the opened window's controls, report and settings file.
class WindowTest {
protected:
    std::unique_ptr<WindowFixture> window_;

    // From init(): a new program folder and the window opened on it, as the program opens it.
    void OpenInNewFolder() {
        window_ = std::make_unique<WindowFixture>();
        QVERIFY(window_->folder.isValid());
        window_->form = window_->Open();
    }

    template <typename Control> Control* Find(const char* name) const {
        return globturn::Find<Control>(*window_->form, name);
    }
    QPlainTextEdit* Report() const { return Find<QPlainTextEdit>("RichEdit1"); }
    QStringList ReportLines() const { return Report()->toPlainText().split(QLatin1Char('\n')); }
    QString Path(const QString& name) const { return window_->Path(name); }
    QString SettingsPath() const { return Path(QStringLiteral("Data.ini")); }
};

} // namespace globturn
