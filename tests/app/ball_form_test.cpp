// The main window, offscreen: its first state, the rebuild on every input, the error boxes, the
// tab order, resizing and the menus.
#include "window_fixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using globturn::MessageIcon;

class BallFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<globturn::WindowFixture> window_;

    Ui::TBallForm& ui() { return window_->form->Form(); }
    QStringList ReportLines() { return ui().RichEdit1->toPlainText().split(QLatin1Char('\n')); }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() {
        window_ = std::make_unique<globturn::WindowFixture>();
        QVERIFY(window_->folder.isValid());
        window_->form = window_->Open();
    }

    void cleanup() { window_.reset(); }

    void firstStart_showsTheFirstRunJob() {
        QCOMPARE(ui().BarDiameter->text(), QStringLiteral("20"));
        QCOMPARE(ui().BallDiameter->text(), QStringLiteral("20"));
        QCOMPARE(ui().LongitudinalFeed->text(), QStringLiteral("0.05"));
        QCOMPARE(ui().LongOrigin->text(), QStringLiteral("0"));
        QCOMPARE(ui().CrossOrigin->text(), QStringLiteral("0"));
        QCOMPARE(ui().LongDivPerTurn->text(), QStringLiteral("100"));
        QCOMPARE(ui().LongDistPerDiv->text(), QStringLiteral("0.025"));
        QCOMPARE(ui().CrossDivPerTurn->text(), QStringLiteral("100"));
        QCOMPARE(ui().CrossDistPerDiv->text(), QStringLiteral("0.025"));
        for (QCheckBox* box : {ui().LongPositiveFeed, ui().CrossPositiveFeed, ui().XF, ui().DX,
                               ui().YF, ui().DY, ui().WD, ui().XT, ui().YT}) {
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        }
        const QStringList lines = ReportLines();
        QCOMPARE(lines.size(), 224);
        QCOMPARE(lines.first(), QStringLiteral("Incremental Sphere Turning Data"));
        QCOMPARE(lines.at(24), QStringLiteral("  0    0.000    0.000   10.000    0.000    0.000"
                                              "        0      0.0        4      0.0"));
        QCOMPARE(ui().RichEdit1->textCursor().position(), 0);
        QVERIFY(window_->dialogs.messages.empty());

        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        QCOMPARE(QApplication::focusWidget(), ui().RichEdit1);
        QCOMPARE(window_->form->windowTitle(), QStringLiteral("Incremental Ball Cutting Program"));
        QVERIFY(!(window_->form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void typing_rebuildsOncePerKeystroke() {
        QStringList barLines;
        connect(ui().RichEdit1, &QPlainTextEdit::textChanged, this,
                [&] { barLines << ReportLines().value(1); });
        ui().BarDiameter->selectAll();
        QTest::keyClicks(ui().BarDiameter, QStringLiteral("25"));
        QCOMPARE(barLines, QStringList({QStringLiteral("Bar diameter = 2"),
                                        QStringLiteral("Bar diameter = 25")}));

        ui().BarDiameter->clear();
        QCOMPARE(ReportLines().value(1), QStringLiteral("Bar diameter = 0"));
    }

    void emptyIncrement_emptiesTheReportQuietly() {
        ui().LongitudinalFeed->clear();
        QCOMPARE(ui().RichEdit1->toPlainText(), QString());
        QVERIFY(window_->dialogs.messages.empty());
    }

    void faultWhileTyping_showsABoxPerRebuild_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("longitudinal distance") << "LongDistPerDiv"
                                               << "Invalid floating point operation.";
        QTest::newRow("cross distance") << "CrossDistPerDiv"
                                        << "Floating point division by zero.";
    }

    void faultWhileTyping_showsABoxPerRebuild() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        auto* edit = window_->form->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        QList<int> linesAfterEachBox;
        connect(ui().RichEdit1, &QPlainTextEdit::textChanged, this,
                [&] { linesAfterEachBox << static_cast<int>(ReportLines().size()); });
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("0.02"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList({message, message, message}));
        for (const auto& box : window_->dialogs.messages) {
            QCOMPARE(box.caption, QStringLiteral("Globturn"));
            QCOMPARE(box.icon, MessageIcon::Error);
            QVERIFY(box.owned);
        }
        QCOMPARE(linesAfterEachBox, QList<int>({24, 24, 24, 224}));
    }

    void negativeIncrement_showsTheSquareRootBoxOfNoWindow() {
        ui().LongitudinalFeed->setText(QStringLiteral("-0.05"));
        QCOMPARE(window_->dialogs.messages.size(), std::size_t{1});
        const auto& box = window_->dialogs.messages.front();
        QCOMPARE(box.text, QStringLiteral("sqrt: DOMAIN error"));
        QCOMPARE(box.caption, QStringLiteral("Globturn"));
        QVERIFY(!box.owned);
        QCOMPARE(ReportLines().size(), 25);
    }

    void everyCheckBox_rebuilds_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("XF") << "XF" << 12 << "DX = increment in x from last cut";
        QTest::newRow("YT") << "YT" << 21
                            << "  N       XF       DX       YF       DY       WD       XT       XD";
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
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QVERIFY(!check->isChecked());
        QCOMPARE(ReportLines().value(line), text);
    }

    void tabOrder_followsTheLayout() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        const QStringList expected{"RichEdit1",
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
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("YT"));
    }

    void tabIntoAField_selectsItsText() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        QTest::keyClick(ui().RichEdit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui().CrossDistPerDiv);
        QCOMPARE(ui().CrossDistPerDiv->selectedText(), QStringLiteral("0.025"));
    }

    void resize_growsOnlyTheReportArea() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        QMap<QString, QRect> before;
        for (QWidget* child : window_->form->findChildren<QWidget*>()) {
            if (!child->objectName().isEmpty()) {
                before.insert(child->objectName(), child->geometry());
            }
        }
        const QRect area = ui().RichEdit1->geometry();
        QCOMPARE(area.topLeft(), QPoint(8, 288));
        QCOMPARE(ui().centralwidget->width() - area.right() - 1, 13);
        window_->form->resize(window_->form->width() + 100, window_->form->height() + 60);
        QTRY_COMPARE(ui().RichEdit1->geometry(), area.adjusted(0, 0, 100, 60));
        for (QWidget* child : window_->form->findChildren<QWidget*>()) {
            const QString name = child->objectName();
            if (before.contains(name) && !child->isAncestorOf(ui().RichEdit1) &&
                !ui().RichEdit1->isAncestorOf(child) && child != ui().RichEdit1 &&
                name != QLatin1String("MainMenu1") &&
                name.startsWith(QLatin1String("qt_")) == false) {
                QCOMPARE(child->geometry(), before.value(name));
            }
        }
    }

    void layout_placesTheControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(280, 0, 431, 153);
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(8, 0, 265, 153);
        QTest::newRow("GroupBox3") << "GroupBox3" << QRect(8, 160, 705, 121);
        QTest::newRow("Bevel2") << "Bevel2" << QRect(214, 16, 2, 121);
        QTest::newRow("BarDiameter") << "BarDiameter" << QRect(136, 16, 121, 24);
        QTest::newRow("CrossDistPerDiv") << "CrossDistPerDiv" << QRect(364, 112, 57, 24);
        QTest::newRow("YT") << "YT" << QRect(272, 72, 369, 17);
        QTest::newRow("Label10") << "Label10" << QRect(8, 64, 110, 32);
    }

    void layout_placesTheControls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto* widget = window_->form->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void menus_holdTheirItems() {
        QStringList file;
        for (QAction* item : ui().File1->actions()) {
            file << item->objectName() + QLatin1Char(':') + item->text();
            QCOMPARE(item->icon().isNull(), item->isSeparator());
        }
        QCOMPARE(file, QStringList({"Save1:&Save", "SaveAs1:Save &As...", "N2:", "Print1:&Print",
                                    "N1:", "Exit1:E&xit"}));
        QCOMPARE(ui().File1->title(), QStringLiteral("&File"));
        QCOMPARE(ui().Help1->title(), QStringLiteral("&Help"));
        QCOMPARE(ui().Help1->actions().size(), 1);
        QCOMPARE(ui().Help2->text(), QStringLiteral("&Help"));
        QVERIFY(!ui().Help2->icon().isNull());
    }

    void contextMenu_hasNoHelpItem() {
        QStringList items;
        for (QAction* item : ui().PopupMenu1->actions()) {
            items << item->objectName() + QLatin1Char(':') + item->text();
        }
        QCOMPARE(items, QStringList({"Save2:Save", "SaveAs2:Save As...", "N3:", "Print2:Print",
                                     "N4:", "Exit2:Exit"}));
        QCOMPARE(ui().RichEdit1->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void rightClickInTheReport_opensTheContextMenu() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        QWidget* viewport = ui().RichEdit1->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &click);
        QTRY_VERIFY(ui().PopupMenu1->isVisible());
        ui().PopupMenu1->close();
    }

    void checkBoxCaptions_showOneAmpersand() {
        QCOMPARE(ui().XT->text(),
                 QStringLiteral("XT && XD = Turns && Divisions from Longitudinal Origin."));
        QCOMPARE(ui().GroupBox3->title(), QStringLiteral(" Show The Following Data "));
    }

    void reportArea_isMonospacedAndDoesNotWrap() {
        const QFontInfo info(ui().RichEdit1->font());
        QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), 13);
        QCOMPARE(ui().RichEdit1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(ui().RichEdit1->tabChangesFocus());
        QVERIFY(!ui().RichEdit1->isReadOnly());
    }
};

QTEST_MAIN(BallFormTest)
#include "ball_form_test.moc"
