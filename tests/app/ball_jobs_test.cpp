// Job files through the window: Save Job and Open Job bring every input back, whatever the
// settings of the window that opens it; a file that cannot be read changes nothing; the title
// names the open job; the recent jobs survive a restart; the units show in the report.
#include "form_controls.h"
#include "input_fields.h"
#include "report_columns.h"
#include "test_tools.h"
#include "window_fixture.h"

#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>

using globturn::Find;
using globturn::MessageIcon;
using globturn::ReadAll;
using globturn::WriteAll;

namespace {

// Drives the application's window through its File actions and its named controls, then checks
// what lands in job files, in Data.ini, in the report and in the title. A test queues a path in
// window_->dialogs, triggers an action and compares control texts, message boxes and file bytes.
// Inputs() takes the snapshot that such comparisons rest on. Closing a form and calling Open()
// again on the same fixture stands for a restart, because the settings file stays in the fixture's
// folder. Jobs lie in a separate folder that outlives the fixture, so one fixture can open what
// another saved.
const QString BaseTitle = QStringLiteral("Incremental Ball Cutting Program");

// Every input's text and every column's tick, by name.
std::map<std::string, std::string> Inputs(const QWidget& form) {
    // Inputs and columns share this one map, so their names have to differ: a column named like an
    // input would overwrite its text and drop it from the comparisons.
    std::map<std::string, std::string> texts;
    for (const globturn::InputField& field : globturn::InputFields()) {
        // The temporary std::string lives until the end of the whole expression, so the pointer
        // from c_str() stays valid while Find uses it.
        texts[std::string(field.Name)] =
            globturn::ControlText(*Find<QWidget>(form, std::string(field.Name).c_str()));
    }
    for (const globturn::ReportColumn& column : globturn::ReportColumns()) {
        texts[std::string(column.Name)] =
            globturn::ControlText(*Find<QCheckBox>(form, std::string(column.Name).c_str()));
    }
    return texts;
}

// A job unlike the first-run one in every input.
void TypeInchJob(QWidget& form, const QString& separator) {
    // Looks controls up as plain QWidget, so one helper serves fields of different kinds. A choice
    // is given by its word, such as "inch" for Units, and a yes or no by "1" or "0".
    const auto set = [&](const char* name, const QString& text) {
        globturn::SetControlText(*Find<QWidget>(form, name), text, true);
    };
    // The literals below are written with a point and turned into the separator of the window
    // being typed into. With a comma, "0.4 1.25 -0.3" becomes "0,4 1,25 -0,3". Whole numbers and
    // words do not need it.
    const auto decimal = [&](const char* text) {
        return QString::fromLatin1(text).replace('.', separator);
    };
    set("BarDiameter", decimal("1.25"));
    set("BallDiameter", decimal("0.75"));
    set("LongitudinalFeed", decimal("0.02"));
    set("PlannerLeftover", decimal("0.001"));
    set("PlannerCuts", QStringLiteral("12"));
    set("PlannerCutPlan", QStringLiteral("leftover"));
    set("LongOrigin", decimal("0.5"));
    set("CrossOrigin", decimal("0.25"));
    set("LongDivPerTurn", QStringLiteral("125"));
    set("LongDistPerDiv", decimal("0.001"));
    set("CrossDivPerTurn", QStringLiteral("200"));
    set("CrossDistPerDiv", decimal("0.0005"));
    set("LongPositiveFeed", QStringLiteral("0"));
    set("CrossPositiveFeed", QStringLiteral("0"));
    set("CornerRadius", decimal("0.01"));
    set("CrossDialReadsDiameter", QStringLiteral("1"));
    set("WholeDivisions", QStringLiteral("1"));
    set("NeckDiameter", decimal("0.3"));
    set("ToolWidth", decimal("0.1"));
    set("ValleyCornerRadius", decimal("0.02"));
    set("DepthOfCut", decimal("0.05"));
    set("PartOff", QStringLiteral("1"));
    set("Outline", decimal("0 0.5; 0.4 1.25 -0.3; 0.7 1"));
    set("Decimals", QStringLiteral("4"));
    set("Units", QStringLiteral("inch"));
    // Two columns are turned off and two on, so a job that recorded ticks in one direction alone
    // would fail the comparison on one of the pairs.
    Find<QCheckBox>(form, "DX")->setChecked(false);
    Find<QCheckBox>(form, "LH")->setChecked(true);
    Find<QCheckBox>(form, "YT")->setChecked(false);
    Find<QCheckBox>(form, "XS")->setChecked(true);
}

} // namespace

// Qt Test makes one object of this class for the run, so window_ is renewed for each test row
// while jobs_ stays. Files saved by one row are still there for the next, which is why tests that
// need a missing or a new file choose names of their own.
class BallJobsTest : public QObject {
    Q_OBJECT

private:
    // Forms opened from the fixture are held by local pointers in the tests and must be gone
    // before this is reset or replaced. saveRestartOpen_everyFieldEqual() closes its first form in
    // an inner block for that reason.
    std::unique_ptr<globturn::WindowFixture> window_;
    QTemporaryDir jobs_; // where the user keeps the jobs

    // Joins the name as given and adds no suffix, so the caller writes ".globturn" where it
    // matters.
    QString JobPath(const QString& name) const { return jobs_.filePath(name); }

    // Saves the window's job under `name` by File > Save Job.
    void SaveJob(TBallForm& form, const QString& name) {
        // The answer has to be queued before the trigger, since the dialog is asked while
        // trigger() runs. With nothing queued the dialog counts as cancelled.
        window_->dialogs.saveAnswers.push_back(JobPath(name));
        Find<QAction>(form, "SaveJob1")->trigger();
    }

    // Takes a whole path where SaveJob() takes a name, so that a test can also point it at a file
    // it wrote itself or at one that does not exist.
    void OpenJob(TBallForm& form, const QString& path) {
        window_->dialogs.openAnswers.push_back(path);
        Find<QAction>(form, "OpenJob1")->trigger();
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }
    // Qt Test calls this before each data row as well as before each plain test, so no row sees
    // the settings or the dialog answers of another.
    void init() { window_ = std::make_unique<globturn::WindowFixture>(); }
    // Runs even when a check has returned early from the test. By then the test's local form has
    // been destroyed, so the fixture goes last.
    void cleanup() { window_.reset(); }

    // The two mixed rows are the ones that show a job file does not depend on the separator of the
    // window that wrote it.
    void saveRestartOpen_everyFieldEqual_data() {
        QTest::addColumn<QString>("savedIn");
        QTest::addColumn<QString>("openedIn");
        QTest::newRow("point") << QStringLiteral(".") << QStringLiteral(".");
        QTest::newRow("comma to point") << QStringLiteral(",") << QStringLiteral(".");
        QTest::newRow("point to comma") << QStringLiteral(".") << QStringLiteral(",");
    }

    void saveRestartOpen_everyFieldEqual() {
        QFETCH(QString, savedIn);
        QFETCH(QString, openedIn);
        // Set before Open(), so that the form starts with the separator that TypeInchJob() is
        // about to type.
        window_->regional.decimalPoint = savedIn;
        std::map<std::string, std::string> saved;
        QString report;
        {
            auto form = window_->Open();
            TypeInchJob(*form, savedIn);
            qWarning() << "XS" << Find<QCheckBox>(*form, "XS")->checkState()
                       << Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText().contains("XS =");
            // Snapshot and report are taken once the typing is done and before the form closes.
            // They are declared outside the block because they are compared with the second
            // window.
            saved = Inputs(*form);
            report = Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText();
            SaveJob(*form, QStringLiteral("inch ball"));
            QCOMPARE(window_->dialogs.saveQuestions.back().title, QStringLiteral("Save Job"));
        }
        // The dialog adds the suffix; the test gives the name whole.
        QVERIFY(QFile::exists(JobPath(QStringLiteral("inch ball"))));
        // Pins the head of the file: the section first, then the version, with bare line feeds,
        // unlike the carriage returns of Data.ini below.
        QVERIFY(ReadAll(JobPath(QStringLiteral("inch ball"))).startsWith("[Job]\nVersion = 1\n"));

        // Another program folder, with other lathe settings and planner choices.
        window_ = std::make_unique<globturn::WindowFixture>();
        // The new fixture brings its own folder, while the saved job is still in jobs_.
        window_->regional.decimalPoint = openedIn;
        // The settings must be on disk before Open(). They differ from the typed job, for example
        // 50 divisions against 125, mm against inch and 2 decimals against 4, so an input that the
        // job failed to bring back would show. CrossDistPerDiv is written in the opening window's
        // separator, as 0.1 or 0,1.
        QVERIFY(WriteAll(window_->Path(QStringLiteral("Data.ini")),
                         "[LatheData]\r\nLongDivPerTurn=50\r\nCrossDistPerDiv=0" +
                             openedIn.toUtf8() +
                             "1\r\nXF=0\r\n"
                             "[Planner]\r\nUnits=mm\r\nDecimals=2\r\nCornerRadius=3\r\n"));
        auto form = window_->Open();
        // Without this difference the comparison after opening could pass with nothing loaded.
        QVERIFY(Inputs(*form) != saved);
        // The settings alone raise no box, so one found after OpenJob() must come from opening the
        // job.
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        OpenJob(*form, JobPath(QStringLiteral("inch ball")));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        std::map<std::string, std::string> expected = saved;
        // Turns the saved texts into what the second window should show. The binding is by
        // reference, so the changes land in the map itself.
        for (auto& [name, text] : expected) {
            const auto fields = globturn::InputFields();
            // These three kinds are the ones whose text can hold a separator. The rest, such as
            // the unit's word, are expected exactly as saved.
            const bool decimal = std::any_of(fields.begin(), fields.end(), [&](const auto& field) {
                return field.Name == name && (field.Kind == globturn::InputKind::Decimal ||
                                              field.Kind == globturn::InputKind::OptionalDecimal ||
                                              field.Kind == globturn::InputKind::Points);
            });
            if (decimal) {
                // Replaces the separator throughout the text, which an outline needs: "0,4 1,25
                // -0,3" becomes "0.4 1.25 -0.3". Only the first character of the separator is
                // used, so it has to be a single one. With equal separators this changes nothing.
                std::replace(text.begin(), text.end(), savedIn.toLatin1().front(),
                             openedIn.toLatin1().front());
            }
        }
        QCOMPARE(Inputs(*form), expected);
        // The whole report is compared only when both windows write their numbers with the same
        // separator.
        if (savedIn == openedIn) {
            QCOMPARE(Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText(), report);
        }
        // The unit's line holds no number, so it is checked in the mixed rows too.
        QVERIFY(Find<QPlainTextEdit>(*form, "RichEdit1")
                    ->toPlainText()
                    .contains(QStringLiteral("\nUnits = inch\n")));
        // The chosen plan's field is the one that can be typed.
        QVERIFY(Find<QLineEdit>(*form, "PlannerLeftover")->isEnabled());
        // The job's plan is "leftover", so the cuts field must be disabled. Opening a job has to
        // bring the enabled states along with the texts.
        QVERIFY(!Find<QLineEdit>(*form, "PlannerCuts")->isEnabled());
    }

    // The title shows the file's name without its suffix, in front of the usual title, while
    // JobFileName() keeps the full path.
    void title_namesTheJob_onlyWhileOneIsOpen() {
        auto form = window_->Open();
        QCOMPARE(form->windowTitle(), BaseTitle);
        SaveJob(*form, QStringLiteral("bar25.globturn"));
        QCOMPARE(form->windowTitle(), QStringLiteral("bar25 - ") + BaseTitle);
        QCOMPARE(form->JobFileName(), JobPath(QStringLiteral("bar25.globturn")));
        // Cancelled: nothing changes.
        Find<QAction>(*form, "SaveJob1")->trigger();
        // The answer queued by SaveJob() was used up by that save, so neither dialog finds one
        // here.
        Find<QAction>(*form, "OpenJob1")->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("bar25 - ") + BaseTitle);

        // The first form is closed before the second opens on the same fixture. The open job is
        // not carried over: the title is plain again and the file name empty until the job is
        // opened anew.
        form.reset();
        auto fresh = window_->Open();
        QCOMPARE(fresh->windowTitle(), BaseTitle);
        QVERIFY(fresh->JobFileName().isEmpty());
        OpenJob(*fresh, JobPath(QStringLiteral("bar25.globturn")));
        QCOMPARE(fresh->windowTitle(), QStringLiteral("bar25 - ") + BaseTitle);
    }

    void unreadableJob_saysWhy_andChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        // BarDiameter = 9 would be a good line on its own. If inputs were applied before the whole
        // file had been accepted, the later comparison of Inputs() would catch it.
        QTest::newRow("newer") << QByteArray("[Job]\nVersion = 2\nBarDiameter = 9\n")
                               << QStringLiteral("it is of version 2, written by a newer Globturn; "
                                                 "this one reads version 1");
        QTest::newRow("bad choice") << QByteArray("[Job]\nVersion = 1\nBarDiameter = 9\n"
                                                  "Units = cubits\n")
                                    << QStringLiteral("line 4: Units is none, mm or inch, not "
                                                      "'cubits'");
        QTest::newRow("not a job")
            << QByteArray("[LatheData]\r\nXF=0\r\n")
            << QStringLiteral("it is not a Globturn job: it has no [Job] section");
        // Empty bytes mean that the test writes no file at all, not that it writes an empty one.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("there is no such file");
        // The field would cut it short, and read what is left: refused as globturn-table does.
        QTest::newRow("too long")
            << QByteArray("[Job]\nVersion = 1\nBallDiameter = 0.") + QByteArray(40000, '5') + "\n"
            << QStringLiteral("line 3: the value of BallDiameter is longer than 32767 characters");
    }

    void unreadableJob_saysWhy_andChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        auto form = window_->Open();
        // A good job is opened first, so that the title and the file name have something to lose
        // when the bad one is refused.
        SaveJob(*form, QStringLiteral("good.globturn"));
        // The row's tag goes into the name, so "bad missing.globturn" cannot be a file left by
        // another row.
        const QString path =
            JobPath(QStringLiteral("bad %1.globturn").arg(QLatin1String(QTest::currentDataTag())));
        if (!bytes.isEmpty()) {
            QVERIFY(WriteAll(path, bytes));
        }
        const auto before = Inputs(*form);
        const QString report = Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText();
        OpenJob(*form, path);
        // The error box's full stop follows a letter, not a closing quote.
        const QString message =
            QStringLiteral("Cannot open the job %1: %2").arg(QDir::toNativeSeparators(path), why);
        // Comparing the whole list also shows that one box appeared and no second. A reason ending
        // in a quote, as with 'cubits', gets no full stop after it.
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{message + (why.endsWith('\'') ? "" : ".")});
        QCOMPARE(Inputs(*form), before);
        QCOMPARE(Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText(), report);
        QCOMPARE(form->windowTitle(), QStringLiteral("good - ") + BaseTitle);
        QCOMPARE(form->JobFileName(), JobPath(QStringLiteral("good.globturn")));
    }

    // A typo is passed over, or read as the window reads it, and said once in a box.
    void typos_areSaidOnceTheJobIsOpen() {
        auto form = window_->Open();
        const QString path = JobPath(QStringLiteral("typos.globturn"));
        QVERIFY(WriteAll(path, "[Job]\nVersion = 1\nbardiameter = 25\nBallDiameter = 18\n"
                               "LongDistPerDiv = abc\n"));
        OpenJob(*form, path);
        // Both remarks share one box, in the order of the file's lines.
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("The job %1 was opened, but:\n"
                                            "line 3: no input or column is named bardiameter "
                                            "(BarDiameter is); it is passed over\n"
                                            "line 5: LongDistPerDiv = abc reads as 0")
                                 .arg(QDir::toNativeSeparators(path))});
        QCOMPARE(window_->dialogs.messages.front().icon, MessageIcon::Warning);
        QCOMPARE(Find<QLineEdit>(*form, "BallDiameter")->text(), QStringLiteral("18"));
        // The misspelt line's 25 is not used, so the field keeps its first-run 20.
        QCOMPARE(Find<QLineEdit>(*form, "BarDiameter")->text(), QStringLiteral("20"));
        // The remarks do not stop the job from counting as the open one.
        QCOMPARE(form->JobFileName(), path);
    }

    // Written over Data.ini, a job took the settings' place, and the next start showed the
    // defaults: refused, by its own path or through a link to it.
    void saveJobOverTheSettings_isRefused_andTheSettingsStay_data() {
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("the settings' path") << false;
        QTest::newRow("a link to it") << true;
    }

    // Three windows in turn: the first leaves Units=inch in the settings, the second is refused
    // the save, and the third shows that the settings still load.
    void saveJobOverTheSettings_isRefused_andTheSettingsStay() {
        QFETCH(bool, throughALink);
        const QString settings = window_->Path(QStringLiteral("Data.ini"));
        {
            auto form = window_->Open();
            Find<QRadioButton>(*form, "UnitsInch")->click();
        }
        // Read after the first form has closed, when its settings are on disk. These bytes are the
        // reference for the check after the refusal.
        const QByteArray kept = ReadAll(settings);
        QVERIFY(kept.contains("[Planner]\r\nUnits=inch\r\n"));
        QString target = settings;
        if (throughALink) {
            target = JobPath(QStringLiteral("settings.globturn"));
            // Makes a link at target that leads to the settings. It lies in the jobs folder under
            // another name, so comparing the path texts alone would not recognise it.
            QVERIFY(QFile::link(settings, target));
        }
        {
            auto form = window_->Open();
            window_->dialogs.saveAnswers.push_back(target);
            Find<QAction>(*form, "SaveJob1")->trigger();
            // The message names the path that was chosen, even when that is the link.
            QCOMPARE(window_->dialogs.MessageTexts(),
                     QStringList{QStringLiteral("Cannot save the job as %1: Globturn keeps its "
                                                "settings in that file.")
                                     .arg(QDir::toNativeSeparators(target))});
            // Compared while the form is still open, so before its closing could write the
            // settings again. In the link row too the real file is read.
            QCOMPARE(ReadAll(settings), kept);
            QVERIFY(form->JobFileName().isEmpty());
        }
        auto form = window_->Open();
        QVERIFY(Find<QRadioButton>(*form, "UnitsInch")->isChecked());
    }

    void recentJobs_surviveARestart_andOpen() {
        {
            auto form = window_->Open();
            // With no job in the list the menu is disabled.
            QVERIFY(!Find<QMenu>(*form, "RecentJobs1")->isEnabled());
            SaveJob(*form, QStringLiteral("first.globturn"));
            // Gives the second job a bar of 33 against the first one's 20, so the field tells
            // later which of the two was opened.
            globturn::SetControlText(*Find<QWidget>(*form, "BarDiameter"), QStringLiteral("33"),
                                     true);
            SaveJob(*form, QStringLiteral("second.globturn"));
        }
        const QByteArray settings = ReadAll(window_->Path(QStringLiteral("Data.ini")));
        // The job saved last comes first, as Job1, and the paths are kept whole.
        QVERIFY2(settings.contains(
                     "[RecentJobs]\r\nJob1=" + JobPath(QStringLiteral("second.globturn")).toUtf8() +
                     "\r\nJob2=" + JobPath(QStringLiteral("first.globturn")).toUtf8() + "\r\n"),
                 settings.constData());
        QVERIFY(!settings.contains("Job3"));

        auto form = window_->Open();
        // The form owns this menu. The pointer is used again below to read the entries after the
        // order has changed.
        const QMenu* recent = Find<QMenu>(*form, "RecentJobs1");
        QVERIFY(recent->isEnabled());
        QStringList items;
        for (const QAction* item : recent->actions()) {
            items << item->text();
        }
        // The ampersand makes the digit the entry's access key.
        QCOMPARE(items, QStringList({"&1 second.globturn", "&2 first.globturn"}));
        // A restart does not reopen the last job: the bar is 20 although the job saved last has
        // 33.
        QCOMPARE(Find<QLineEdit>(*form, "BarDiameter")->text(), QStringLiteral("20"));
        Find<QAction>(*form, "RecentJob1")->trigger();
        QCOMPARE(Find<QLineEdit>(*form, "BarDiameter")->text(), QStringLiteral("33"));
        Find<QAction>(*form, "RecentJob2")->trigger();
        QCOMPARE(Find<QLineEdit>(*form, "BarDiameter")->text(), QStringLiteral("20"));
        // Opening the second entry has moved it to the front, so second.globturn is now behind
        // RecentJob2.
        QCOMPARE(recent->actions().first()->text(), QStringLiteral("&1 first.globturn"));

        // One gone since: it says so and is offered no more.
        QVERIFY(QFile::remove(JobPath(QStringLiteral("second.globturn"))));
        Find<QAction>(*form, "RecentJob2")->trigger();
        // One message in total, so the two earlier openings raised none.
        QCOMPARE(window_->dialogs.messages.size(), std::size_t{1});
        QCOMPARE(recent->actions().size(), 1);
    }

    void menu_accessKeysAndTheOpenShortcut() {
        auto form = window_->Open();
        QCOMPARE(Find<QAction>(*form, "OpenJob1")->text(), QStringLiteral("&Open Job..."));
        QCOMPARE(Find<QAction>(*form, "SaveJob1")->text(), QStringLiteral("Save &Job..."));
        QCOMPARE(Find<QAction>(*form, "OpenJob1")->shortcut(), QKeySequence(QKeySequence::Open));
        // Opening the window asks nothing by itself. The trigger that follows finds no answer and
        // is cancelled, but its question is still recorded.
        QCOMPARE(window_->dialogs.openQuestions.size(), std::size_t{0});
        Find<QAction>(*form, "OpenJob1")->trigger();
        QCOMPARE(window_->dialogs.openQuestions.back().title, QStringLiteral("Open Job"));
        QCOMPARE(window_->dialogs.openQuestions.back().filter,
                 QStringLiteral("Globturn Jobs (*.globturn);;All Files (*)"));
    }

    void units_areKeptInThePlannerSection_andSaidInTheHeader() {
        QString none;
        {
            auto form = window_->Open();
            // Kept as the reference: after going to mm and back to no unit, the report must be the
            // same text again.
            none = Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText();
            QVERIFY(!none.contains(QStringLiteral("Units")));
            Find<QRadioButton>(*form, "UnitsMm")->click();
            const QString mm = Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText();
            // The unit's line follows the last feed line, and the blank line after it ends the
            // header.
            QVERIFY(mm.contains(QStringLiteral("\nCross Feed Distance per Division = 0.025\n"
                                               "Units = mm\n\n")));
            Find<QRadioButton>(*form, "UnitsNone")->click();
            QCOMPARE(Find<QPlainTextEdit>(*form, "RichEdit1")->toPlainText(), none);
            Find<QRadioButton>(*form, "UnitsInch")->click();
        }
        const QByteArray settings = ReadAll(window_->Path(QStringLiteral("Data.ini")));
        QVERIFY(settings.contains("[Planner]\r\nUnits=inch\r\n"));
        // Takes the part before the [Planner] section, whose presence the line above has just
        // checked. The unit must not turn up in an earlier section.
        QVERIFY(!settings.left(settings.indexOf("[Planner]")).contains("Units"));
        auto form = window_->Open();
        QVERIFY(Find<QRadioButton>(*form, "UnitsInch")->isChecked());
        // In the planner's Tab round, after the decimals.
        form->show();
        // Keyboard focus needs an active window, otherwise focusWidget() may return null.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Find<QSpinBox>(*form, "Decimals")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The name of the parent is compared, so it does not matter which of the unit's buttons
        // takes the focus.
        QCOMPARE(QApplication::focusWidget()->parentWidget()->objectName(),
                 QStringLiteral("Units"));
    }

    // Read back from the PDF: the heading says the unit, and so do the picture's sizes.
    void units_stand_inTheSheetsHeadingAndOnThePicture() {
        if (const QString missing = globturn::MissingTools({QStringLiteral("pdftotext")});
            !missing.isEmpty()) {
            QSKIP(qPrintable(missing + " not installed"));
        }
        auto form = window_->Open();
        // Exports to PDF and returns the words of the first page. pdftotext ends each page with a
        // form feed, and simplified() turns runs of spaces and line breaks into single spaces, so
        // phrases can be matched whatever the layout.
        const auto firstPage = [&](const QString& name) {
            const QString pdf = window_->Path(name);
            window_->dialogs.saveAnswers.push_back(pdf);
            Find<QAction>(*form, "ExportPdf1")->trigger();
            const QString text =
                globturn::ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            return text.left(text.indexOf(QLatin1Char('\f'))).simplified();
        };
        const QString none = firstPage(QStringLiteral("none.pdf"));
        QVERIFY2(none.startsWith(QStringLiteral("Ball Cutting Profile ")), qPrintable(none));
        QVERIFY2(!none.contains(QStringLiteral("Units")), qPrintable(none));
        // The first-run job has a bar of 20. The space after the number is the single one that
        // simplified() leaves before the next word.
        QVERIFY2(none.contains(QStringLiteral("bar \u00D8 20 ")), qPrintable(none));
        Find<QRadioButton>(*form, "UnitsInch")->click();
        const QString inch = firstPage(QStringLiteral("inch.pdf"));
        QVERIFY2(inch.startsWith(QStringLiteral("Ball Cutting Profile, Units = inch ")),
                 qPrintable(inch));
        QVERIFY2(inch.contains(QStringLiteral("Units = inch")), qPrintable(inch));
        QVERIFY2(inch.contains(QStringLiteral("bar \u00D8 20 inch")), qPrintable(inch));
        QVERIFY2(inch.contains(QStringLiteral("ball \u00D8 20 inch")), qPrintable(inch));
        // Covers both exports: neither raised a message.
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
    }
};

// QTEST_MAIN supplies main() with the application object the widgets need. The moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(BallJobsTest)
#include "ball_jobs_test.moc"
