// The settings file "Data.ini": loading into the window at creation, writing at destruction.
#include "window_fixture.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using globturn::ReadAll;
using globturn::WriteAll;

// Most tests work in two rounds: a first window is changed and destroyed, which writes Data.ini,
// and a second one is opened to see what comes back. The braces around the first round are
// essential, since the file is not written until the form in them is destroyed.
class BallSettingsTest : public QObject {
    Q_OBJECT

private:
    // A new fixture, and with it an empty folder, for every test function and data row; a test
    // that writes no file first therefore sees a first run.
    std::unique_ptr<globturn::WindowFixture> window_;

    QString Path(const QString& name) const { return window_->Path(name); }
    QString SettingsPath() const { return Path(QStringLiteral("Data.ini")); }
    globturn::OpenWindow Open() { return window_->Open(); }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() { window_ = std::make_unique<globturn::WindowFixture>(); }

    void cleanup() { window_.reset(); }

    void loadMissingFile_usesDefaults() {
        auto form = Open();
        QCOMPARE(form->Settings().FilePath, SettingsPath());
        // With no LastDir stored, the report is placed in the program's folder under the name
        // Data.rtf.
        QCOMPARE(form->ProfileFileName, window_->folder.path() + QStringLiteral("/Data.rtf"));
        QCOMPARE(globturn::Find<QLineEdit>(*form, "LongDistPerDiv")->text(),
                 QStringLiteral("0.025"));
        QVERIFY(window_->dialogs.messages.empty());
    }

    void saveThenLoad_roundTrip() {
        {
            auto form = Open();
            // The outer spaces are stored in quotes, as they would otherwise be lost on reading;
            // the second window must show them again without the quotes.
            globturn::Find<QLineEdit>(*form, "LongDivPerTurn")->setText(QStringLiteral("  200 "));
            // An equals sign inside a value needs no quotes: the key ends at the first one, and
            // the rest of the line is the value.
            globturn::Find<QLineEdit>(*form, "CrossDistPerDiv")
                ->setText(QStringLiteral("0.0125 = half"));
            // Stored as a key with nothing after it. An empty value must come back empty, whereas
            // a missing key would give the default 0.025.
            globturn::Find<QLineEdit>(*form, "LongDistPerDiv")->setText(QString());
            globturn::Find<QCheckBox>(*form, "DY")->setChecked(false);
            globturn::Find<QCheckBox>(*form, "YT")->setChecked(false);
            globturn::Find<QLineEdit>(*form, "BarDiameter")
                ->setText(QStringLiteral("30")); // work details are not kept
            globturn::Find<QCheckBox>(*form, "LongPositiveFeed")
                ->setChecked(false); // nor the feed directions
            // Just the folder part is kept, as LastDir. The second window joins it with Data.rtf,
            // so the name "Job 7.txt" is gone, and the folder does not have to exist.
            form->ProfileFileName = Path(QStringLiteral("elsewhere/Job 7.txt"));
        }
        QCOMPARE(ReadAll(SettingsPath()),
                 QByteArray("[LatheData]\r\nLongDivPerTurn=\"  200 \"\r\nLongDistPerDiv=\r\n"
                            "CrossDivPerTurn=100\r\nCrossDistPerDiv=0.0125 = half\r\nXF=1\r\n"
                            "DX=1\r\nYF=1\r\nDY=0\r\nWD=1\r\nXT=1\r\nYT=0\r\nLastDir=") +
                     Path(QStringLiteral("elsewhere/")).toUtf8() + "\r\n");
        // Forgets any boxes of the first window, so that the check below speaks for the second one
        // alone.
        window_->dialogs.messages.clear();

        auto form = Open();
        QCOMPARE(globturn::Find<QLineEdit>(*form, "LongDivPerTurn")->text(),
                 QStringLiteral("  200 "));
        QCOMPARE(globturn::Find<QLineEdit>(*form, "LongDistPerDiv")->text(), QString());
        QCOMPARE(globturn::Find<QLineEdit>(*form, "CrossDistPerDiv")->text(),
                 QStringLiteral("0.0125 = half"));
        QVERIFY(!globturn::Find<QCheckBox>(*form, "DY")->isChecked());
        QVERIFY(!globturn::Find<QCheckBox>(*form, "YT")->isChecked());
        QVERIFY(globturn::Find<QCheckBox>(*form, "XF")->isChecked());
        // This and the bar diameter are back at their defaults, which shows that neither was
        // stored.
        QVERIFY(globturn::Find<QCheckBox>(*form, "LongPositiveFeed")->isChecked());
        QCOMPARE(globturn::Find<QLineEdit>(*form, "BarDiameter")->text(), QStringLiteral("20"));
        QCOMPARE(form->ProfileFileName, Path(QStringLiteral("elsewhere/Data.rtf")));
        // The empty distance per division reads as 0: the first table ends in the error's line.
        QVERIFY(window_->dialogs.messages.empty());
        QCOMPARE(globturn::Find<QPlainTextEdit>(*form, "RichEdit1")
                     ->toPlainText()
                     .split(QLatin1Char('\n'))
                     .last(),
                 QStringLiteral("Invalid floating point operation."));
    }

    void storedFlags_areReadAsIntegers_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("2") << QByteArray("2") << true;
        QTest::newRow("0x1") << QByteArray("0x1") << true;
        QTest::newRow("$1") << QByteArray("$1") << true;
        // The row that proves the dollar sign is read as a hexadecimal prefix: were it not, the
        // text would be no number and the box would stay ticked by default, as with "yes".
        QTest::newRow("$0") << QByteArray("$0") << false;
        // Not an integer, so the default applies, and that is ticked. The empty value goes the
        // same way.
        QTest::newRow("yes") << QByteArray("yes") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        // Any integer other than 0 ticks the box, negative ones too.
        QTest::newRow("-1") << QByteArray("-1") << true;
    }

    void storedFlags_areReadAsIntegers() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, ticked);
        // The section and the key are written in other cases than the window's own, so this also
        // covers finding them regardless of case.
        QVERIFY(WriteAll(SettingsPath(), "[latheDATA]\nwd=" + stored + "\n"));
        auto form = Open();
        QCOMPARE(globturn::Find<QCheckBox>(*form, "WD")->isChecked(), ticked);
        // XF is not in the file and so keeps its default.
        QVERIFY(globturn::Find<QCheckBox>(*form, "XF")->isChecked());
    }

    // No box before the window is shown: the header and the error's line are in it.
    void zeroDistanceInTheFile_opensWithTheHeaderAndTheErrorsLine() {
        // A distance of 0 can be read as a number, so it is not replaced by the default; the fault
        // comes when the table is calculated.
        QVERIFY(WriteAll(SettingsPath(), "[LatheData]\r\nLongDistPerDiv=0\r\n"));
        auto form = Open();
        QVERIFY(window_->dialogs.messages.empty());
        const QStringList lines = globturn::Find<QPlainTextEdit>(*form, "RichEdit1")
                                      ->toPlainText()
                                      .split(QLatin1Char('\n'));
        // 24 lines of header and then the error's line, with no table rows between them.
        QCOMPARE(lines.size(), 25);
        QCOMPARE(lines.last(), QStringLiteral("Invalid floating point operation."));
        QVERIFY(!form->isVisible());
        // The triggers were attached before the fault: typing a distance rebuilds.
        globturn::Find<QLineEdit>(*form, "LongDistPerDiv")->setText(QStringLiteral("0.025"));
        // The full table has replaced the short text, error line included.
        QCOMPARE(globturn::Find<QPlainTextEdit>(*form, "RichEdit1")
                     ->toPlainText()
                     .split(QLatin1Char('\n'))
                     .size(),
                 224);
    }

    void profileFileNameWithoutFolder_storesAnEmptyLastDir() {
        {
            auto form = Open();
            // A name without a folder gives an empty LastDir.
            form->ProfileFileName = QStringLiteral("Data.rtf");
        }
        QVERIFY(ReadAll(SettingsPath()).contains("\r\nLastDir=\r\n"));
        auto form = Open();
        // The empty value is respected: the name again has no folder, while a missing LastDir
        // would have brought in the program's folder.
        QCOMPARE(form->ProfileFileName, QStringLiteral("Data.rtf"));
    }

    void otherSectionsAndComments_surviveASave() {
        QVERIFY(WriteAll(SettingsPath(), "; Lathe in the back shop\n[Printer]\nMargins=10\n\n"
                                         "[LatheData]\nLongDivPerTurn=50\nNote=keep me\n"));
        { auto form = Open(); }
        // The window was opened and closed without an edit, but the file lacked most keys, so it
        // was still rewritten, with CRLF line ends. The unknown key Note stays in its place and
        // the added keys come after it.
        const QByteArray text = ReadAll(SettingsPath());
        QVERIFY(text.startsWith("; Lathe in the back shop\r\n[Printer]\r\nMargins=10\r\n\r\n"
                                "[LatheData]\r\nLongDivPerTurn=50\r\nNote=keep me\r\n"));
        QVERIFY(text.contains("LastDir="));
    }

    void toolAndDials_areKeptInThePlannerSection() {
        {
            auto form = Open();
            globturn::Find<QLineEdit>(*form, "CornerRadius")->setText(QStringLiteral("0.4"));
            globturn::Find<QCheckBox>(*form, "CrossDialReadsDiameter")->setChecked(true);
            globturn::Find<QSpinBox>(*form, "Decimals")->setValue(4);
        }
        const QByteArray text = ReadAll(SettingsPath());
        // Unlike the keys of [LatheData], which a first run stores in full, this section holds
        // just the values that were changed. Matching the very end of the file shows that no other
        // key or section follows.
        QVERIFY2(text.endsWith("\r\n\r\n[Planner]\r\nCornerRadius=0.4\r\n"
                               "CrossDialReadsDiameter=1\r\nDecimals=4\r\n"),
                 text.constData());
        auto form = Open();
        QCOMPARE(globturn::Find<QLineEdit>(*form, "CornerRadius")->text(), QStringLiteral("0.4"));
        QVERIFY(globturn::Find<QCheckBox>(*form, "CrossDialReadsDiameter")->isChecked());
        QCOMPARE(globturn::Find<QSpinBox>(*form, "Decimals")->value(), 4);
    }

    void toolWidthIsKeptButTheNeckStartsAfresh() {
        {
            auto form = Open();
            globturn::Find<QLineEdit>(*form, "NeckDiameter")->setText(QStringLiteral("8"));
            globturn::Find<QLineEdit>(*form, "ToolWidth")->setText(QStringLiteral("3"));
        }
        const QByteArray text = ReadAll(SettingsPath());
        // The neck's diameter was changed too, yet ToolWidth is the section's single key.
        QVERIFY2(text.endsWith("\r\n\r\n[Planner]\r\nToolWidth=3\r\n"), text.constData());
        auto form = Open();
        QCOMPARE(globturn::Find<QLineEdit>(*form, "NeckDiameter")->text(), QString());
        QCOMPARE(globturn::Find<QLineEdit>(*form, "ToolWidth")->text(), QStringLiteral("3"));
    }

    void decimalsOutOfRangeInTheFile_areHeldInTheirRange() {
        QVERIFY(WriteAll(SettingsPath(), "[Planner]\nDecimals=9\n"));
        auto form = Open();
        // 9 is above the highest number of decimals, 6, and is brought down to it, not replaced by
        // the default.
        QCOMPARE(globturn::Find<QSpinBox>(*form, "Decimals")->value(), 6);
    }

    void plannerPanel_isKeptInItsOwnSection() {
        {
            auto form = Open();
            // The panel is on by default, so one trigger turns it off.
            globturn::Find<QAction>(*form, "ShowPlannerPanel")->trigger();
        }
        const QByteArray text = ReadAll(SettingsPath());
        // The window, narrower without the panel, keeps its size in a section of its own.
        QVERIFY(text.contains("\r\n\r\n[Planner]\r\nPlannerPanel=0\r\n\r\n[Window]\r\n"));
        // Nothing before the section may mention the panel, so its key has not slipped into
        // [LatheData]. The check above has made sure that the section is found and that indexOf
        // does not return -1.
        QVERIFY(!text.left(text.indexOf("[Planner]")).contains("Planner"));
        auto form = Open();
        QVERIFY(!globturn::Find<QAction>(*form, "ShowPlannerPanel")->isChecked());
        // isHidden() tells whether the panel itself was hidden. isVisible() would be false for
        // every child here, as the form is never shown.
        QVERIFY(globturn::Find<QWidget>(*form, "PlannerPanel")->isHidden());
    }

    // The size and the maximised state are kept in [Window] once changed, and come back.
    void windowSizeAndMaximised_areKeptInTheirOwnSection() {
        {
            auto form = Open();
            form->show();
            // The size has to differ from the one the window opened with, or no [Window] section
            // would be written.
            form->resize(form->width() - 40, form->height() - 30);
        }
        const QByteArray text = ReadAll(SettingsPath());
        QVERIFY2(text.contains("\r\n[Window]\r\nWidth="), text.constData());
        QSize kept;
        {
            auto form = Open();
            // Taken before the window is maximised: this is the restored normal size that must
            // outlast the maximised state.
            kept = form->size();
            form->show();
            form->showMaximized();
            // The window system may maximise with a delay, so the state is polled. Closing earlier
            // could store the window as not maximised.
            QTRY_VERIFY(form->isMaximized());
        }
        QVERIFY(ReadAll(SettingsPath()).contains("\r\nMaximised=1\r\n"));
        auto form = Open();
        // The state is set before the form is shown, so it can be checked without show().
        QVERIFY(form->windowState().testFlag(Qt::WindowMaximized));
        // The normal geometry may not be valid for a window that has not been shown; its plain
        // size is then compared instead. Either way, the maximised size must not have replaced the
        // kept one.
        QCOMPARE(form->normalGeometry().size().isValid() ? form->normalGeometry().size()
                                                         : form->size(),
                 kept);
    }

    void readOnlyProgramFolder_keepsSettingsInTheUserConfiguration() {
        // No file can be created in /proc, even by root, so it serves as a read-only program
        // folder whoever runs the test.
        const auto location = globturn::LocateSettings(QStringLiteral("/proc/"));
        QCOMPARE(location.FilePath,
                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                     QStringLiteral("/Data.ini"));
        // Where its reports go at first is tested through Save, in ball_commands_test.
        const auto beside = globturn::LocateSettings(window_->folder.path());
        QCOMPARE(beside.FilePath, SettingsPath());
        // The folder was passed without a trailing slash and comes back with one, ready for a file
        // name to be added.
        QCOMPARE(beside.DefaultLastDir, window_->folder.path() + QStringLiteral("/"));
    }
};

QTEST_MAIN(BallSettingsTest)
#include "ball_settings_test.moc"
