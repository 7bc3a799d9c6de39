// The Cut Plan group and the LH box in the window, offscreen: the plans' fields and report, the
// rebuild on every change, the keyboard's rounds, and what Data.ini keeps of them.
#include "window_fixture.h"

#include <QRadioButton>
#include <QtTest>

#include <memory>

using globturn::ReadAll;
using globturn::WriteAll;

// Changes the plan controls by click, key or text, then reads the result from the report's lines,
// the enabled state of the fields and the text of the settings file. QtTest runs init and cleanup
// around every test function and every data row, so each one starts from a newly opened window.
// Report lines are found by index, so a line added to the header moves the numbers expected here.
// The settings tests destroy the form, which writes the file, and then open another form that
// reads it.
class CutPlanWindowTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    // The keyboard focus belongs to the active window, so the keyboard tests call this before they
    // send a key or ask where the focus is.
    void ShowAndActivate() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
    }
    // Needs a widget that has the focus: focusWidget() is null while no window of the application
    // is active, so ShowAndActivate comes first.
    QString Focused() const { return QApplication::focusWidget()->objectName(); }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() { OpenInNewFolder(); }

    void cleanup() { window_.reset(); }

    void firstRun_equalStepsWithTheOtherNumbersOff() {
        auto* group = Find<QGroupBox>("PlannerCutPlan");
        QCOMPARE(group->title().trimmed(), QStringLiteral("Cut Plan"));
        QVERIFY(Find<QWidget>("PlannerPanel")->isAncestorOf(group));
        QCOMPARE(Find<QRadioButton>("PlannerBySteps")->text(),
                 QStringLiteral("Equal Longitudinal Steps"));
        QCOMPARE(Find<QRadioButton>("PlannerByLeftover")->text(),
                 QStringLiteral("Largest Leftover"));
        QCOMPARE(Find<QRadioButton>("PlannerByCuts")->text(), QStringLiteral("Number Of Cuts"));
        QVERIFY(Find<QRadioButton>("PlannerBySteps")->isChecked());
        QCOMPARE(Find<QLineEdit>("PlannerLeftover")->text(), QStringLiteral("0.05"));
        QCOMPARE(Find<QLineEdit>("PlannerCuts")->text(), QStringLiteral("20"));
        // Equal steps read LongitudinalFeed, so that field is on, while the other two plans'
        // numbers show their start values greyed.
        QVERIFY(Find<QLineEdit>("LongitudinalFeed")->isEnabled());
        QVERIFY(!Find<QLineEdit>("PlannerLeftover")->isEnabled());
        QVERIFY(!Find<QLineEdit>("PlannerCuts")->isEnabled());

        auto* lh = Find<QCheckBox>("LH");
        QCOMPARE(lh->text(), QStringLiteral("LH = Largest leftover between cuts."));
        QVERIFY(!lh->isChecked());
        QVERIFY(Find<QGroupBox>("GroupBox3")->isAncestorOf(lh));
        // The right column's fourth row: under YT, beside DY.
        window_->form->show();
        // The positions compared below are settled by the layout, which has run once the window is
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        QCOMPARE(lh->x(), Find<QCheckBox>("YT")->x());
        QVERIFY(lh->y() > Find<QCheckBox>("YT")->y());
        QCOMPARE(lh->y(), Find<QCheckBox>("DY")->y());
        // The group sits in the panel, below its top.
        QVERIFY(group->y() >= 0);
        QVERIFY(group->geometry().bottom() < Find<QWidget>("PlannerPanel")->height());

        // 24 lines stand before the first row and 200 rows follow: 24 + 200 = 224. The sums in the
        // later tests build on the same 24.
        QCOMPARE(ReportLines().size(), 224);
        QCOMPARE(ReportLines().at(3), QStringLiteral("Longitudinal Increment = 0.05"));
    }

    // The rows include the start's cut: 20 cuts give 24 + 21 = 45 lines, and a leftover of 0.05
    // takes 101 rows, so 125 lines. The header has 'Number of Cuts' where the button has 'Number
    // Of Cuts', and the comparison minds the case.
    void choosingAPlan_enablesOnlyItsFieldAndRebuilds_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("headerLine");
        QTest::addColumn<int>("lines");
        QTest::newRow("leftover") << "PlannerByLeftover"
                                  << "PlannerLeftover"
                                  << "Largest Leftover = 0.05" << 24 + 101;
        QTest::newRow("cuts") << "PlannerByCuts"
                              << "PlannerCuts"
                              << "Number of Cuts = 20" << 24 + 21;
    }

    // After the chosen plan is checked, the test goes back to equal steps, so that the field is
    // also seen to grey again and the 224 lines to return.
    void choosingAPlan_enablesOnlyItsFieldAndRebuilds() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, headerLine);
        QFETCH(int, lines);
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        int rebuilds = 0;
        // Connected once the window is open, so the report built on opening is not counted.
        connect(Find<QPlainTextEdit>("RichEdit1"), &QPlainTextEdit::textChanged, this,
                [&] { ++rebuilds; });
        auto* radio = window_->form->findChild<QRadioButton*>(button);
        QVERIFY(radio);
        // Clicked near the left edge, on the indicator: a radio button ignores a click on the
        // empty space beyond its text, and the middle of the widget could lie there.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
        QVERIFY(radio->isChecked());
        // One click toggles two buttons, the old choice off and the new one on; a rebuild for each
        // of them would make this 2.
        QCOMPARE(rebuilds, 1);
        const QStringList numbers{"LongitudinalFeed", "PlannerLeftover", "PlannerCuts"};
        for (const QString& number : numbers) {
            // Exactly one of the three is on: in the 'cuts' row PlannerCuts must be enabled and
            // the other two must not.
            QCOMPARE(window_->form->findChild<QLineEdit*>(number)->isEnabled(), number == field);
        }
        QCOMPARE(ReportLines().at(3), headerLine);
        QCOMPARE(ReportLines().size(), lines);
        QVERIFY(window_->dialogs.messages.empty());

        QTest::mouseClick(Find<QRadioButton>("PlannerBySteps"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(ReportLines().at(3), QStringLiteral("Longitudinal Increment = 0.05"));
        QCOMPARE(ReportLines().size(), 224);
        QVERIFY(Find<QLineEdit>("LongitudinalFeed")->isEnabled());
        QVERIFY(!window_->form->findChild<QLineEdit*>(field)->isEnabled());
    }

    // Each textChanged of the report adds one entry, so the list holds both the number of rebuilds
    // and what each one showed. The plan is chosen before the signal is connected, which leaves
    // that rebuild out: four keys, four entries.
    void typingTheLeftover_rebuildsOncePerKeystroke() {
        Find<QRadioButton>("PlannerByLeftover")->setChecked(true);
        QStringList headerLines;
        // value(3) gives an empty string when the report has no fourth line, so an emptied report
        // is recorded instead of running past the list's end.
        connect(Find<QPlainTextEdit>("RichEdit1"), &QPlainTextEdit::textChanged, this,
                [&] { headerLines << ReportLines().value(3); });
        auto* field = Find<QLineEdit>("PlannerLeftover");
        // With the old 0.05 selected, the first key replaces it; without this the digits would be
        // added to the old text.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("0.25"));
        // 0, 0. and 0.2 on the way: no table while the leftover is 0, and no box either.
        QCOMPARE(headerLines,
                 QStringList({"", "", "Largest Leftover = 0.2", "Largest Leftover = 0.25"}));
        QVERIFY(window_->dialogs.messages.empty());
    }

    void emptyNumberOfCuts_emptiesTheReportQuietly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("not whole") << "2.5";
    }

    // setText puts the text in as it stands, whatever a validator would say to the same keys, so
    // each row arrives whole and in one change.
    void emptyNumberOfCuts_emptiesTheReportQuietly() {
        QFETCH(QString, text);
        Find<QRadioButton>("PlannerByCuts")->setChecked(true);
        Find<QLineEdit>("PlannerCuts")->setText(text);
        // The header goes too. A number past the capacity is treated differently: there the header
        // stays and a last line gives the reason.
        QCOMPARE(Find<QPlainTextEdit>("RichEdit1")->toPlainText(), QString());
        QVERIFY(window_->dialogs.messages.empty());
    }

    void lhBox_showsTheColumnAndTheLargestLeftover() {
        auto* lh = Find<QCheckBox>("LH");
        QTest::mouseClick(lh, Qt::LeftButton, {}, QPoint(5, lh->height() / 2));
        QVERIFY(lh->isChecked());
        const QStringList lines = ReportLines();
        // Three lines more than the 224 of the first run: the one that explains LH, which pushes
        // the column headings to index 24, and two after the rows, the last giving the largest
        // leftover.
        QCOMPARE(lines.size(), 25 + 200 + 2);
        QCOMPARE(lines.at(17),
                 QStringLiteral("LH = largest leftover above the ball since the last cut"));
        QCOMPARE(lines.at(24), QStringLiteral("  N       XF       DX       YF       DY       WD"
                                              "       LH       XT       XD       YT       YD"));
        // Cut 1 lies 0.050 into a ball of radius 10: the root of 10*10 - 9.95*9.95 is 0.99875, so
        // WD is twice that, 1.997, and YF is 10 - 0.99875 = 9.001. YT and YD give the same depth
        // as 3 turns of 2.5 and 60.05 divisions of 0.025, shown as 60.1.
        QCOMPARE(lines.at(26), QStringLiteral("  1    0.050    0.050    9.001   -0.999    1.997"
                                              "    0.050        0      2.0        3     60.1"));
        QCOMPARE(lines.last(), QStringLiteral("Largest leftover = 0.050 at cut 1"));
        // A rebuild must not leave the cursor at the end of the new text, or the report would
        // stand scrolled away from its header.
        QCOMPARE(Find<QPlainTextEdit>("RichEdit1")->textCursor().position(), 0);
    }

    void wholeDivisions_setsEveryReadingWholeAndIsKept() {
        auto* whole = Find<QCheckBox>("WholeDivisions");
        QCOMPARE(whole->text(), QStringLiteral("Whole Divisions"));
        QVERIFY(Find<QWidget>("PlannerPanel")->isAncestorOf(whole));
        QTest::mouseClick(whole, Qt::LeftButton, {}, QPoint(5, whole->height() / 2));
        QVERIFY(whole->isChecked());
        const QStringList lines = ReportLines();
        QCOMPARE(lines.at(10), QStringLiteral("Readings set back to whole divisions"));
        // Against the same cut without the box, 60.05 divisions become 60, so YF goes from 9.001
        // to 7.5 + 1.5 = 9.000 and WD from 1.997 to 2.000, a little wider than the ball. XD is a
        // whole 2.0 already, so XF stays 0.050.
        QCOMPARE(lines.at(26), QStringLiteral("  1    0.050    0.050    9.000   -1.000    2.000"
                                              "        0      2.0        3     60.0"));
        // The form writes its settings as it is destroyed, so it has to go before the file is
        // read. WholeDivisions stands alone in the section because the plan and the LH box are at
        // their defaults.
        window_->form.reset();
        QVERIFY(ReadAll(SettingsPath()).endsWith("[Planner]\r\nWholeDivisions=1\r\n"));
        window_->form = window_->Open();
        // Looked up again, since the pointer found earlier belonged to the form that is gone.
        QVERIFY(Find<QCheckBox>("WholeDivisions")->isChecked());
        QCOMPARE(ReportLines().at(10), QStringLiteral("Readings set back to whole divisions"));
    }

    // Refused after the start's cut, before the plan places any other; its line says so, and
    // no box opens while the number is typed.
    void pastTheCapacity_theLineNamesTheNumberOfCuts() {
        Find<QRadioButton>("PlannerByCuts")->setChecked(true);
        // The start's own cut counts as well, so 50000 more would make 50001, one past what the
        // table takes.
        Find<QLineEdit>("PlannerCuts")->setText(QStringLiteral("50000"));
        QVERIFY(window_->dialogs.messages.empty());
        // The 24 header lines, the start's row and the line that refuses the rest.
        QCOMPARE(ReportLines().size(), 24 + 1 + 1);
        QCOMPARE(ReportLines().last(), QStringLiteral("The table would hold more than 50000 cuts; "
                                                      "enter a smaller Number Of Cuts."));
    }

    // The first round is the one the window always had (ball_form_test); the planner's controls
    // go round by themselves, Tab entering a choice at its checked button.
    void keyboard_F6ReachesThePlannersRound() {
        ShowAndActivate();
        QCOMPARE(Focused(), QStringLiteral("RichEdit1"));
        // Each key moves the focus, so focusWidget() is asked anew every time and the key goes to
        // the control a user would be on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        // F6 enters a round at its first control; Shift+F6, tried at the end of this test, enters
        // it at the last.
        QCOMPARE(Focused(), QStringLiteral("LH"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The form's choice first; the ball has no inputs of its own below it.
        QCOMPARE(Focused(), QStringLiteral("FormBall"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("PlannerBySteps"));
        // LongitudinalFeed is enabled under this plan, yet Tab does not go to it from the plan's
        // button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The fields of the other plans are off: on to the depth of cut, then the tool's group.
        QCOMPARE(Focused(), QStringLiteral("DepthOfCut"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("CornerRadius"));

        // The arrow keys choose a plan; Tab then reaches its field, its text selected.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // The two steps back passed DepthOfCut and came to the checked button; Down moves the
        // check and the focus together, as in any exclusive set of radio buttons.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(Focused(), QStringLiteral("PlannerByLeftover"));
        QVERIFY(Find<QRadioButton>("PlannerByLeftover")->isChecked());
        QCOMPARE(ReportLines().at(3), QStringLiteral("Largest Leftover = 0.05"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("PlannerLeftover"));
        QCOMPARE(Find<QLineEdit>("PlannerLeftover")->selectedText(), QStringLiteral("0.05"));
        // The selection left by Tab is typed over, so the field holds 0.5 and nothing of the old
        // 0.05.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.5"));
        QCOMPARE(ReportLines().at(3), QStringLiteral("Largest Leftover = 0.5"));
        // PlannerCuts is off under this plan, so Tab passes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("DepthOfCut"));

        // Back to the table's round, and round it without meeting the planner's controls.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(Focused(), QStringLiteral("YT"));
        // Tab from YT comes round to RichEdit1, which shows that Shift+F6 had landed on the
        // round's last control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("RichEdit1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(Focused(), QStringLiteral("PlannerHelp"));
    }

    // LH sits in GroupBox3, outside the panel, so with the panel hidden it is the only stop left:
    // Tab returns to the same box and F6 still leads back to the table.
    void keyboard_withThePanelHiddenTheLHBoxIsThePlannersRound() {
        ShowAndActivate();
        Find<QAction>("ShowPlannerPanel")->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(Focused(), QStringLiteral("LH"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("LH"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(Focused(), QStringLiteral("RichEdit1"));
    }

    void plannerHelp_tellsOfThePlansAndTheLeftover() {
        Find<QPushButton>("PlannerHelp")->click();
        // The fixture's dialogs keep the message in a list, so click() returns at once and the
        // text can be read here.
        QCOMPARE(window_->dialogs.messages.size(), std::size_t{1});
        // Split at blank lines: a blank line within one group's help would shift every paragraph
        // after it.
        const QStringList paragraphs =
            window_->dialogs.messages.front().text.split(QStringLiteral("\n\n"));
        // A paragraph a group, in the panel's order: the form's first, then the plan's.
        QVERIFY(paragraphs.first().startsWith(QStringLiteral("In the 'Form' Box\n")));
        const QString planner = paragraphs.value(1);
        QVERIFY(planner.startsWith(QStringLiteral("In the 'Cut Plan' Box\n")));
        for (const char* words : {"Largest Leftover", "Number Of Cuts", "LH", "F6",
                                  "Largest Depth Of Cut", "from the cut before to its own"}) {
            // The words serve as the failure message as well, so the output names the phrase that
            // was not found.
            QVERIFY2(planner.contains(QLatin1String(words)), words);
        }
        // The outline's syntax with a worked handle, and the parting tool's group last.
        QVERIFY(paragraphs.first().contains(
            QStringLiteral("'0 0 6; 6 12 6; 11.196 6; 18.804 6 6; 24 12 6; 30 0'")));
        QVERIFY(paragraphs.last().startsWith(QStringLiteral("In the 'Parting Tool' Box\n")));
    }

    void settings_keepThePlanAndTheLHBoxButNotTheNumbers() {
        Find<QRadioButton>("PlannerByLeftover")->setChecked(true);
        Find<QLineEdit>("PlannerLeftover")->setText(QStringLiteral("0.2"));
        Find<QLineEdit>("PlannerCuts")->setText(QStringLiteral("7"));
        Find<QCheckBox>("LH")->setChecked(true);
        window_->form.reset();
        const QByteArray text = ReadAll(SettingsPath());
        // The section has to end the file, after a blank line, with the plan ahead of the box.
        QVERIFY2(text.endsWith("\r\n\r\n[Planner]\r\nPlannerCutPlan=leftover\r\nLH=1\r\n"),
                 text.constData());
        // Takes only the text before the section, which the check above has shown to be there, so
        // no planner key may stand among the older settings.
        QVERIFY(!text.left(text.indexOf("[Planner]")).contains("Planner"));
        // The key PlannerCutPlan does not trip this check, because the name looked for,
        // PlannerCuts, ends in an s.
        QVERIFY(!text.contains("PlannerLeftover") && !text.contains("PlannerCuts"));

        window_->form = window_->Open();
        QVERIFY(Find<QRadioButton>("PlannerByLeftover")->isChecked());
        QVERIFY(Find<QCheckBox>("LH")->isChecked());
        // The typed 0.2 and 7 are gone and the start values are back, while the plan that reads
        // the first of them is still chosen.
        QCOMPARE(Find<QLineEdit>("PlannerLeftover")->text(), QStringLiteral("0.05"));
        QCOMPARE(Find<QLineEdit>("PlannerCuts")->text(), QStringLiteral("20"));
        QVERIFY(Find<QLineEdit>("PlannerLeftover")->isEnabled());
        QVERIFY(!Find<QLineEdit>("LongitudinalFeed")->isEnabled());
        QCOMPARE(ReportLines().at(3), QStringLiteral("Largest Leftover = 0.05"));
        QCOMPARE(ReportLines().last(), QStringLiteral("Largest leftover = 0.050 at cut 1"));
        QVERIFY(window_->dialogs.messages.empty());
    }

    // Both controls are moved away and back, so what counts is their state when the form closes: a
    // value at its default is not written, and with none to write even the heading is left out.
    void settings_backToTheDefaultsWritesNoPlannerSection() {
        Find<QRadioButton>("PlannerByCuts")->setChecked(true);
        Find<QCheckBox>("LH")->setChecked(true);
        Find<QRadioButton>("PlannerBySteps")->setChecked(true);
        Find<QCheckBox>("LH")->setChecked(false);
        window_->form.reset();
        QVERIFY(!ReadAll(SettingsPath()).contains("Planner"));
    }

    // 'spiral' names no plan and the last row stores nothing after the equals sign; both must open
    // with equal steps rather than with no button checked.
    void settings_storedPlan_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("headerLine");
        QTest::newRow("cuts") << QByteArray("cuts") << "PlannerByCuts"
                              << "Number of Cuts = 20";
        QTest::newRow("increment") << QByteArray("increment") << "PlannerBySteps"
                                   << "Longitudinal Increment = 0.05";
        QTest::newRow("unknown") << QByteArray("spiral") << "PlannerBySteps"
                                 << "Longitudinal Increment = 0.05";
        QTest::newRow("empty") << QByteArray("") << "PlannerBySteps"
                               << "Longitudinal Increment = 0.05";
    }

    void settings_storedPlan() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, checked);
        QFETCH(QString, headerLine);
        window_->form.reset();
        // Written only after the form is gone, because its own save on closing would replace this
        // text.
        QVERIFY(WriteAll(SettingsPath(), "[Planner]\r\nPlannerCutPlan=" + stored + "\r\n"));
        window_->form = window_->Open();
        QVERIFY(window_->form->findChild<QRadioButton*>(checked)->isChecked());
        QCOMPARE(ReportLines().at(3), headerLine);
        // A stored plan must grey the fields just as a clicked one does, not merely check its
        // button.
        QCOMPARE(Find<QLineEdit>("PlannerCuts")->isEnabled(), checked == "PlannerByCuts");
        QCOMPARE(Find<QLineEdit>("LongitudinalFeed")->isEnabled(), checked == "PlannerBySteps");
    }
};

QTEST_MAIN(CutPlanWindowTest)
#include "cut_plan_window_test.moc"
