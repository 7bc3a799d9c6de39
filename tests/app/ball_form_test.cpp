// The main window, offscreen: its first state, the rebuild on every input, the errors that end a
// table (a line and the status bar while typing, a box on a command), the tab order, resizing and
// the menus.
#include "window_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using globturn::MessageIcon;

namespace {

// The Tab key's round from the control with the focus, as far as `count` controls.
QStringList TabRound(int count) {
    // The starting control is the first entry, so a round of 20 names takes 19 presses. Some
    // control must already have the focus, or focusWidget() is null; callers show the window and
    // wait until it is active.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < count; ++i) {
        // Sent to whichever control has the focus now, so each press goes on from where the last
        // one led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

// 19 different controls and then the first again, which shows that the round closes. A control
// added to the round must be put here at its place, or the later names all shift.
const QStringList ClassicTabOrder{"RichEdit1",
                                  "CrossDistPerDiv",
                                  "LongDivPerTurn",
                                  "CrossPositiveFeed",
                                  "LongPositiveFeed",
                                  "LongDistPerDiv",
                                  "CrossDivPerTurn",
                                  "BarDiameter",
                                  "BallDiameter",
                                  "LongitudinalFeed",
                                  "LongOrigin",
                                  "CrossOrigin",
                                  "XF",
                                  "DX",
                                  "YF",
                                  "DY",
                                  "WD",
                                  "XT",
                                  "YT",
                                  "RichEdit1"};

} // namespace

// Changes inputs through the widgets themselves and reads the result back from the report's lines,
// while the recorded dialogs tell whether a box opened. Rebuilding works on a window that is not
// shown, so only tests of focus, keys, visibility or geometry show it, and those wait for the
// window system before they look.
class BallFormTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    // A new window before each test and data row. Texts, sizes and recorded messages do not carry
    // over, and the tests can run in any order.
    void init() { OpenInNewFolder(); }

    void cleanup() { window_.reset(); }

    void firstStart_showsTheFirstRunJob() {
        QCOMPARE(Find<QLineEdit>("BarDiameter")->text(), QStringLiteral("20"));
        QCOMPARE(Find<QLineEdit>("BallDiameter")->text(), QStringLiteral("20"));
        QCOMPARE(Find<QLineEdit>("LongitudinalFeed")->text(), QStringLiteral("0.05"));
        QCOMPARE(Find<QLineEdit>("LongOrigin")->text(), QStringLiteral("0"));
        QCOMPARE(Find<QLineEdit>("CrossOrigin")->text(), QStringLiteral("0"));
        QCOMPARE(Find<QLineEdit>("LongDivPerTurn")->text(), QStringLiteral("100"));
        QCOMPARE(Find<QLineEdit>("LongDistPerDiv")->text(), QStringLiteral("0.025"));
        QCOMPARE(Find<QLineEdit>("CrossDivPerTurn")->text(), QStringLiteral("100"));
        QCOMPARE(Find<QLineEdit>("CrossDistPerDiv")->text(), QStringLiteral("0.025"));
        for (QCheckBox* box :
             {Find<QCheckBox>("LongPositiveFeed"), Find<QCheckBox>("CrossPositiveFeed"),
              Find<QCheckBox>("XF"), Find<QCheckBox>("DX"), Find<QCheckBox>("YF"),
              Find<QCheckBox>("DY"), Find<QCheckBox>("WD"), Find<QCheckBox>("XT"),
              Find<QCheckBox>("YT")}) {
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        }
        const QStringList lines = ReportLines();
        // 24 heading lines, the last of them naming the columns, and one line for each of the cuts
        // 0 to 199. The numbers 24 and 224 in the other tests come from this.
        QCOMPARE(lines.size(), 224);
        QCOMPARE(lines.first(), QStringLiteral("Incremental Sphere Turning Data"));
        // Cut 0 stands at the pole, so its depth is the whole bar radius, 10. A turn of the cross
        // dial is 100 × 0.025 = 2.5, which makes 4 turns and 0.0 divisions.
        QCOMPARE(lines.at(24), QStringLiteral("  0    0.000    0.000   10.000    0.000    0.000"
                                              "        0      0.0        4      0.0"));
        // Filling the report must leave the cursor at the top, so that the user sees the headings
        // and not the last rows.
        QCOMPARE(Find<QPlainTextEdit>("RichEdit1")->textCursor().position(), 0);
        QVERIFY(window_->dialogs.messages.empty());

        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        QCOMPARE(QApplication::focusWidget(), Find<QPlainTextEdit>("RichEdit1"));
        QCOMPARE(window_->form->windowTitle(), QStringLiteral("Incremental Ball Cutting Program"));
        QVERIFY(window_->form->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    void commaSeparator_showsTheStartTextsInItAndReadsThem() {
        // A fixture of its own, because the separator has to be set before the form opens and
        // writes its start texts. The window made by init() already uses the full stop.
        globturn::WindowFixture comma;
        comma.regional.decimalPoint = QStringLiteral(",");
        comma.form = comma.Open();
        const auto field = [&](const char* name) {
            return globturn::Find<QLineEdit>(*comma.form, name)->text();
        };
        QCOMPARE(field("LongitudinalFeed"), QStringLiteral("0,05"));
        QCOMPARE(field("LongDistPerDiv"), QStringLiteral("0,025"));
        QCOMPARE(field("CrossDistPerDiv"), QStringLiteral("0,025"));
        QCOMPARE(field("BarDiameter"), QStringLiteral("20"));
        auto* report = globturn::Find<QPlainTextEdit>(*comma.form, "RichEdit1");
        QStringList lines = report->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 224);
        QCOMPARE(lines.at(3), QStringLiteral("Longitudinal Increment = 0,05"));
        // Cut 1 by hand: at 0.05 from the pole the ball's radius is √(2 × 10 × 0.05 − 0.05²) =
        // 0.99875. That gives the diameter 1.997 and the depth 9.001, and the depth is 360.05
        // divisions of the cross dial, or 3 turns and 60.1 after rounding.
        QCOMPARE(lines.at(25), QStringLiteral("  1    0,050    0,050    9,001   -0,999    1,997"
                                              "        0      2,0        3     60,1"));
        // Typing an increment in the user's separator: every step on the way reads.
        auto* increment = globturn::Find<QLineEdit>(*comma.form, "LongitudinalFeed");
        // With the old text selected, the first key replaces it, and the field passes through 0
        // and 0, on its way to 0,1. No box may open for those.
        increment->selectAll();
        QTest::keyClicks(increment, QStringLiteral("0,1"));
        lines = report->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.at(3), QStringLiteral("Longitudinal Increment = 0,1"));
        QCOMPARE(lines.size(), 24 + 101);
        QVERIFY(comma.dialogs.messages.empty());
    }

    void changedRegionalSettings_areReadAgain() {
        window_->regional.decimalPoint = QStringLiteral(",");
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers the change before it returns, so the new separator is in force on the
        // next line without waiting.
        QApplication::sendEvent(window_->form.get(), &change);
        // Texts written before stay as they are; what is read and written next uses the comma.
        QCOMPARE(Find<QLineEdit>("LongitudinalFeed")->text(), QStringLiteral("0.05"));
        // Setting one field rebuilds the whole table, so the other fields are read again with the
        // comma as well.
        Find<QLineEdit>("LongitudinalFeed")->setText(QStringLiteral("0,5"));
        QCOMPARE(ReportLines().value(3), QStringLiteral("Longitudinal Increment = 0,5"));
        // The distances typed with the full stop now read as 0, as any other unreadable text.
        QCOMPARE(ReportLines().value(6), QStringLiteral("Longitudinal Distance per Division = 0"));
        // The first cut stands at 0 and the distance per division now reads 0; 0 / 0 is an invalid
        // operation, not a division by zero.
        QCOMPARE(ReportLines().last(), QStringLiteral("Invalid floating point operation."));
        QVERIFY(window_->dialogs.messages.empty());
    }

    void toolAndDials_startAsTheClassicTableAndRebuild() {
        auto* corner = Find<QLineEdit>("CornerRadius");
        auto* diameter = Find<QCheckBox>("CrossDialReadsDiameter");
        auto* decimals = Find<QSpinBox>("Decimals");
        QCOMPARE(corner->text(), QStringLiteral("0"));
        QVERIFY(!diameter->isChecked());
        QCOMPARE(decimals->value(), 3);
        QCOMPARE(decimals->minimum(), 1);
        QCOMPARE(decimals->maximum(), 6);

        // A corner radius adds one line to the headings, so from here on the rows stand one index
        // lower: cut 0 moves from 24 to 25.
        corner->setText(QStringLiteral("0.4"));
        QCOMPARE(ReportLines().value(10), QStringLiteral("Corner Radius = 0.4"));
        // The round corner adds its radius to the first depth: 10.4 is 4 turns of 2.5 with 0.4
        // left, and 0.4 / 0.025 = 16 divisions.
        QCOMPARE(ReportLines().value(25), QStringLiteral("  0    0.000    0.000   10.400    0.000"
                                                         "    0.000        0      0.0        4"
                                                         "     16.0"));
        // click() goes through the same signals as a user's click, so the table is rebuilt before
        // it returns.
        diameter->click();
        QCOMPARE(ReportLines().value(11), QStringLiteral("Cross Feed Dial reads the diameter"));
        // A second added heading moves cut 0 to index 26. The dial now counts twice the depth:
        // 20.8 is 8 turns of 2.5 and 0.8 more, which is 32 divisions.
        QCOMPARE(ReportLines().value(26).right(18), QStringLiteral("        8     32.0"));
        decimals->setValue(4);
        // Each number column grows by one character with the added decimal, from 9 to 10, and the
        // column names must move with it.
        QCOMPARE(ReportLines().value(25).left(23), QStringLiteral("  N        XF        DX"));
        QVERIFY(window_->dialogs.messages.empty());
    }

    void secondHalf_startsWithoutANeckAndRebuildsWithOne() {
        auto* neck = Find<QLineEdit>("NeckDiameter");
        auto* width = Find<QLineEdit>("ToolWidth");
        QCOMPARE(neck->text(), QString());
        QCOMPARE(width->text(), QStringLiteral("0"));
        // The neck's text starts empty, which means no second half; a diameter brings it in
        // together with two more heading lines, 26 in place of 24.
        neck->setText(QStringLiteral("8"));
        QStringList lines = ReportLines();
        QCOMPARE(lines.value(10), QStringLiteral("Neck Diameter = 8"));
        QCOMPARE(lines.value(11), QStringLiteral("Tool Width = 0"));
        // The rows and the line that names the parting tool before its half.
        QCOMPARE(lines.size(), 26 + 386 + 1);
        QVERIFY(lines.contains(
            QStringLiteral("Second half: the parting tool, 0 wide; XF reads its chuck-side edge")));
        // Rows are numbered from 0, so 386 of them end at 385. With a neck radius of 4 and a sharp
        // corner, the last cut touches the ball at 10 + √(100 − 16) = 19.165.
        QCOMPARE(lines.last().left(12), QStringLiteral("385   19.165"));
        width->setText(QStringLiteral("3"));
        QCOMPARE(ReportLines().value(11), QStringLiteral("Tool Width = 3"));
        // XF reads the chuck-side edge of the parting tool, so a width of 3 moves the reading by
        // exactly 3 and leaves the cuts as they were.
        QCOMPARE(ReportLines().last().left(12), QStringLiteral("385   22.165"));
        // A neck as thick as the ball leaves no second half: the classic table, quietly.
        neck->setText(QStringLiteral("20"));
        // Back to the classic length, so the two heading lines of the second half have gone along
        // with its rows.
        QCOMPARE(ReportLines().size(), 224);
        QVERIFY(window_->dialogs.messages.empty());
    }

    void plannerHelp_explainsTheToolAndTheDials() {
        Find<QPushButton>("PlannerHelp")->click();
        QCOMPARE(window_->dialogs.messages.size(), std::size_t{1});
        const auto& box = window_->dialogs.messages.front();
        QCOMPARE(box.caption, QStringLiteral("Planner Help"));
        QVERIFY(box.text.contains(QStringLiteral("Cross Dial Reads Diameter")));
        QVERIFY(box.text.contains(QStringLiteral("DIAMETER")));
        QVERIFY(box.text.contains(QStringLiteral("In the 'Second Half' Box\n")));
    }

    // A paste over 1 MiB, or one that would make a line longer than 65536 characters, is refused
    // with a message and changes nothing; the largest accepted, 1 MiB in lines of nearly that
    // length, leaves the window answering keys and scrolling at once.
    void paste_tooLarge_isRefused_andTheLargestAcceptedKeepsTheWindowResponsive() {
        auto* report = Find<QPlainTextEdit>("RichEdit1");
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        report->moveCursor(QTextCursor::End);
        // Starts an empty last line. Otherwise a paste would join the table's last row, and that
        // row's characters would count toward the length of the pasted line.
        report->insertPlainText(QStringLiteral("\n"));
        const QString before = report->toPlainText();
        const QString tooLarge = QStringLiteral(
            "Cannot paste: the text is larger than 1 MiB, the most the report area takes at once.");
        const QString tooLong = QStringLiteral("Cannot paste: a line would be longer than 65536 "
                                               "characters, the longest the report area takes.");
        QString lines;
        // Lines of 65000 characters and a break, until there is 1 MiB or more. The cut that
        // follows brings the text to exactly 1 MiB: 16 full lines and 8560 characters of a 17th.
        while (lines.size() < 1024 * 1024) {
            lines += QString(65000, QLatin1Char('x')) + QLatin1Char('\n');
        }
        lines.truncate(1024 * 1024);
        // Each text stands just past what is accepted. The first breaks both limits, one line of
        // more than 1 MiB, and expects the message about size, so size has to be judged before
        // line length. The third has no line that is too long, so it tests size alone.
        const QList<std::pair<QString, QString>> refused{
            {QString(1024 * 1024 + 1, QLatin1Char('x')), tooLarge},
            // Two-byte characters count twice: half a mebibyte of them is the most.
            {QString(512 * 1024 + 1, QChar(0x00E9)), tooLarge},
            {lines + QLatin1Char('x'), tooLarge},
            {QString(65536, QLatin1Char('x')), tooLong},
            {QStringLiteral("short\n") + QString(70000, QLatin1Char('x')), tooLong}};
        for (const auto& [text, message] : refused) {
            // Emptied in each round, so that the comparison below finds exactly the one message of
            // this paste.
            window_->dialogs.messages.clear();
            QApplication::clipboard()->setText(text);
            report->paste();
            QCOMPARE(window_->dialogs.MessageTexts(), QStringList{message});
            QCOMPARE(window_->dialogs.messages.front().icon, MessageIcon::Warning);
            // Refusal is all or nothing: no first part of the text may be left behind.
            QCOMPARE(report->toPlainText(), before);
        }
        window_->dialogs.messages.clear();

        QApplication::clipboard()->setText(lines);
        QElapsedTimer timer;
        timer.start();
        report->paste();
        // Handling the waiting events and painting at once puts layout and drawing inside the
        // measured time. Without them the cost would fall into the next measurement or into none.
        QCoreApplication::processEvents();
        report->repaint();
        // restart() returns the time so far and begins the next lap, so the three times do not
        // overlap.
        const qint64 pasted = timer.restart();
        QTest::keyClick(report, Qt::Key_A);
        QCoreApplication::processEvents();
        report->repaint();
        const qint64 typed = timer.restart();
        // Halfway along the widest line, a place that cannot be drawn without laying out the
        // middle of a very long line.
        report->horizontalScrollBar()->setValue(report->horizontalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
        report->repaint();
        const qint64 scrolled = timer.elapsed();
        qInfo("1 MiB in lines of 65000: pasted and shown in %lld ms, a key in %lld ms, scrolled in "
              "%lld ms",
              qlonglong(pasted), qlonglong(typed), qlonglong(scrolled));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        // The pasted 1 MiB and the one letter typed after it, so the largest accepted text went in
        // whole.
        QCOMPARE(report->toPlainText().size(), before.size() + 1024 * 1024 + 1);
        // A guard against a freeze (a layout that grows with the square of a line, say), not a
        // speed goal: several times what a sanitizer build takes on a busy machine, so that it
        // fails only where the window stops answering.
        QVERIFY2(pasted < 30000 && typed < 10000 && scrolled < 10000, "the window froze");
    }

    void typing_rebuildsOncePerKeystroke() {
        // Collects the bar's line at each change of the report, so the length of the list is the
        // number of rebuilds and its contents show what each one read.
        QStringList barLines;
        connect(Find<QPlainTextEdit>("RichEdit1"), &QPlainTextEdit::textChanged, this,
                [&] { barLines << ReportLines().value(1); });
        Find<QLineEdit>("BarDiameter")->selectAll();
        QTest::keyClicks(Find<QLineEdit>("BarDiameter"), QStringLiteral("25"));
        // Two keys, two rebuilds. Replacing the selected text with the first key counts as one
        // change; were the field emptied first, a third entry with 0 would stand at the front.
        QCOMPARE(barLines, QStringList({QStringLiteral("Bar diameter = 2"),
                                        QStringLiteral("Bar diameter = 25")}));

        Find<QLineEdit>("BarDiameter")->clear();
        // An empty field reads as 0 and is not an error.
        QCOMPARE(ReportLines().value(1), QStringLiteral("Bar diameter = 0"));
    }

    void emptyIncrement_emptiesTheReportQuietly() {
        // The increment is the exception among empty inputs: without a step there is no table to
        // build, so the report is emptied, headings included, and still no message is shown.
        Find<QLineEdit>("LongitudinalFeed")->clear();
        QCOMPARE(Find<QPlainTextEdit>("RichEdit1")->toPlainText(), QString());
        QVERIFY(window_->dialogs.messages.empty());
    }

    // The two messages differ because of the first cut, which stands at XF 0 with a depth of 10.
    // Dividing 0 by a distance of 0 is an invalid operation, while dividing 10 by 0 is a division
    // by zero.
    void faultWhileTyping_showsTheLineAndNoBox_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("longitudinal distance") << "LongDistPerDiv"
                                               << "Invalid floating point operation.";
        QTest::newRow("cross distance") << "CrossDistPerDiv"
                                        << "Floating point division by zero.";
    }

    // Typing 0.001 passes 0, 0., 0.0 and 0.00, which read as 0: each of those tables ends in the
    // error's line, the status bar says it, and no box opens to take the next keys.
    void faultWhileTyping_showsTheLineAndNoBox() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        // The name comes from the data row as a QString, so the field is looked up directly and
        // has to be checked for null here.
        auto* edit = window_->form->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        QList<int> linesAtEachRebuild;
        QStringList lastLines;
        QStringList statusAtEachRebuild;
        auto* status = Find<QStatusBar>("StatusBar");
        // Both recorders must be connected before the first key: what counts is what the user sees
        // after each key, not just at the end.
        connect(Find<QPlainTextEdit>("RichEdit1"), &QPlainTextEdit::textChanged, this, [&] {
            linesAtEachRebuild << static_cast<int>(ReportLines().size());
            lastLines << ReportLines().last();
        });
        connect(status, &QStatusBar::messageChanged, this,
                [&](const QString& text) { statusAtEachRebuild << text; });
        edit->setFocus();
        edit->selectAll();
        // Five keys, hence five rebuilds. Had a box opened on the way, it would have taken the
        // keys after it, and the text checked next would be cut short.
        QTest::keyClicks(edit, QStringLiteral("0.001"));
        QCOMPARE(edit->text(), QStringLiteral("0.001"));
        QVERIFY(window_->dialogs.messages.empty());
        // Looks through the program's top-level widgets as well, since a box opened without the
        // recorded dialogs would not be found in their list.
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            QVERIFY2(!shown->isVisible() || shown == window_->form.get(),
                     qPrintable(shown->metaObject()->className()));
        }
        // In the four tables that fail, the error's line follows right after the 24 headings,
        // because cut 0 already fails. The last key makes the distance 0.001, and the table is
        // whole again.
        QCOMPARE(linesAtEachRebuild, QList<int>({25, 25, 25, 25, 224}));
        QCOMPARE(lastLines.mid(0, 4), QStringList({message, message, message, message}));
        QCOMPARE(statusAtEachRebuild.first(), message);
        // The good table must also take the old error off the status bar; otherwise it would go on
        // naming a fault already mended.
        QCOMPARE(status->currentMessage(), QString());
    }

    void negativeIncrement_endsTheTableWithTheSquareRootsLine() {
        Find<QLineEdit>("LongitudinalFeed")->setText(QStringLiteral("-0.05"));
        QVERIFY(window_->dialogs.messages.empty());
        // 24 headings, cut 0 and the error's line. Cut 0 at the pole still works; cut 1 would
        // stand at −0.05, where 2 × 10 × (−0.05) − 0.05² is −1.0025 and has no square root.
        QCOMPARE(ReportLines().size(), 26);
        QCOMPARE(ReportLines().last(), QStringLiteral("sqrt: DOMAIN error"));
        QCOMPARE(Find<QStatusBar>("StatusBar")->currentMessage(),
                 QStringLiteral("sqrt: DOMAIN error"));
    }

    // A command asked for a table that an error ended shows the box the error had, then does
    // what it was asked: the table as far as it goes, with the error's line.
    void commandOnATableEndedByAnError_showsTheErrorsBoxFirst_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("owned");
        QTest::newRow("fault") << "CrossDistPerDiv"
                               << "0"
                               << "Floating point division by zero."
                               << "Globturn" << true;
        QTest::newRow("square root") << "LongitudinalFeed"
                                     << "-0.05"
                                     << "sqrt: DOMAIN error"
                                     << "Globturn" << false;
    }

    void commandOnATableEndedByAnError_showsTheErrorsBoxFirst() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(bool, owned);
        Find<QLineEdit>(qPrintable(field))->setText(text);
        // Setting the text already ended the table, but without a box. The one expected below can
        // therefore come only from the command.
        QVERIFY(window_->dialogs.messages.empty());
        window_->form->ProfileFileName = Path(QStringLiteral("ended.txt"));
        // Starts as true, so that the test fails if no box opens and the callback never runs.
        bool savedWhenTheBoxOpened = true;
        // Runs as the box is about to open, the only moment at which the order of box and save can
        // be seen.
        window_->dialogs.beforeMessage = [&] {
            savedWhenTheBoxOpened = QFile::exists(Path(QStringLiteral("ended.txt")));
        };
        Find<QAction>("Save1")->trigger();
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList{message});
        QCOMPARE(window_->dialogs.messages.front().caption, caption);
        QCOMPARE(window_->dialogs.messages.front().owned, owned);
        QVERIFY(!savedWhenTheBoxOpened);
        // The file holds what the report shows, the error's line included, so an unfinished table
        // can be told from a whole one on paper too.
        QCOMPARE(
            globturn::ReadAll(Path(QStringLiteral("ended.txt"))),
            Report()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8() +
                "\r\n");
    }

    void everyCheckBox_rebuilds_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        // With a column off, the heading that explains it goes as well, and the lines below move
        // up: DX's explanation is then found at index 12.
        QTest::newRow("XF") << "XF" << 12 << "DX = increment in x from last cut";
        // The line of column names moves from index 23 to 21, as two explaining lines go with YT,
        // and it now ends at XD.
        QTest::newRow("YT") << "YT" << 21
                            << "  N       XF       DX       YF       DY       WD       XT       XD";
        // A dial that counts down shows the rest of the turn: cut 1 is 2.0 divisions from the
        // origin, so it reads 100 − 2.0 = 98.0. The cross dial in the next row turns its 60.05
        // into 39.95 in the same way.
        QTest::newRow("long feed") << "LongPositiveFeed" << 25
                                   << "  1    0.050    0.050    9.001   -0.999    1.997        0"
                                      "     98.0        3     60.1";
        QTest::newRow("cross feed") << "CrossPositiveFeed" << 25
                                    << "  1    0.050    0.050    9.001   -0.999    1.997        0"
                                       "      2.0        3     39.9";
    }

    void everyCheckBox_rebuilds() {
        QFETCH(QString, box);
        QFETCH(int, line);
        QFETCH(QString, text);
        auto* check = window_->form->findChild<QCheckBox*>(box);
        QVERIFY(check);
        // Aimed at the small box near the left edge. A check box can be wider than its caption,
        // and a click in the middle might then land on empty space and change nothing.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QVERIFY(!check->isChecked());
        QCOMPARE(ReportLines().value(line), text);
    }

    void tabOrder_followsTheLayout() {
        // The planner panel is shown, and its controls have a round of their own (F6).
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        // Starts from the report area, which has the focus in a window just opened.
        QCOMPARE(TabRound(ClassicTabOrder.size()), ClassicTabOrder);
        // One step back from the report area must reach the last control, so the ring closes in
        // both directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("YT"));
    }

    void tabIntoAField_selectsItsText() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        QTest::keyClick(Find<QPlainTextEdit>("RichEdit1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("CrossDistPerDiv"));
        // The text comes selected so that the first key typed replaces it. Tests that use
        // selectAll() before typing copy what a user gets from Tab.
        QCOMPARE(Find<QLineEdit>("CrossDistPerDiv")->selectedText(), QStringLiteral("0.025"));
    }

    // Every control's geometry relative to the window, to compare before and after a change.
    QMap<QString, QRect> Geometries() {
        // Stands among the slots but is not run as a test, because Qt Test calls only slots that
        // return void and take no arguments.
        QMap<QString, QRect> geometries;
        for (QWidget* child : window_->form->findChildren<QWidget*>()) {
            // Leaves out unnamed widgets, which could not be found again, and those whose names
            // begin with qt_, which belong to Qt's own composite widgets. isVisibleTo also drops
            // whatever is hidden within the window.
            if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_") &&
                child->isVisibleTo(window_->form.get())) {
                // Mapped to the window, since a position within a group would not show that the
                // group itself had moved.
                geometries.insert(
                    child->objectName(),
                    QRect(child->mapTo(window_->form.get(), QPoint(0, 0)), child->size()));
            }
        }
        return geometries;
    }

    void resize_widensThePictureAndHeightensTheReportArea() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        const QMap<QString, QRect> before = Geometries();
        auto* area = Find<QPlainTextEdit>("RichEdit1");
        const QSize areaBefore = area->size();
        // Different amounts for width and height, so that a part which took the wrong one would be
        // noticed.
        window_->form->resize(window_->form->width() + 100, window_->form->height() + 60);
        // The layout settles through events after the resize, so the comparison is repeated until
        // it holds. The geometries are collected only after that.
        QTRY_COMPARE(area->size(), areaBefore + QSize(0, 60));
        const QMap<QString, QRect> after = Geometries();
        // The groups and their controls keep their places and sizes, the planner's groups their
        // sizes; the panel and the picture at its top take the new width, the picture and the
        // report area the new height.
        const QWidget* panel = Find<QWidget>("PlannerPanel");
        for (const QString& name : before.keys()) {
            const QWidget* child = window_->form->findChild<QWidget*>(name);
            // Skips the report area, what contains it and what lies in it, such as its scroll
            // bars, since these must grow with it. The menu bar, the status bar and the planner
            // panel follow the window too and are checked below or left out.
            if (child == area || child->isAncestorOf(area) || area->isAncestorOf(child) ||
                name == QLatin1String("MainMenu1") || name == QLatin1String("StatusBar") ||
                name.startsWith("Planner") || panel->isAncestorOf(child)) {
                continue;
            }
            QCOMPARE(after.value(name), before.value(name));
        }
        // The panel takes all of the added 100, which means that the window's own part takes none
        // of it.
        QCOMPARE(panel->width(), before.value("PlannerPanel").width() + 100);
        QCOMPARE(panel->height(), before.value("PlannerPanel").height() + 60);
        const QRect picture = after.value("ProfilePicture");
        // With the top unmoved and the height grown by 60, the picture grows downward only.
        QCOMPARE(picture.top(), before.value("ProfilePicture").top());
        QCOMPARE(picture.width(), before.value("ProfilePicture").width() + 100);
        QCOMPARE(picture.height(), before.value("ProfilePicture").height() + 60);
        for (const char* group : {"PlannerCutPlan", "ToolGroup", "SecondHalfGroup"}) {
            QCOMPARE(after.value(group).size(), before.value(group).size());
        }
    }

    // A window as large as a maximised one on a 1600 by 1000 screen gives the picture room.
    void largeWindow_givesThePictureTheRoom() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        // Waiting for the layout is left to the next line, which tries again until the width is
        // reached or the time runs out.
        window_->form->resize(1600, 1000 - 40);
        QTRY_VERIFY2(Find<QWidget>("ProfilePicture")->width() >= 500,
                     qPrintable(QString::number(Find<QWidget>("ProfilePicture")->width())));
    }

    // The splitter's place, once moved, is kept in [Planner] and comes back at the next start;
    // a window whose splitter was not moved writes no such key.
    void movedSplitter_isKeptForTheNextStart() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        auto* splitter = Find<QSplitter>("PlannerSplitter");
        const int work = splitter->sizes().value(0);
        window_->form->resize(window_->form->width() + 150, window_->form->height());
        // The window's own part keeps its width as the window grows, and the planner side takes
        // the 150. The size kept below therefore differs from the one a new window starts with.
        QTRY_COMPARE(splitter->sizes().value(0), work);
        // setSizes does not send splitterMoved, which belongs to a user's drag. The test sends the
        // signal itself afterwards, because a move counts as the user's only through it.
        splitter->setSizes({work, splitter->sizes().value(1)});
        const int moved = splitter->sizes().value(1);
        QVERIFY(
            QMetaObject::invokeMethod(splitter, "splitterMoved", Q_ARG(int, work), Q_ARG(int, 1)));
        // The settings must be on disk before they are read, so the form is destroyed first.
        window_->form.reset();
        const QByteArray ini = globturn::ReadAll(window_->Path(QStringLiteral("Data.ini")));
        QVERIFY2(ini.contains("[Planner]\r\nPlannerSplitter=" + QByteArray::number(moved) + "\r\n"),
                 ini.constData());

        // A second form on the same fixture, hence in the same folder, so it finds the file the
        // first one wrote.
        window_->form = window_->Open();
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        QTRY_COMPARE(Find<QSplitter>("PlannerSplitter")->sizes().value(1), moved);
        window_->form.reset();
        // The second window closes without a move and must leave the same bytes: the kept size
        // neither drifts from start to start nor gets lost.
        QCOMPARE(globturn::ReadAll(window_->Path(QStringLiteral("Data.ini"))), ini);
    }

    // A small shop screen, 1024×600 less a title bar and a panel of 40 each: the window can be
    // made that small, the report area and the panel's inputs keeping room to be used, and the
    // Outline page's table fits too.
    void smallShopScreen_theWindowFits() {
        // 1024 by 520 is left for the window.
        const QSize usable(1024, 600 - 40 - 40);
        window_->form->show();
        for (const char* form : {"FormBall", "FormOutline"}) {
            Find<QRadioButton>(form)->setChecked(true);
            // Changing the page changes the smallest size the layout allows. The events have to
            // run first, or the size of the page before would be measured.
            QApplication::processEvents();
            // The smallest size is the larger, in each direction, of what the layout asks for and
            // what is set on the window; either one alone could be too small.
            const QSize least =
                window_->form->minimumSizeHint().expandedTo(window_->form->minimumSize());
            QVERIFY2(least.width() <= usable.width() && least.height() <= usable.height(),
                     qPrintable(QStringLiteral("%1: %2x%3")
                                    .arg(QLatin1String(form))
                                    .arg(least.width())
                                    .arg(least.height())));
            window_->form->resize(usable);
            QApplication::processEvents();
            // Qt keeps a window from going below its minimum, so a request for a smaller size can
            // end in a larger window. The real size is therefore checked after the resize.
            QVERIFY(window_->form->width() <= usable.width());
            QVERIFY(window_->form->height() <= usable.height());
            // Fitting is not enough: a report area or input panel squeezed to a few pixels would
            // pass the size checks and still be of no use.
            QVERIFY(Report()->height() >= 100);
            QVERIFY(Find<QWidget>("PlannerInputsScroll")->height() >= 100);
        }
    }

    // A large shop screen, 1600×1000: every column of the first-run table shows without
    // scrolling sideways.
    void largeShopScreen_showsEveryColumn() {
        window_->form->show();
        window_->form->resize(1600, 1000 - 40 - 40);
        QApplication::processEvents();
        // A scroll bar whose maximum is 0 has nowhere to go, so the longest line of the report
        // fits the width of the area.
        QCOMPARE(Report()->horizontalScrollBar()->maximum(), 0);
    }

    void firstRun_keepsTheArrangementOfTheControls() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        // Taken once, so that all the comparisons below speak of the same moment. A control that
        // is hidden or renamed would come back as an empty rectangle and fail the size checks.
        const QMap<QString, QRect> at = Geometries();
        const QRect work = at.value("GroupBox2");
        const QRect lathe = at.value("GroupBox1");
        const QRect shown = at.value("GroupBox3");
        const QRect report = at.value("RichEdit1");
        // Work Details and Lathe Details side by side, the column boxes below, the report below
        // them, as wide as the column boxes; the planner panel to the right of them all.
        QCOMPARE(work.top(), lathe.top());
        // QRect::right() is the last column inside the rectangle, so a strict comparison means
        // that the two do not overlap, though they may touch.
        QVERIFY(work.right() < lathe.left());
        // The two groups may differ in height, so the lower edge that reaches further down is the
        // one that counts.
        QVERIFY(std::max(work.bottom(), lathe.bottom()) < shown.top());
        QVERIFY(shown.bottom() < report.top());
        QCOMPARE(shown.left(), report.left());
        QCOMPARE(shown.width(), report.width());
        QVERIFY(lathe.right() <= shown.right());
        QVERIFY(report.right() < at.value("PlannerPanel").left());
        // At least the sizes the layout was drawn at, and the window's own part about as large.
        QVERIFY(work.width() >= 265 && work.height() >= 153);
        QVERIFY(lathe.width() >= 431 && lathe.height() >= 153);
        QVERIFY(shown.width() >= 705 && shown.height() >= 121);
        QVERIFY(report.height() >= 250);
        const QRect own = at.value("WorkArea");
        // The lower bound is the drawn size; the upper one notices a layout that has spread, which
        // the minimum sizes above would let through.
        QVERIFY2(own.width() >= 726 && own.width() < 800, qPrintable(QString::number(own.width())));
        QVERIFY2(own.height() >= 614 && own.height() < 680,
                 qPrintable(QString::number(own.height())));
    }

    void noCaptionIsClipped() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        int checked = 0;
        for (QWidget* child : window_->form->findChildren<QWidget*>()) {
            // Labels, buttons of any kind, check boxes among them, and text fields: the widgets
            // whose text could be cut off.
            const bool caption = qobject_cast<QLabel*>(child) ||
                                 qobject_cast<QAbstractButton*>(child) ||
                                 qobject_cast<QLineEdit*>(child);
            if (!caption || !child->isVisibleTo(window_->form.get()) ||
                child->objectName().startsWith("qt_")) {
                continue;
            }
            // The preferred width of a text field is a general guess with room for many
            // characters, so a short number field would fail by it. Its minimum is the fair
            // measure, while a caption needs its full preferred size.
            const QSize needed =
                qobject_cast<QLineEdit*>(child) ? child->minimumSizeHint() : child->sizeHint();
            QVERIFY2(needed.width() <= child->width() && needed.height() <= child->height(),
                     qPrintable(child->objectName() + QStringLiteral(" needs %1x%2, has %3x%4")
                                                          .arg(needed.width())
                                                          .arg(needed.height())
                                                          .arg(child->width())
                                                          .arg(child->height())));
            ++checked;
        }
        // Guards the loop itself: if names or visibility changed so that nothing passed the
        // filter, the test would otherwise succeed without having looked at anything.
        QVERIFY(checked >= 29);
    }

    void plannerPanel_hiddenLeavesTheWindowsOwnPart() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        auto* item = Find<QAction>("ShowPlannerPanel");
        auto* panel = Find<QWidget>("PlannerPanel");
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        QVERIFY(panel->isVisible());
        // Report size and window width are noted while the panel is shown, to be compared once it
        // is hidden and again once it is back.
        const QSize report = Find<QPlainTextEdit>("RichEdit1")->size();
        const int width = window_->form->width();

        item->trigger();
        QVERIFY(!panel->isVisible());
        // Hiding the panel must make the window narrower and not hand the room to the report. Half
        // the panel's width is a loose bound, and the next line holds the report to its exact
        // size.
        QTRY_VERIFY(window_->form->width() < width - panel->width() / 2);
        QTRY_COMPARE(Find<QPlainTextEdit>("RichEdit1")->size(), report);

        item->trigger();
        QVERIFY(panel->isVisible());
        // Showing the panel again gives back the very same width, so switching it on and off does
        // not make the window creep.
        QTRY_COMPARE(window_->form->width(), width);
        QTRY_COMPARE(Find<QPlainTextEdit>("RichEdit1")->size(), report);
    }

    void menus_holdTheirItems() {
        QStringList file;
        for (QAction* item : Find<QMenu>("File1")->actions()) {
            file << item->objectName() + QLatin1Char(':') + item->text();
            // Compared as two truths: an item that is not a separator must have an icon, and a
            // separator must have none.
            QCOMPARE(item->icon().isNull(), item->isSeparator());
        }
        // Written as object name and text, so a lost name and a changed caption both show.
        // Separators have no text, and the recent jobs entry has no name.
        QCOMPARE(file,
                 QStringList({"OpenJob1:&Open Job...", "SaveJob1:Save &Job...", ":&Recent Jobs",
                              "N5:", "Save1:&Save", "SaveAs1:Save &As...",
                              "ExportPicture1:Export P&icture...", "ExportPdf1:&Export PDF...",
                              "N2:", "Print1:&Print", "N1:", "Exit1:E&xit"}));
        // One item per access key, so that a key chooses its item at once.
        QSet<QChar> keys;
        for (QAction* item : Find<QMenu>("File1")->actions()) {
            // Separators carry no &, so they give −1 and are passed over.
            const qsizetype at = item->text().indexOf(QLatin1Char('&'));
            if (at >= 0) {
                // Lowered, because Alt works with either case: E&xit and a caption with &X would
                // clash.
                const QChar key = item->text().at(at + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(item->text()));
                keys.insert(key);
            }
        }
        QCOMPARE(Find<QMenu>("File1")->title(), QStringLiteral("&File"));
        QStringList bar;
        for (QAction* menu : Find<QMenuBar>("MainMenu1")->actions()) {
            bar << menu->text();
        }
        QCOMPARE(bar, QStringList({"&File", "&View", "&Help"}));
        QCOMPARE(Find<QMenu>("View1")->actions(),
                 QList<QAction*>{Find<QAction>("ShowPlannerPanel")});
        QCOMPARE(Find<QAction>("ShowPlannerPanel")->text(), QStringLiteral("&Planner Panel"));
        // Ctrl+P is what users press to print.
        QVERIFY(Find<QAction>("ShowPlannerPanel")->shortcut() != QKeySequence(QKeySequence::Print));
        QCOMPARE(Find<QMenu>("Help1")->title(), QStringLiteral("&Help"));
        QCOMPARE(Find<QMenu>("Help1")->actions().size(), 1);
        QCOMPARE(Find<QAction>("Help2")->text(), QStringLiteral("&Help"));
        QVERIFY(!Find<QAction>("Help2")->icon().isNull());
    }

    // The standard keys beside the access keys, each reaching its item from the window.
    void standardKeys_reachTheirItems() {
        const QList<std::pair<const char*, QKeySequence>> keys{
            {"Save1", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"SaveAs1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"Print1", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"Help2", QKeySequence(Qt::Key_F1)},
            {"Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
        window_->form->show();
        window_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        // The keys are pressed one after another in the same window, so an earlier command must
        // not leave anything open that would take the next key.
        for (const auto& [name, key] : keys) {
            QAction* item = Find<QAction>(name);
            QVERIFY2(item->shortcuts().contains(key), name);
            // Print's dialog is cancelled, Help's box recorded, Save writes Data.rtf: each key
            // but Exit's is pressed.
            if (QLatin1String(name) == QLatin1String("Exit1") ||
                QLatin1String(name) == QLatin1String("SaveAs1")) {
                continue;
            }
            // Made before the press so that the signal is counted. Exactly one is expected: a key
            // claimed by two items at once triggers neither in Qt, so a clash shows up as 0.
            QSignalSpy triggered(item, &QAction::triggered);
            QTest::keySequence(window_->form.get(), key);
            QCOMPARE(triggered.count(), 1);
        }
    }

    // With the panel hidden, the greyed increment field says which plan places the cuts.
    void hiddenPanel_greyedIncrementSaysWhy_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("why");
        // By equal steps the increment is in use, so the field stays enabled and needs no reason:
        // why is empty, and the checks below turn on that.
        QTest::newRow("equal steps") << "PlannerBySteps"
                                     << "";
        QTest::newRow("largest leftover")
            << "PlannerByLeftover"
            << "Planned by the largest leftover: View > Planner Panel";
        QTest::newRow("number of cuts") << "PlannerByCuts"
                                        << "Planned by the number of cuts: View > Planner Panel";
    }

    void hiddenPanel_greyedIncrementSaysWhy() {
        QFETCH(QString, plan);
        QFETCH(QString, why);
        auto* increment = Find<QLineEdit>("LongitudinalFeed");
        window_->form->findChild<QAbstractButton*>(plan)->click();
        // While the panel is shown, the plan can be seen there, so the field itself says nothing
        // yet.
        QCOMPARE(increment->toolTip(), QString());
        Find<QAction>("ShowPlannerPanel")->trigger();
        QCOMPARE(increment->isEnabled(), why.isEmpty());
        QCOMPARE(increment->toolTip(), why);
        // The reason appears in the field as well as in its tool tip. A placeholder is drawn only
        // while a field is empty, so it can be read just when no increment stands there.
        QCOMPARE(increment->placeholderText(), why);
        Find<QAction>("ShowPlannerPanel")->trigger();
        // With the panel back, both texts must go, or they would send the user to a menu item for
        // a panel already in view.
        QCOMPARE(increment->toolTip(), QString());
        QCOMPARE(increment->placeholderText(), QString());
    }

    void contextMenu_hasNoHelpItem() {
        QStringList items;
        for (QAction* item : Find<QMenu>("PopupMenu1")->actions()) {
            items << item->objectName() + QLatin1Char(':') + item->text();
        }
        // The 2 in the names tells these items from those of the File menu; the two nameless texts
        // are separators.
        QCOMPARE(items, QStringList({"Save2:Save", "SaveAs2:Save As...", "N3:", "Print2:Print",
                                     "N4:", "Exit2:Exit"}));
        QCOMPARE(Find<QPlainTextEdit>("RichEdit1")->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void rightClickInTheReport_opensTheContextMenu() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        // In a scrolling text area the viewport lies on top and gets the mouse, so the event is
        // sent there and not to the area itself.
        QWidget* viewport = Find<QPlainTextEdit>("RichEdit1")->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &click);
        // The menu may open after the event has been handled, so its visibility is waited for. It
        // is closed afterwards so that an open popup does not hold the input.
        QTRY_VERIFY(Find<QMenu>("PopupMenu1")->isVisible());
        Find<QMenu>("PopupMenu1")->close();
    }

    void checkBoxCaptions_showOneAmpersand() {
        // A single & in a caption marks the access key and is not drawn; doubled, it is drawn
        // once.
        QCOMPARE(Find<QCheckBox>("XT")->text(),
                 QStringLiteral("XT && XD = Turns && Divisions from Longitudinal Origin."));
        QCOMPARE(Find<QGroupBox>("GroupBox3")->title(),
                 QStringLiteral(" Show The Following Data "));
    }

    void reportArea_isMonospacedAndDoesNotWrap() {
        // QFontInfo describes the font really in use, not the one asked for, so a substitute whose
        // characters vary in width would fail here.
        const QFontInfo info(Find<QPlainTextEdit>("RichEdit1")->font());
        QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), 13);
        QCOMPARE(Find<QPlainTextEdit>("RichEdit1")->lineWrapMode(), QPlainTextEdit::NoWrap);
        // Without this, Tab would put a tab character into the report and the focus would never
        // leave it, which the tab order tests depend on.
        QVERIFY(Find<QPlainTextEdit>("RichEdit1")->tabChangesFocus());
        // Users may add notes to the table by hand before saving or printing it, so the area has
        // to stay open to typing.
        QVERIFY(!Find<QPlainTextEdit>("RichEdit1")->isReadOnly());
    }
};

// Supplies main(). The .moc include must come after the class, since that carries Q_OBJECT in a
// source file.
QTEST_MAIN(BallFormTest)
#include "ball_form_test.moc"
