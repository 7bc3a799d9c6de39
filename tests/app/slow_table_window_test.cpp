// A table that takes longer than the window waits for it: computed off the window's thread, the
// last table shown greyed meanwhile with "Computing the table...", its commands waiting; the next
// keystroke stops it; a slow job kept in the settings does not hold the start. The window here
// waits for no table at all, so that every table comes late, but where a test says otherwise.
#include "cut_report.h"
#include "window_fixture.h"

#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include <chrono>
#include <memory>

class SlowTableWindowTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    QStatusBar* Status() const { return Find<QStatusBar>("StatusBar"); }

    // The commands that save, print or export the table: they wait while one is computed.
    bool TableCommandsEnabled() const {
        for (const char* name : {"Save1", "Save2", "SaveAs1", "SaveAs2", "Print1", "Print2",
                                 "ExportPdf1", "ExportPicture1"}) {
            if (!Find<QAction>(name)->isEnabled()) {
                return false;
            }
        }
        return true;
    }

    // A number-of-cuts plan at about the capacity with a rounded corner: a table that takes long
    // enough on any machine to be seen coming late.
    void TypeASlowJob() const {
        Find<QRadioButton>("PlannerByCuts")->setChecked(true);
        Find<QLineEdit>("CornerRadius")->setText(QStringLiteral("0.4"));
        Find<QLineEdit>("PlannerCuts")->setText(QStringLiteral("49999"));
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() {
        window_ = std::make_unique<globturn::WindowFixture>();
        QVERIFY(window_->folder.isValid());
        window_->tableWait = std::chrono::milliseconds(0);
    }

    void cleanup() { window_.reset(); }

    void slowJobInTheSettings_doesNotHoldTheStart() {
        // Whole Divisions, kept in the settings, measures every cut on what the cuts leave.
        QVERIFY(
            globturn::WriteAll(SettingsPath(), "[LatheData]\r\n[Planner]\r\nWholeDivisions=1\r\n"));
        window_->form = window_->Open();
        QVERIFY(window_->form->Computing());
        QCOMPARE(Status()->currentMessage(), QStringLiteral("Computing the table..."));
        QVERIFY(Report()->isReadOnly());
        QVERIFY(!TableCommandsEnabled());
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));

        QTRY_VERIFY_WITH_TIMEOUT(!window_->form->Computing(), 120000);
        const std::string table =
            globturn::CutReportText(window_->form->Schedule(), globturn::ShownColumns(), '.');
        QCOMPARE(Report()->toPlainText(), QString::fromStdString(table));
        QCOMPARE(ReportLines().value(10), QStringLiteral("Readings set back to whole divisions"));
        QCOMPARE(Status()->currentMessage(), QString());
        QVERIFY(!Report()->isReadOnly());
        QVERIFY(TableCommandsEnabled());
        QVERIFY(window_->dialogs.messages.empty());
    }

    // Only the table of the inputs as they last stood is shown; the slow one before is dropped.
    void nextKeystroke_stopsTheSlowTable() {
        window_->form = window_->Open();
        TypeASlowJob();
        QVERIFY(window_->form->Computing());
        int shown = 0;
        connect(Report(), &QPlainTextEdit::textChanged, this, [&] { ++shown; });
        Find<QLineEdit>("PlannerCuts")->setText(QStringLiteral("20"));
        QTRY_VERIFY_WITH_TIMEOUT(!window_->form->Computing(), 120000);
        QCOMPARE(shown, 1);
        QCOMPARE(window_->form->Schedule().Job.NumberOfCuts, 20);
        QCOMPARE(window_->form->Schedule().Rows.size(), std::size_t{21});
        QCOMPARE(ReportLines().value(3), QStringLiteral("Number of Cuts = 20"));
    }

    // With the window's own wait, a table that takes longer is stopped there, in place, and
    // comes from the worker.
    void tableSlowerThanTheWait_comesLater() {
        window_->tableWait = globturn::TableWaitBudget;
        window_->form = window_->Open();
        QTRY_VERIFY(!window_->form->Computing());
        QCOMPARE(ReportLines().size(), 224);
        // 50,000 rows, several times the wait on this sanitizer build.
        Find<QLineEdit>("LongitudinalFeed")->setText(QStringLiteral("0.0002"));
        QVERIFY(window_->form->Computing());
        QCOMPARE(ReportLines().size(), 224);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->form->Computing(), 120000);
        QCOMPARE(ReportLines().size(), 24 + 50000);
        Find<QLineEdit>("LongitudinalFeed")->setText(QStringLiteral("0.05"));
        QTRY_VERIFY(!window_->form->Computing());
        QCOMPARE(ReportLines().size(), 224);
    }

    // Closing stops the table being computed; the settings are written as ever.
    void closingWhileComputing_stopsIt() {
        window_->form = window_->Open();
        TypeASlowJob();
        QVERIFY(window_->form->Computing());
        Find<QCheckBox>("YT")->setChecked(false);
        window_->form.reset();
        QVERIFY(globturn::ReadAll(SettingsPath()).contains("YT=0"));
    }
};

QTEST_MAIN(SlowTableWindowTest)
#include "slow_table_window_test.moc"
