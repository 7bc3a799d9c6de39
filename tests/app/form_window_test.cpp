// The Form group in the window, offscreen: each form's own inputs in place of the others', the
// fields it does not read greyed, its lines in the report, the line that says why no form is made
// without a box, and what Data.ini keeps of it.
#include "window_fixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using globturn::ReadAll;

// Chooses each form by its radio button and checks what follows from the choice: the page of
// inputs on show, the fields that are greyed and the lines of the report. The worked examples then
// pin single rows of the table to numbers that can be worked out by hand from the typed sizes. The
// remaining tests cover a size that makes no form and the one key the settings keep. As each test
// begins with a newly opened window, the sizes not typed are the start values that the first test
// lists.
class FormWindowTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    // Names the stack's current page, which it has even while the stack is hidden: for the plain
    // ball this gives BallInputs though nothing is shown.
    QString ShownInputs() {
        return Find<QStackedWidget>("FormInputs")->currentWidget()->objectName();
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() { OpenInNewFolder(); }

    void cleanup() { window_.reset(); }

    void firstRun_theBallWithNoInputsOfItsOwn() {
        auto* group = Find<QGroupBox>("Form");
        QCOMPARE(group->title().trimmed(), QStringLiteral("Form"));
        QVERIFY(Find<QWidget>("PlannerPanel")->isAncestorOf(group));
        QCOMPARE(Find<QRadioButton>("FormBall")->text(), QStringLiteral("Ball"));
        QCOMPARE(Find<QRadioButton>("FormShaft")->text(), QStringLiteral("Ball On A Shaft"));
        QCOMPARE(Find<QRadioButton>("FormEdge")->text(), QStringLiteral("Edge Radius"));
        QVERIFY(Find<QRadioButton>("FormBall")->isChecked());
        QCOMPARE(ShownInputs(), QStringLiteral("BallInputs"));
        // isHidden() tells whether the stack itself was hidden. isVisible() would be false here in
        // any case, since the window is not shown in this test.
        QVERIFY(Find<QStackedWidget>("FormInputs")->isHidden()); // no room for inputs it lacks
        QCOMPARE(Find<QLineEdit>("BallCentre")->text(), QStringLiteral("15"));
        QCOMPARE(Find<QLineEdit>("ShaftDiameter")->text(), QStringLiteral("10"));
        QCOMPARE(Find<QLineEdit>("EdgeRadius")->text(), QStringLiteral("3"));
        QVERIFY(Find<QLineEdit>("BallDiameter")->isEnabled());
        QVERIFY(Find<QGroupBox>("SecondHalfGroup")->isEnabled());
        // The first run's report, as it always was.
        QCOMPARE(ReportLines().size(), 224);
        QCOMPARE(ReportLines().at(2), QStringLiteral("Ball diameter = 20"));
        QCOMPARE(ReportLines().at(3), QStringLiteral("Longitudinal Increment = 0.05"));
    }

    void choosingAForm_showsItsInputsAndRebuilds_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<bool>("ball");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("shaft") << "FormShaft"
                               << "ShaftInputs" << true
                               << QStringList{"Bar diameter = 20", "Ball diameter = 20",
                                              "Form = Ball On A Shaft", "Ball Centre = 15",
                                              "Shaft Diameter = 10"};
        QTest::newRow("edge") << "FormEdge"
                              << "EdgeInputs" << false
                              << QStringList{"Bar diameter = 20", "Form = Edge Radius",
                                             "Edge Radius = 3", "Longitudinal Increment = 0.05",
                                             "Longitudinal Origin = 0"};
        QTest::newRow("taper") << "FormTaper"
                               << "TaperInputs" << false
                               << QStringList{"Bar diameter = 20", "Form = Taper",
                                              "End Diameter = 10", "Far Diameter = 20",
                                              "Taper Length = 20"};
        QTest::newRow("cove") << "FormCove"
                              << "CoveInputs" << false
                              << QStringList{"Bar diameter = 20", "Form = Cove", "Cove Radius = 5",
                                             "Cove Centre = 15", "Cove Bottom = 14"};
        QTest::newRow("outline") << "FormOutline"
                                 << "OutlineInputs" << false
                                 << QStringList{"Bar diameter = 20", "Form = Outline",
                                                "Outline = 0 10; 20 20",
                                                "Longitudinal Increment = 0.05",
                                                "Longitudinal Origin = 0"};
    }

    void choosingAForm_showsItsInputsAndRebuilds() {
        QFETCH(QString, button);
        QFETCH(QString, inputs);
        QFETCH(bool, ball);
        QFETCH(QStringList, header);
        // Checking the button in code toggles it as a click would, so the page, the greying and
        // the report must all have followed by the next line.
        Find<QRadioButton>(qPrintable(button))->setChecked(true);
        QCOMPARE(ShownInputs(), inputs);
        QVERIFY(!Find<QStackedWidget>("FormInputs")->isHidden());
        QVERIFY(Find<QWidget>(qPrintable(inputs))->isEnabled());
        // The edge reads neither the ball's diameter nor the second half; the drawn forms read
        // the parting tool and may be parted off.
        QCOMPARE(Find<QLineEdit>("BallDiameter")->isEnabled(), ball);
        QCOMPARE(Find<QGroupBox>("SecondHalfGroup")->isEnabled(), ball);
        // Three cases come out of this: the shaft gives ball true and drawn false, the edge gives
        // neither, and the taper, cove and outline give drawn. The tool group is therefore off
        // only for the edge, and PartOff is on only for the last three.
        const bool drawn = button != QStringLiteral("FormEdge") && !ball;
        QCOMPARE(Find<QGroupBox>("ValleyToolGroup")->isEnabled(), ball || drawn);
        QCOMPARE(Find<QCheckBox>("PartOff")->isEnabled(), drawn);
        // Five lines from index 1, compared as a whole, so a line missing, added or out of order
        // among them fails.
        QCOMPARE(ReportLines().mid(1, 5), header);
        QVERIFY(window_->dialogs.messages.empty());

        // The way back is tried from every form, so a field greyed by one of them cannot stay off
        // for the ball.
        Find<QRadioButton>("FormBall")->setChecked(true);
        QCOMPARE(ShownInputs(), QStringLiteral("BallInputs"));
        QVERIFY(Find<QLineEdit>("BallDiameter")->isEnabled());
        QCOMPARE(ReportLines().at(3), QStringLiteral("Longitudinal Increment = 0.05"));
    }

    // The forms' worked examples, typed into the window: the rows the report area shows.
    void workedExamples_holdInTheWindow_data() {
        // Each expected line has five numbers: the row's number, XF, YF, WD and LH. YF is half the
        // bar's diameter less WD; for the edge's first line that is (20 - 15.100) / 2 = 2.450.
        // Rows are numbered from 0, so 31 rows end at 30.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("texts"); // field, text, field, text...
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("edge") << "FormEdge" << QStringList{"EdgeRadius", "3"} << 31
                              << QStringList{"  1    0.051    2.450   15.100    0.050",
                                             " 30    3.000    0.000   20.000    0.038"};
        // The ball of radius 10 about 15 has the shaft's diameter 10 at 15 - 8.660 = 6.340, where
        // row 0 stands. Past the centre XF includes the tool's width of 3: row 76 reads 18.000 for
        // 15, and row 160 reads 27.165 for 24.165, where the ball is down to the neck's diameter
        // 8.
        QTest::newRow("shaft") << "FormShaft"
                               << QStringList{"BarDiameter",   "25", "BallCentre",   "15",
                                              "ShaftDiameter", "10", "NeckDiameter", "8",
                                              "ToolWidth",     "3"}
                               << 161
                               << QStringList{"  0    6.340    7.500   10.000    0.000",
                                              "  1    6.398    7.401   10.199    0.050",
                                              " 75   15.000    2.500   20.000    0.041",
                                              " 76   18.000    2.500   20.000    0.000",
                                              "160   27.165    8.500    8.000    0.049"};
        // Typed sizes are not needed: the start values rise from 10 to 20 over a length of 20, so
        // at 0.206 the diameter is 10 + 0.206 / 2 = 10.103.
        QTest::newRow("taper") << "FormTaper" << QStringList{} << 99
                               << QStringList{"  0    0.000    5.000   10.000    0.000",
                                              "  1    0.206    4.948   10.103    0.050",
                                              " 97   19.997    0.001   19.999    0.050",
                                              " 98   20.000    0.000   20.000    0.001"};
        // XF again includes the tool's width, here 1, so row 0 cuts the cove's edge at 10.472. The
        // last row covers 14.500 to 15.500 at diameter 14.050, and since the bottom is 14 this
        // leaves (14.050 - 14) / 2 = 0.025 at the centre, as the message says.
        QTest::newRow("cove") << "FormCove" << QStringList{"ToolWidth", "1"} << 42
                              << QStringList{"  0   11.472    0.121   19.759    0.050",
                                             " 41   15.500    2.975   14.050    0.035",
                                             "Valley 1: the parting tool cannot reach further; "
                                             "it leaves 0.025 at 15.000."};
    }

    void workedExamples_holdInTheWindow() {
        QFETCH(QString, button);
        QFETCH(QStringList, texts);
        QFETCH(int, rows);
        QFETCH(QStringList, lines);
        Find<QRadioButton>(qPrintable(button))->setChecked(true);
        Find<QRadioButton>("PlannerByLeftover")->setChecked(true);
        // The columns taken out here, with LH put in below, bring each row to the five numbers of
        // the expected lines; a different set of ticks would make every comparison fail.
        for (const char* column : {"DX", "DY", "XT", "YT", "XS"}) {
            Find<QCheckBox>(column)->setChecked(false);
        }
        Find<QCheckBox>("LH")->setChecked(true);
        // Steps over the list in pairs, field name then text. The report is rebuilt along the way
        // with some sizes still old, so it is read only after the last pair.
        for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
            Find<QLineEdit>(qPrintable(texts[i]))->setText(texts[i + 1]);
        }
        const QStringList report = ReportLines();
        qsizetype shown = 0;
        for (const QString& line : report) {
            // A row of the table is told by the number it begins with, followed by a space; header
            // lines and messages begin with a word and are not counted.
            shown += QRegularExpression(QStringLiteral("^ *\\d+ ")).match(line).hasMatch() ? 1 : 0;
        }
        QCOMPARE(shown, rows);
        for (const QString& line : lines) {
            // The whole line must match, blanks included, but its place in the report is left
            // open.
            QVERIFY2(report.contains(line), qPrintable(line));
        }
        QVERIFY(window_->dialogs.messages.empty());
    }

    // Typed towards a form that cannot be made, the report says which input and why at every
    // keystroke, and no box interrupts the typing.
    void inputsThatMakeNoForm_sayWhyInTheReportArea() {
        Find<QRadioButton>("FormEdge")->setChecked(true);
        auto* edge = Find<QLineEdit>("EdgeRadius");
        // Emptied first, so the keys build 1 and then 12 rather than adding to the start value 3.
        edge->clear();
        QTest::keyClicks(edge, QStringLiteral("12"));
        // The bar's diameter is 20, so its radius is 10 and 12 is too much. The message is then
        // the entire report, with no header left above it.
        QCOMPARE(
            ReportLines(),
            QStringList{"No table: the Edge Radius must be no more than the bar's radius, 10."});
        QVERIFY(window_->dialogs.messages.empty());
        // Taking off the 2 leaves 1, within the limit, and the table must come back without any
        // other action.
        QTest::keyClick(edge, Qt::Key_Backspace);
        QCOMPARE(ReportLines().at(2), QStringLiteral("Form = Edge Radius"));
        QCOMPARE(ReportLines().at(3), QStringLiteral("Edge Radius = 1"));
        QVERIFY(window_->dialogs.messages.empty());
    }

    // The form is kept under [Planner]; its numbers, like the work's sizes, start afresh.
    void settings_keepTheFormButNotItsNumbers() {
        Find<QRadioButton>("FormShaft")->setChecked(true);
        Find<QLineEdit>("BallCentre")->setText(QStringLiteral("12"));
        window_->form.reset();
        const QByteArray text = ReadAll(SettingsPath());
        // Only the form is written: the plan is still at its default, so no other key may stand in
        // the section.
        QVERIFY2(text.endsWith("\r\n\r\n[Planner]\r\nForm=shaft\r\n"), text.constData());
        QVERIFY(!text.contains("BallCentre"));

        window_->form = window_->Open();
        QVERIFY(Find<QRadioButton>("FormShaft")->isChecked());
        QCOMPARE(ShownInputs(), QStringLiteral("ShaftInputs"));
        // The 12 typed before is not kept, while the page and the report below follow the stored
        // form at once.
        QCOMPARE(Find<QLineEdit>("BallCentre")->text(), QStringLiteral("15"));
        QCOMPARE(ReportLines().at(3), QStringLiteral("Form = Ball On A Shaft"));
    }
};

QTEST_MAIN(FormWindowTest)
#include "form_window_test.moc"
