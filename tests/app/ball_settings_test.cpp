// The settings file "Data.ini": loading into the window at creation, writing at destruction.
#include "window_fixture.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using globturn::ReadAll;
using globturn::WriteAll;

class BallSettingsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<globturn::WindowFixture> window_;

    QString Path(const QString& name) const { return window_->Path(name); }
    QString SettingsPath() const { return Path(QStringLiteral("Data.ini")); }
    std::unique_ptr<TBallForm> Open() { return window_->Open(); }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() { window_ = std::make_unique<globturn::WindowFixture>(); }

    void cleanup() { window_.reset(); }

    void loadMissingFile_usesDefaults() {
        auto form = Open();
        QCOMPARE(form->Settings().FilePath, SettingsPath());
        QCOMPARE(form->ProfileFileName, window_->folder.path() + QStringLiteral("/Data.rtf"));
        QCOMPARE(form->Form().LongDistPerDiv->text(), QStringLiteral("0.025"));
        QVERIFY(window_->dialogs.messages.empty());
    }

    void saveThenLoad_roundTrip() {
        {
            auto form = Open();
            auto& ui = form->Form();
            ui.LongDivPerTurn->setText(QStringLiteral("  200 "));
            ui.CrossDistPerDiv->setText(QStringLiteral("0.0125 = half"));
            ui.LongDistPerDiv->setText(QString());
            ui.DY->setChecked(false);
            ui.YT->setChecked(false);
            ui.BarDiameter->setText(QStringLiteral("30")); // work details are not kept
            ui.LongPositiveFeed->setChecked(false);        // nor the feed directions
            form->ProfileFileName = Path(QStringLiteral("elsewhere/Job 7.txt"));
        }
        QCOMPARE(ReadAll(SettingsPath()),
                 QByteArray("[LatheData]\r\nLongDivPerTurn=\"  200 \"\r\nLongDistPerDiv=\r\n"
                            "CrossDivPerTurn=100\r\nCrossDistPerDiv=0.0125 = half\r\nXF=1\r\n"
                            "DX=1\r\nYF=1\r\nDY=0\r\nWD=1\r\nXT=1\r\nYT=0\r\nLastDir=") +
                     Path(QStringLiteral("elsewhere/")).toUtf8() + "\r\n");
        window_->dialogs.messages.clear();

        auto form = Open();
        auto& ui = form->Form();
        QCOMPARE(ui.LongDivPerTurn->text(), QStringLiteral("  200 "));
        QCOMPARE(ui.LongDistPerDiv->text(), QString());
        QCOMPARE(ui.CrossDistPerDiv->text(), QStringLiteral("0.0125 = half"));
        QVERIFY(!ui.DY->isChecked());
        QVERIFY(!ui.YT->isChecked());
        QVERIFY(ui.XF->isChecked());
        QVERIFY(ui.LongPositiveFeed->isChecked());
        QCOMPARE(ui.BarDiameter->text(), QStringLiteral("20"));
        QCOMPARE(form->ProfileFileName, Path(QStringLiteral("elsewhere/Data.rtf")));
        // The empty distance per division reads as 0: the first rebuild faults.
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList{"Invalid floating point operation."});
    }

    void storedFlags_areReadAsIntegers_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("2") << QByteArray("2") << true;
        QTest::newRow("0x1") << QByteArray("0x1") << true;
        QTest::newRow("$1") << QByteArray("$1") << true;
        QTest::newRow("$0") << QByteArray("$0") << false;
        QTest::newRow("yes") << QByteArray("yes") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("-1") << QByteArray("-1") << true;
    }

    void storedFlags_areReadAsIntegers() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, ticked);
        QVERIFY(WriteAll(SettingsPath(), "[latheDATA]\nwd=" + stored + "\n"));
        auto form = Open();
        QCOMPARE(form->Form().WD->isChecked(), ticked);
        QVERIFY(form->Form().XF->isChecked());
    }

    void zeroDistanceInTheFile_showsTheBoxAndOpensWithTheHeaderOnly() {
        QVERIFY(WriteAll(SettingsPath(), "[LatheData]\r\nLongDistPerDiv=0\r\n"));
        auto form = Open();
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList{"Invalid floating point operation."});
        QCOMPARE(window_->dialogs.messages.front().caption, QStringLiteral("Globturn"));
        QCOMPARE(form->Form().RichEdit1->toPlainText().split(QLatin1Char('\n')).size(), 24);
        QVERIFY(!form->isVisible());
        // The triggers were attached before the fault: typing a distance rebuilds.
        form->Form().LongDistPerDiv->setText(QStringLiteral("0.025"));
        QCOMPARE(form->Form().RichEdit1->toPlainText().split(QLatin1Char('\n')).size(), 224);
    }

    void profileFileNameWithoutFolder_storesAnEmptyLastDir() {
        {
            auto form = Open();
            form->ProfileFileName = QStringLiteral("Data.rtf");
        }
        QVERIFY(ReadAll(SettingsPath()).contains("\r\nLastDir=\r\n"));
        auto form = Open();
        QCOMPARE(form->ProfileFileName, QStringLiteral("Data.rtf"));
    }

    void otherSectionsAndComments_surviveASave() {
        QVERIFY(WriteAll(SettingsPath(), "; Lathe in the back shop\n[Printer]\nMargins=10\n\n"
                                         "[LatheData]\nLongDivPerTurn=50\nNote=keep me\n"));
        { auto form = Open(); }
        const QByteArray text = ReadAll(SettingsPath());
        QVERIFY(text.startsWith("; Lathe in the back shop\r\n[Printer]\r\nMargins=10\r\n\r\n"
                                "[LatheData]\r\nLongDivPerTurn=50\r\nNote=keep me\r\n"));
        QVERIFY(text.contains("LastDir="));
    }

    void readOnlyProgramFolder_keepsSettingsInTheUserConfiguration() {
        const auto location = globturn::LocateSettings(QStringLiteral("/proc/"));
        QCOMPARE(location.FilePath,
                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                     QStringLiteral("/Data.ini"));
        // Where its reports go at first is tested through Save, in ball_commands_test.
        const auto beside = globturn::LocateSettings(window_->folder.path());
        QCOMPARE(beside.FilePath, SettingsPath());
        QCOMPARE(beside.DefaultLastDir, window_->folder.path() + QStringLiteral("/"));
    }
};

QTEST_MAIN(BallSettingsTest)
#include "ball_settings_test.moc"
