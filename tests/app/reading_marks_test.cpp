// Lengths typed as fractions in the window, offscreen: read as their values from the keyboard and
// from Data.ini, the header writing them as typed; and the mark on a field whose text reads
// otherwise than it looks, taken off again once it is mended.
#include "window_fixture.h"

#include <QRadioButton>
#include <QtTest>

#include <memory>

using globturn::WriteAll;

// QObject must come first among the bases, as moc requires. Each test opens a window of its own,
// types into fields found by their object names, and judges the outcome by the report's lines, the
// field's tooltip and its background.
class ReadingMarksTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    // Asks for the active colours by name, so the answer depends neither on whether the offscreen
    // window has the focus nor on whether the field is enabled.
    static QColor Background(const QLineEdit& field) {
        return field.palette().color(QPalette::Active, QPalette::Base);
    }

    // Sends the text key by key, so it passes through the field as typing does, and the final
    // comparison shows that no key was refused. A failure there returns from this helper only; the
    // calling test goes on.
    void Retype(const char* name, const QString& text) {
        auto* field = Find<QLineEdit>(name);
        field->clear();
        QTest::keyClicks(field, text);
        QCOMPARE(field->text(), text);
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    // Runs after every test and data row, also when a check has ended the test early, so no window
    // is carried over to the next.
    void cleanup() { window_.reset(); }

    void fractions_readAsTheirValues_theHeaderAsTyped() {
        window_ = std::make_unique<globturn::WindowFixture>();
        // The settings must be on disk before the window opens, which is why this test builds the
        // fixture itself and calls Open() afterwards.
        QVERIFY(WriteAll(SettingsPath(), "[LatheData]\r\nCrossDistPerDiv=1/40\r\n"
                                         "[Planner]\r\nCornerRadius=1/64\r\n"));
        window_->form = window_->Open();
        QVERIFY(ReportLines().contains(QStringLiteral("Cross Feed Distance per Division = 1/40")));
        QVERIFY(ReportLines().contains(QStringLiteral("Corner Radius = 1/64")));

        Retype("BarDiameter", QStringLiteral("20 1/4"));
        const QStringList typed = ReportLines();
        QCOMPARE(typed.at(1), QStringLiteral("Bar diameter = 20 1/4"));
        QVERIFY(Find<QLineEdit>("BarDiameter")->toolTip().isEmpty());
        Retype("BarDiameter", QStringLiteral("20.25"));
        QStringList decimal = ReportLines();
        QCOMPARE(decimal.at(1), QStringLiteral("Bar diameter = 20.25"));
        // The line with the diameter is the only one allowed to differ. With it made equal,
        // comparing the whole reports shows that 20 1/4 and 20.25 plan the same cuts.
        decimal[1] = typed.at(1);
        QCOMPARE(decimal, typed);
        QVERIFY(window_->dialogs.messages.empty());
    }

    // `mark` is the complete tooltip expected. In "1 1/0" the division by zero makes no fraction,
    // so just the digits 1, 1 and 0 count and give 110; in the same way "1,5" gives 15. LongOrigin
    // reads 1/2 as 12, and its tooltip must not offer fractions.
    void aTextReadOtherwise_isMarkedUntilMended_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mark"); // empty: none
        const QString fractionHint = QStringLiteral("\nA length may be a fraction: 5/4 or 1 1/4.");
        QTest::newRow("divisionByZero")
            << "BarDiameter"
            << "1 1/0"
            << "Reads as 110: the characters between its digits are left out." + fractionHint;
        QTest::newRow("hyphenatedMixedNumber") << "CornerRadius"
                                               << "1-1/4"
                                               << "Gives no number: reads as 0." + fractionHint;
        QTest::newRow("originCountsDivisions")
            << "LongOrigin"
            << "1/2"
            << "Reads as 12: the characters between its digits are left out.";
        QTest::newRow("commaWhereTheSeparatorIsAFullStop")
            << "ToolWidth"
            << "1,5"
            << "Reads as 15: the characters between its digits are left out.";
        QTest::newRow("fraction") << "CornerRadius"
                                  << "1/64" << QString();
        // Text after a complete number is no reason for a mark, unlike characters between digits.
        QTest::newRow("unitAfterANumber") << "BarDiameter"
                                          << "25 mm" << QString();
        QTest::newRow("empty") << "NeckDiameter" << QString() << QString();
    }

    void aTextReadOtherwise_isMarkedUntilMended() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, mark);
        OpenInNewFolder();
        auto* edit = Find<QLineEdit>(qPrintable(field));
        // The field's own look is taken before anything is typed, so the test holds for any style
        // and for fields that have a tooltip of their own.
        const QString ownToolTip = edit->toolTip();
        const QColor ownBackground = Background(*edit);
        const QString startText = edit->text();

        Retype(qPrintable(field), text);
        QCOMPARE(edit->toolTip(), mark.isEmpty() ? ownToolTip : mark);
        // Checked both ways: a marked field must change its background and an unmarked one must
        // not.
        QCOMPARE(Background(*edit) != ownBackground, !mark.isEmpty());

        // Putting back the starting text must bring back the field's own tooltip too, not merely
        // clear the mark.
        Retype(qPrintable(field), startText);
        QCOMPARE(edit->toolTip(), ownToolTip);
        QCOMPARE(Background(*edit), ownBackground);
        QVERIFY(window_->dialogs.messages.empty());
    }

    // A greyed field is not read: unmarked, it says why it is greyed, and is marked again once
    // its plan is chosen.
    void aGreyedField_isNotMarked() {
        OpenInNewFolder();
        Find<QAction>("ShowPlannerPanel")->setChecked(false);
        auto* increment = Find<QLineEdit>("LongitudinalFeed");
        const QColor ownBackground = Background(*increment);
        Retype("LongitudinalFeed", QStringLiteral("1 1/0"));
        QVERIFY(increment->toolTip().startsWith(QStringLiteral("Reads as 110")));

        // The text "1 1/0" stays in the field from here on. Only the plan changes, so the mark
        // must go and return without any typing.
        Find<QRadioButton>("PlannerByLeftover")->setChecked(true);
        QVERIFY(!increment->isEnabled());
        QCOMPARE(increment->toolTip(),
                 QStringLiteral("Planned by the largest leftover: View > Planner Panel"));
        // Compares the active colour, so it is the mark that must be gone; the grey of a disabled
        // field plays no part.
        QCOMPARE(Background(*increment), ownBackground);

        Find<QRadioButton>("PlannerBySteps")->setChecked(true);
        QVERIFY(increment->toolTip().startsWith(QStringLiteral("Reads as 110")));
        QVERIFY(Background(*increment) != ownBackground);
    }
};

// Supplies main() with an application object. The class is declared in a source file, so its moc
// output has to be included below it.
QTEST_MAIN(ReadingMarksTest)
#include "reading_marks_test.moc"
