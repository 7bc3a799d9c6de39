// Globturn: starts the application and its one window, and runs the event loop.
#include "Ball.h"
#include "error_text.h"
#include "regional_settings.h"
#include "termination_signals.h"
#include "user_dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <memory>

namespace {

// The executable's name without its extension, every letter after the first in lower case.
QString ApplicationTitle(const QString& executableFileName) {
    const QString base = QFileInfo(executableFileName).completeBaseName();
    return base.left(1) + base.mid(1).toLower();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    QApplication::setApplicationName(ApplicationTitle(executable.fileName()));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/globturn.xpm")));

    globturn::QtUserDialogs dialogs;
    globturn::SystemRegionalSettings regional;
    std::unique_ptr<TBallForm> BallForm;
    try {
        BallForm = std::make_unique<TBallForm>(BallFormEnvironment{
            dialogs, regional, executable.absolutePath(), executable.fileName()});
    } catch (const std::exception& error) {
        // Only the window's construction can get here; its handlers show their own errors.
        dialogs.ShowMessage(nullptr, QApplication::applicationName(),
                            QString::fromStdString(globturn::WithFullStop(error.what())),
                            globturn::MessageIcon::Error);
        return 1;
    }
    globturn::CloseOnTermination(*BallForm);
    BallForm->show();
    return QApplication::exec();
}
