// The Outline page through the window, offscreen: points typed into its table from the keyboard
// make the report's outline, a form's outline copied into it cuts the form's table, the points
// and the XS column's choice are kept for the next start.
#include "outline_points_table.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using globturn::OutlinePointsTable;
using globturn::ReadAll;

class OutlineWindowTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    OutlinePointsTable* Points() const { return Find<OutlinePointsTable>("Outline"); }

    // The report's rows of cuts, the header and the legend left out.
    QStringList TableRows() const {
        const QStringList lines = ReportLines();
        const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral(" +N .*")));
        return header < 0 ? QStringList() : lines.mid(header + 1);
    }

    // Types `text` into the cell as a user does: the cell chosen, its editor opened by a key.
    void TypeInto(int row, int column, const QString& text) {
        OutlinePointsTable* table = Points();
        table->setFocus();
        table->setCurrentCell(row, column);
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != nullptr && editor != table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the cell from the event loop.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() { OpenInNewFolder(); }

    void cleanup() { window_.reset(); }

    void pointsTyped_makeTheOutlineInTheReport() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        Find<QRadioButton>("FormOutline")->setChecked(true);
        QCOMPARE(Points()->rowCount(), 2);
        QCOMPARE(ReportLines().value(3), QStringLiteral("Outline = 0 10; 20 20"));

        // A third point from the keyboard: Insert after the last, then its three cells.
        Points()->setFocus();
        Points()->setCurrentCell(1, 0);
        QTest::keyClick(Points(), Qt::Key_Insert);
        QCOMPARE(Points()->rowCount(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        TypeInto(1, 1, QStringLiteral("16"));
        TypeInto(1, 2, QStringLiteral("-20"));
        TypeInto(2, 0, QStringLiteral("30"));
        TypeInto(2, 1, QStringLiteral("16"));
        QCOMPARE(ReportLines().value(3), QStringLiteral("Outline = 0 10; 20 16 -20; 30 16"));
        QVERIFY(TableRows().size() > 10);
        QVERIFY(window_->dialogs.messages.empty());

        // Ctrl+Delete takes the current point out.
        Points()->setCurrentCell(1, 0);
        QTest::keyClick(Points(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ReportLines().value(3), QStringLiteral("Outline = 0 10; 30 16"));
    }

    void aPointThatCannotBeRead_saysWhichInTheReport() {
        Find<QRadioButton>("FormOutline")->setChecked(true);
        Points()->SetText(QStringLiteral("0 10; 20 x"));
        QCOMPARE(ReportLines().size(), 1);
        QVERIFY2(ReportLines().value(0).startsWith(QStringLiteral("No table: ")),
                 qPrintable(ReportLines().value(0)));
        QVERIFY2(ReportLines().value(0).contains(QStringLiteral("point 2")),
                 qPrintable(ReportLines().value(0)));
        QVERIFY(window_->dialogs.messages.empty());
    }

    void copyingAForm_cutsTheFormsTable_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("points");
        QTest::newRow("taper") << "FormTaper"
                               << "Taper"
                               << "0 10; 20 20";
        QTest::newRow("cove") << "FormCove"
                              << "Cove"
                              << "";
        QTest::newRow("ball") << "FormBall"
                              << "Ball"
                              << "0 0 10; 10 20";
    }

    void copyingAForm_cutsTheFormsTable() {
        QFETCH(QString, form);
        QFETCH(QString, menuItem);
        QFETCH(QString, points);
        // The columns alike for both: XS, left to the job, shows for the outline alone.
        Find<QCheckBox>("XS")->setChecked(false);
        Find<QRadioButton>(qPrintable(form))->setChecked(true);
        const QStringList formRows = TableRows();
        QVERIFY(!formRows.isEmpty());

        QAction* copy = nullptr;
        for (QAction* action : Find<QToolButton>("CopyFormOutline")->menu()->actions()) {
            copy = action->text() == menuItem ? action : copy;
        }
        QVERIFY(copy != nullptr);
        copy->trigger();
        QVERIFY(Find<QRadioButton>("FormOutline")->isChecked());
        if (!points.isEmpty()) {
            QCOMPARE(QString::fromStdString(Points()->Text()), points);
        }
        // The ball's outline ends at its equator: the typed one closes there with one cut more.
        const QStringList typedRows = TableRows();
        QVERIFY(typedRows.size() - formRows.size() <= 1);
        QCOMPARE(typedRows.mid(0, formRows.size()), formRows);
    }

    // Left to the job, the XS column shows for a drawn form and not for the ball; once chosen it
    // is the user's, and kept in [Planner].
    void xsColumn_leftToTheJobUntilChosen_andKept() {
        auto* xs = Find<QCheckBox>("XS");
        QCOMPARE(xs->checkState(), Qt::PartiallyChecked);
        QVERIFY(!ReportLines().join(QLatin1Char('\n')).contains(QStringLiteral("XS")));
        Find<QRadioButton>("FormTaper")->setChecked(true);
        QVERIFY(ReportLines().join(QLatin1Char('\n')).contains(QStringLiteral("XS = ")));
        xs->setCheckState(Qt::Unchecked);
        QVERIFY(!ReportLines().join(QLatin1Char('\n')).contains(QStringLiteral("XS = ")));

        window_->form.reset();
        QVERIFY(ReadAll(SettingsPath()).contains("\r\nXS=0\r\n"));
        window_->form = window_->Open();
        QCOMPARE(Find<QCheckBox>("XS")->checkState(), Qt::Unchecked);
        QVERIFY(!ReportLines().join(QLatin1Char('\n')).contains(QStringLiteral("XS = ")));
    }

    void outline_isKeptForTheNextStart() {
        Find<QRadioButton>("FormOutline")->setChecked(true);
        Points()->SetText(QStringLiteral("0 8; 12 18 -15; 25 18"));
        Find<QCheckBox>("PartOff")->setChecked(true);
        const QStringList report = ReportLines();
        window_->form.reset();
        const QByteArray settings = ReadAll(SettingsPath());
        QVERIFY2(settings.contains("\r\nOutline=0 8; 12 18 -15; 25 18\r\n"), settings.constData());

        window_->form = window_->Open();
        QVERIFY(Find<QRadioButton>("FormOutline")->isChecked());
        QCOMPARE(QString::fromStdString(Points()->Text()), QStringLiteral("0 8; 12 18 -15; 25 18"));
        QVERIFY(Find<QCheckBox>("PartOff")->isChecked());
        QCOMPARE(ReportLines(), report);
    }
};

QTEST_MAIN(OutlineWindowTest)
#include "outline_window_test.moc"
