// Ending the program from outside: the real Globturn, offscreen, told to end by a signal as a
// desktop or a shell would, closes its window as its user would and exits with status 0.
#include "window_fixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Whether the process has a handler of its own for the signal (its mask of caught signals).
bool Catches(qint64 process, int signal) {
    const QByteArray status = globturn::ReadAll(QStringLiteral("/proc/%1/status").arg(process));
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool read = false;
            const qulonglong caught = line.mid(7).trimmed().toULongLong(&read, 16);
            return read && (caught >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

} // namespace

class TerminationTest : public QObject {
    Q_OBJECT

private slots:
    void signal_closesTheWindowAsTheUserWould_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void signal_closesTheWindowAsTheUserWould() {
        QFETCH(int, signal);
        // The program writes Data.ini beside itself: a copy in a folder of its own.
        QTemporaryDir folder;
        const QString program = folder.filePath(QStringLiteral("Globturn"));
        QVERIFY(QFile::copy(QStringLiteral(GLOBTURN_PROGRAM), program));

        QProcess globturn;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        globturn.setProcessEnvironment(environment);
        globturn.setProcessChannelMode(QProcess::ForwardedChannels);
        globturn.start(program, {});
        QVERIFY(globturn.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Catches(globturn.processId(), signal), 30000);

        QCOMPARE(::kill(static_cast<pid_t>(globturn.processId()), signal), 0);
        QVERIFY(globturn.waitForFinished(30000));
        QCOMPARE(globturn.exitStatus(), QProcess::NormalExit);
        QCOMPARE(globturn.exitCode(), 0);
        QVERIFY(globturn::ReadAll(folder.filePath(QStringLiteral("Data.ini")))
                    .startsWith("[LatheData]\r\nLongDivPerTurn=100\r\n"));
    }
};

QTEST_MAIN(TerminationTest)
#include "termination_test.moc"
