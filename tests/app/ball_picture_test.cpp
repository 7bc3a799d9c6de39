// The live profile picture in the window, offscreen: what it draws where, the highlight following
// the report's caret, a click finding the cut's line, File > Export Picture and the printed page.
#include "window_fixture.h"

#include "cut_report.h"
#include "picture_style.h"
#include "picture_view.h"
#include "profile_picture.h"

#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <memory>

#include <sys/stat.h>

using globturn::PicturePoint;
using globturn::PictureRole;
using globturn::Rgb;
using globturn::ShapeKind;

namespace {

// Checks the profile picture by its pixels and by what the form reports about it. SetJob() types a
// job, the form renews its schedule and picture, Where() maps a point of the job to a pixel, and
// ExpectColour() compares that pixel with the colour the style gives. In the other direction,
// caret moves and mouse clicks are checked through the selected row and the caret's line. Exports
// and prints are sent to files by prepared dialog answers and read back as an image, as XML or
// through the poppler tools. init() has to show and size the window first, since the mapping
// depends on the view's size.
Rgb FillOf(PictureRole role) {
    return *globturn::StyleOf(role, ShapeKind::Area).Fill;
}

// Adds up the differences of the three channels, from 0 for equal colours to 765 for black against
// white. For example, (250, 10, 0) and (245, 12, 0) are 7 apart, within the 12 that the checks
// below allow.
int Distance(QColor colour, Rgb rgb) {
    return std::abs(colour.red() - rgb.R) + std::abs(colour.green() - rgb.G) +
           std::abs(colour.blue() - rgb.B);
}

// The selected band's colour: its tint over the removed material.
Rgb SelectedBand() {
    // The highlight is half transparent paint, so the expected pixel is a mix: opacity times the
    // tint plus the rest of the colour beneath. With an opacity of 0.25, a channel of 200 over 100
    // gives 50 + 75 = 125. A change of either style moves the expected value along.
    const auto style = globturn::StyleOf(PictureRole::Selection, ShapeKind::Area);
    const Rgb under = FillOf(PictureRole::Removed);
    const auto mix = [&](std::uint8_t over, std::uint8_t below) {
        return static_cast<std::uint8_t>(
            std::lround(style.FillOpacity * over + (1 - style.FillOpacity) * below));
    };
    // Both roles must have a fill for areas, as the values are taken without a check.
    return {mix(style.Fill->R, under.R), mix(style.Fill->G, under.G), mix(style.Fill->B, under.B)};
}

QString ColourText(QColor colour) {
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

// QObject stands first among the bases because moc requires it. The window, the report and the
// folder come from WindowTest, inherited privately, and init() opens them afresh for each test
// row.
class BallPictureTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    QWidget* View() { return Find<QWidget>("ProfilePicture"); }
    const globturn::CutSchedule& Schedule() { return window_->form->Schedule(); }

    // Setting the texts is enough: the tests read the schedule straight afterwards. An empty
    // increment leaves the report empty, which emptyReport_showsTheBarAndTheBallOnly() uses.
    void SetJob(const QString& bar, const QString& ball, const QString& increment) {
        Find<QLineEdit>("BarDiameter")->setText(bar);
        Find<QLineEdit>("BallDiameter")->setText(ball);
        Find<QLineEdit>("LongitudinalFeed")->setText(increment);
    }

    // The picture as the window shows it, and where a point of the job falls in it.
    QImage Shown() { return View()->grab().toImage(); }
    QPoint Where(PicturePoint model) {
        // Repeats the view's own fit over the widget's full area. If the view came to draw into a
        // smaller rectangle, this has to follow, or the colours and clicks would be taken at the
        // wrong places.
        const globturn::PictureView view = globturn::FitPicture(
            window_->form->Picture(), {0, 0, double(View()->width()), double(View()->height())});
        const PicturePoint at = view.ToDevice(model);
        // Rounds down to the pixel that contains the point: 12.9 lies in pixel 12, while rounding
        // to the nearest would give its neighbour.
        return {static_cast<int>(std::floor(at.X)), static_cast<int>(std::floor(at.Y))};
    }
    QColor ColourAt(const QImage& image, PicturePoint model) {
        // Widget coordinates are used as image coordinates, which holds at a display scale of 1.
        return image.pixelColor(Where(model));
    }

    // The middle of cut k's band, between the bar's surface and its step.
    PicturePoint BandMiddle(std::size_t k) {
        // Needs k of at least 1, as it reads the row before. With touches at X 2 and 3, the second
        // at R 7.14, and a bar of 25, the surface is at 12.5 and the middle is X 2.5, R 9.82.
        const auto& rows = Schedule().Rows;
        const double surface = 0.5 * Schedule().Job.BarDiameter;
        return {0.5 * (rows[k - 1].Touches.X + rows[k].Touches.X),
                0.5 * (rows[k].Touches.R + surface)};
    }

    // Halfway from the outer corner of cut k's step to the ball, along the ball's radius.
    PicturePoint LeftoverMiddle(std::size_t k) {
        // The ball's centre lies on the axis at X = r, and k must be at least 1. For r = 10 and
        // touches at X 0 and then R 4.36, the corner is (0, 4.36), 10.91 from the centre. The
        // halfway distance is 10.45, so the point is about (0.42, 4.18), between the ball's
        // surface and the corner.
        const auto& rows = Schedule().Rows;
        const double r = 0.5 * Schedule().Job.BallDiameter;
        const PicturePoint corner{rows[k - 1].Touches.X, rows[k].Touches.R};
        const double dx = corner.X - r;
        const double length = std::hypot(dx, corner.Y);
        const double middle = 0.5 * (length + r);
        return {r + dx / length * middle, corner.Y / length * middle};
    }

    // Row 0 stands right after the header, with line numbers counted from 0. This holds for the
    // report as generated; once a note is typed in, the tests add the extra lines themselves.
    int ReportLineOfRow(std::size_t row) {
        return static_cast<int>(globturn::ReportHeaderLineCount(Schedule(), {}) + row);
    }

    // The tolerance allows for small differences from drawing. A failed QVERIFY2 returns from this
    // helper alone, so the calling test goes on to its next checks although it is already marked
    // as failed.
    void ExpectColour(const QImage& image, PicturePoint at, Rgb expected, const char* what) {
        const QColor found = ColourAt(image, at);
        QVERIFY2(Distance(found, expected) <= 12,
                 qPrintable(QStringLiteral("%1: found %2").arg(what, ColourText(found))));
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    // The size is fixed and the window shown before a test starts, because grabbed pixels, click
    // positions and scroll positions all depend on the layout.
    void init() {
        OpenInNewFolder();
        window_->form->resize(1300, 760);
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        // A wide panel, so that one cut's band spans many pixels.
        Find<QSplitter>("PlannerSplitter")->setSizes({700, 560});
        // The new splitter sizes may take effect only as events are handled, so the width is
        // polled instead of being read once.
        QTRY_VERIFY(View()->width() > 500);
    }

    void cleanup() { window_.reset(); }

    // A large table's text and picture are made on two threads: the same text and picture as
    // made one after the other, the caret's cut selected on the new picture, then a small table
    // after it drawn afresh.
    void largeTable_twoThreadsGiveTheSameTextAndPicture() {
        SetJob(QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("0.002"));
        // Guards the test itself: a table below this size would not take the path with two
        // threads. The increment of 0.002 up to the ball's equator at 10 gives about 5000 rows.
        QVERIFY(Schedule().Rows.size() >= globturn::RowsWorthTwoThreads);
        // The reference text is made here by a direct call, with a point as separator as in the
        // window.
        QCOMPARE(Report()->toPlainText().toStdString(),
                 globturn::CutReportText(Schedule(), {}, '.'));
        // The reference picture is described directly from the same schedule, without the window.
        const globturn::ProfilePicture alone = globturn::DescribeProfile(Schedule(), '.');
        QCOMPARE(window_->form->Picture().Points.size(), alone.Points.size());
        QCOMPARE(window_->form->Picture().Shapes.size(), alone.Shapes.size());
        QCOMPARE(window_->form->Picture().Description, alone.Description);

        QTextCursor caret(Report()->document()->findBlockByNumber(ReportLineOfRow(4000)));
        Report()->setTextCursor(caret);
        // The row must be found in the picture that belongs to the new table, since the small
        // first-run one has no row 4000.
        QCOMPARE(window_->form->Picture().SelectedRow, std::optional<std::size_t>(4000));

        Find<QLineEdit>("LongitudinalFeed")->setText(QStringLiteral("1"));
        // Shapes left over from the large table would make this count differ from a fresh
        // description.
        QCOMPARE(window_->form->Picture().Shapes.size(),
                 globturn::DescribeProfile(Schedule(), '.').Shapes.size());
    }

    // Works on the first-run job, whose 200 cuts the accessible description must mention.
    void picture_sitsAtTheTopOfThePanelWithItsName() {
        const QWidget* panel = Find<QWidget>("PlannerPanel");
        QCOMPARE(View()->parentWidget(), panel);
        QCOMPARE(View()->y(), 0);
        // It takes the room the panel's groups leave.
        QVERIFY(View()->height() > panel->height() / 3);
        // Making the form 100 higher must make the picture exactly 100 higher, so the groups below
        // it keep their height. The comparison is retried because the layout follows with the
        // events.
        const int before = View()->height();
        window_->form->resize(window_->form->width(), window_->form->height() + 100);
        QTRY_COMPARE(View()->height(), before + 100);
        QCOMPARE(View()->accessibleName(), QStringLiteral("Profile picture"));
        QVERIFY2(View()->accessibleDescription().contains(QStringLiteral("200 cuts")),
                 qPrintable(View()->accessibleDescription()));
    }

    void picture_drawsBandsLeftoverAndBallWhereTheCutsAre() {
        SetJob(QStringLiteral("25"), QStringLiteral("20"), QStringLiteral("1"));
        // Steps of 1 from 0 to the equator at X 10 give 11 rows, both ends included.
        QCOMPARE(Schedule().Rows.size(), std::size_t{11});
        const QImage image = Shown();
        // An early, a middle and a late cut are sampled.
        for (const std::size_t k : {2u, 5u, 9u}) {
            ExpectColour(image, BandMiddle(k), FillOf(PictureRole::Removed), "removed band");
        }
        // The leftover is sampled at the first cuts, where it is thickest. With touches at whole X
        // on this ball, the corner stands 0.91 off the surface at cut 1 and 0.82 at cut 2, but
        // only 0.15 at cut 9, too thin for a reliable pixel.
        for (const std::size_t k : {1u, 2u}) {
            ExpectColour(image, LeftoverMiddle(k), FillOf(PictureRole::Leftover), "leftover");
        }
        // The centre is at (10, 0), so (15, 3) is 5.83 away from it and inside the radius of 10.
        ExpectColour(image, {15, 3}, FillOf(PictureRole::BallOutline), "inside the ball");
        // X 22 lies past the ball's far end at 20, and R 6 is below the bar's surface at 12.5.
        ExpectColour(image, {22, 6}, FillOf(PictureRole::Stock), "the bar beyond the cuts");
        // On the ball's outline, where no cut has reached: the outline's colour.
        const Rgb outline = *globturn::StyleOf(PictureRole::BallOutline, ShapeKind::Area).Stroke;
        // At X 15, halfway from the centre to the far end, the outline's height is 10 times the
        // sine of 60 degrees, 8.66.
        const QColor onOutline = ColourAt(image, {15, 10 * std::sin(M_PI / 3)});
        // A thin line blends with its neighbours when drawn smoothly, so a fixed tolerance would
        // be too strict. The pixel only has to be nearer to the outline's colour than to the
        // colour on either side.
        QVERIFY2(Distance(onOutline, outline) < Distance(onOutline, FillOf(PictureRole::Stock)) &&
                     Distance(onOutline, outline) <
                         Distance(onOutline, FillOf(PictureRole::BallOutline)),
                 qPrintable(ColourText(onOutline)));
    }

    void highlight_followsTheCaret_byKeysAndByMouse() {
        SetJob(QStringLiteral("25"), QStringLiteral("20"), QStringLiteral("1"));
        const Rgb removed = FillOf(PictureRole::Removed);
        const Rgb selected = SelectedBand();
        // Shows first that the band is plain, so the tint found later comes from the caret.
        ExpectColour(Shown(), BandMiddle(3), removed, "no cut selected");

        Report()->setFocus();
        for (int line = 0; line < ReportLineOfRow(3); ++line) {
            QTest::keyClick(Report(), Qt::Key_Down);
        }
        QCOMPARE(window_->form->Picture().SelectedRow, std::optional<std::size_t>(3));
        QImage image = Shown();
        ExpectColour(image, BandMiddle(3), selected, "cut 3 by keys");
        // The highlight must stay within one band, so a second cut is checked on the same image.
        ExpectColour(image, BandMiddle(7), removed, "cut 7 while 3 is selected");
        QVERIFY(View()->accessibleDescription().contains(QStringLiteral("Cut 3: XF 3.000")));

        // A click on cut 7's line, scrolled into view.
        QTextCursor line(Report()->document()->findBlockByNumber(ReportLineOfRow(7)));
        // The scroll bar of this text widget counts lines, so the wanted line ends up two below
        // the top.
        Report()->verticalScrollBar()->setValue(ReportLineOfRow(7) - 2);
        // The cursor's rectangle is at the start of the line; the 30 pixels move the click in
        // among its text.
        const QPoint at = Report()->cursorRect(line).center() + QPoint(30, 0);
        // A click outside the viewport would not test the line, so the position is checked first.
        QVERIFY(Report()->viewport()->rect().contains(at));
        QTest::mouseClick(Report()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Report()->textCursor().blockNumber(), ReportLineOfRow(7));
        image = Shown();
        ExpectColour(image, BandMiddle(7), selected, "cut 7 by mouse");
        ExpectColour(image, BandMiddle(3), removed, "cut 3 after 7 is selected");

        // Back into the header: no cut.
        QTest::keyClick(Report(), Qt::Key_Home, Qt::ControlModifier);
        // The header's lines belong to no cut, so the selection must be empty and the band plain
        // again.
        QCOMPARE(window_->form->Picture().SelectedRow, std::nullopt);
        ExpectColour(Shown(), BandMiddle(7), removed, "no cut selected again");
    }

    void noteTypedIntoTheReport_leavesTheSelectionOnTheCutsNumber() {
        SetJob(QStringLiteral("25"), QStringLiteral("20"), QStringLiteral("1"));
        // A note above everything and one among the rows: the lines move, the numbers do not.
        QTextCursor cursor(Report()->document());
        // A new cursor stands at the start of the document, so this adds a line above everything
        // and moves each row down by one.
        cursor.insertText(QStringLiteral("Note: bar from the offcut rack\n"));
        // Row 5 is now at its old line plus 1. The second note goes in just before it, so from row
        // 5 on the rows stand 2 lines lower, while rows 0 to 4 stay 1 lower.
        cursor = QTextCursor(Report()->document()->findBlockByNumber(ReportLineOfRow(5) + 1));
        cursor.insertText(QStringLiteral("check the tool here\n"));
        // Moves the caret to the start of a line and returns the cut that the picture then has
        // selected.
        const auto caretOnLine = [&](int line) {
            Report()->setTextCursor(QTextCursor(Report()->document()->findBlockByNumber(line)));
            return window_->form->Picture().SelectedRow;
        };
        QCOMPARE(caretOnLine(ReportLineOfRow(3) + 1), std::optional<std::size_t>(3));
        QCOMPARE(caretOnLine(ReportLineOfRow(5) + 1), std::nullopt); // the note among the rows
        QCOMPARE(caretOnLine(ReportLineOfRow(5) + 2), std::optional<std::size_t>(5));
        QCOMPARE(caretOnLine(ReportLineOfRow(7) + 2), std::optional<std::size_t>(7));
        QCOMPARE(caretOnLine(0), std::nullopt);
        // A click on cut 7 in the picture finds its line where it now stands.
        const globturn::Contact& touch = Schedule().Rows[7].Touches;
        // The extra pixel each way keeps the click off the exact point, so it has to find the
        // nearest step.
        QTest::mouseClick(View(), Qt::LeftButton, {}, Where({touch.X, touch.R}) + QPoint(1, 1));
        QCOMPARE(Report()->textCursor().blockNumber(), ReportLineOfRow(7) + 2);
        QCOMPARE(window_->form->Picture().SelectedRow, std::optional<std::size_t>(7));
    }

    void exportedPicture_holdsNoCaptionOfTheSelectedCut() {
        SetJob(QStringLiteral("25"), QStringLiteral("20"), QStringLiteral("1"));
        // Selects a cut first, since without a selection there would be no caption to leave out.
        Report()->setTextCursor(
            QTextCursor(Report()->document()->findBlockByNumber(ReportLineOfRow(3))));
        QCOMPARE(window_->form->Picture().SelectedRow, std::optional<std::size_t>(3));
        window_->dialogs.saveAnswers.push_back(Path(QStringLiteral("job.svg")));
        Find<QAction>("ExportPicture1")->trigger();
        const QByteArray svg = globturn::ReadAll(Path(QStringLiteral("job.svg")));
        QVERIFY(svg.contains("<svg"));
        // Both the caption's text and the selection's name are looked for, so a highlight left in
        // without its words would be noticed too, as long as it is named.
        QVERIFY(!svg.contains("Cut 3"));
        QVERIFY(!svg.contains("Selected"));
        // The screen keeps it.
        QCOMPARE(window_->form->Picture().SelectedRow, std::optional<std::size_t>(3));
        QVERIFY(View()->accessibleDescription().contains(QStringLiteral("Cut 3: XF 3.000")));

        // The tool's path comes from the build as a macro and may be empty. Without the tool only
        // the PDF half is skipped; the SVG has been checked by then.
        const QString pdftotext = QStringLiteral(GLOBTURN_PDFTOTEXT);
        if (pdftotext.isEmpty() || !QFileInfo::exists(pdftotext)) {
            QSKIP("pdftotext (Debian package poppler-utils) is not installed");
        }
        window_->dialogs.saveAnswers.push_back(Path(QStringLiteral("sheet.pdf")));
        Find<QAction>("ExportPdf1")->trigger();
        QVERIFY(window_->dialogs.messages.empty());
        QProcess words;
        // The lone hyphen sends the text to standard output, where it is read below.
        words.start(pdftotext, {Path(QStringLiteral("sheet.pdf")), QStringLiteral("-")});
        QVERIFY(words.waitForFinished(30000) && words.exitCode() == 0);
        const QString text = QString::fromUtf8(words.readAllStandardOutput());
        // Proves that words were read from the sheet. If the extraction gave nothing, the missing
        // "Cut 3" below would mean nothing.
        QVERIFY2(text.contains(QStringLiteral("Bar diameter")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Cut 3")), qPrintable(text));
    }

    void clickNearAStep_putsTheCaretOnItsRowInView() {
        // The first-run job: 200 rows, far below the area's first lines.
        QCOMPARE(Schedule().Rows.size(), std::size_t{200});
        // The report starts at its top, so the scrolling found after the click was caused by it.
        QCOMPARE(Report()->verticalScrollBar()->value(), 0);
        const globturn::Contact& touch = Schedule().Rows[3].Touches;
        QTest::mouseClick(View(), Qt::LeftButton, {}, Where({touch.X, touch.R}) + QPoint(1, 1));
        QCOMPARE(Report()->textCursor().blockNumber(), ReportLineOfRow(3));
        // Moving the caret is not enough; the row must have been brought into view.
        QVERIFY(Report()->viewport()->rect().contains(Report()->cursorRect()));
        QVERIFY(Report()->verticalScrollBar()->value() > 0);
        QCOMPARE(window_->form->Picture().SelectedRow, std::optional<std::size_t>(3));

        // Far from every step: nothing moves.
        QTest::mouseClick(View(), Qt::LeftButton, {}, Where({18, 5}));
        // X 18 is well past the equator at 10 where the steps end, so the caret must still be on
        // row 3's line.
        QCOMPARE(Report()->textCursor().blockNumber(), ReportLineOfRow(3));
        QVERIFY(window_->dialogs.messages.empty());
    }

    void tableEndedByAnError_showsItsCutsAndNoBox() {
        SetJob(QStringLiteral("40"), QStringLiteral("36"), QStringLiteral("1"));
        // The job is sound before the dial is changed, so what follows comes from that one change.
        QVERIFY(window_->dialogs.messages.empty());
        // The longitudinal dial's travel passes the doubles at XF 18, the ball's equator.
        Find<QLineEdit>("LongDistPerDiv")->setText(QStringLiteral("1e-307"));
        QVERIFY(window_->dialogs.messages.empty());
        // The cuts at XF 0 to 17 remain, 18 rows. The travel divided by 1e-307 is 1.7e308 at 17,
        // which a double can hold, and 1.8e308 at 18, above the largest double of about 1.798e308.
        QCOMPARE(Schedule().Rows.size(), std::size_t{18});
        const QImage image = Shown();
        ExpectColour(image, BandMiddle(17), FillOf(PictureRole::Removed), "the last cut's band");
        // At X 17.5 and R 19 the point lies between the ball's radius of 18 and the bar's surface
        // at 20. The cut at 18 would have removed it, so it must still show the bar.
        ExpectColour(image, {17.5, 19}, FillOf(PictureRole::Stock), "past the error");
        QVERIFY(
            View()->accessibleDescription().contains(QStringLiteral("18 cuts up to the error")));
    }

    void emptyReport_showsTheBarAndTheBallOnly() {
        // The increment is left empty, so there is no table to draw steps from.
        SetJob(QStringLiteral("25"), QStringLiteral("20"), QString());
        QCOMPARE(Report()->toPlainText(), QString());
        const QImage image = Shown();
        // Close under the surface at 12.5 and outside the ball; the first cuts would have removed
        // this corner.
        ExpectColour(image, {0.5, 12}, FillOf(PictureRole::Stock), "the bar's corner");
        ExpectColour(image, {5, 3}, FillOf(PictureRole::BallOutline), "inside the ball");
        // Looks through the shapes as well, because a stray band or step could be missed by
        // sampling two points.
        for (const auto& shape : window_->form->Picture().Shapes) {
            QVERIFY(shape.Role != PictureRole::Removed && shape.Role != PictureRole::Step);
        }
        QVERIFY(window_->dialogs.messages.empty());
    }

    // The case of the suffix does not matter, and a name without .svg gives a PNG, even one ending
    // in .jpg. The last row has ".svg" in the folder's name, so the choice must rest on the file's
    // own suffix.
    void exportPicture_writesTheFormatItsNameSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("svg");
        QTest::newRow(".png") << "job.png" << false;
        QTest::newRow(".PNG") << "job.PNG" << false;
        QTest::newRow(".svg") << "job.svg" << true;
        QTest::newRow(".Svg") << "job.Svg" << true;
        QTest::newRow("no extension") << "job" << false;
        QTest::newRow(".jpg") << "job.jpg" << false;
        QTest::newRow("dot in folder") << "pictures.svg.d/job" << false;
    }

    void exportPicture_writesTheFormatItsNameSays() {
        QFETCH(QString, name);
        QFETCH(bool, svg);
        // The folder is needed by the last row alone; making it in the others does no harm.
        QDir(window_->folder.path()).mkpath(QStringLiteral("pictures.svg.d"));
        const QString profile = window_->form->ProfileFileName;
        window_->dialogs.saveAnswers.push_back(Path(name));
        Find<QAction>("ExportPicture1")->trigger();
        QVERIFY(window_->dialogs.messages.empty());
        // Exporting the picture must not change the name under which the report is saved.
        QCOMPARE(window_->form->ProfileFileName, profile);
        const QByteArray bytes = globturn::ReadAll(Path(name));
        if (svg) {
            QXmlStreamReader xml(bytes);
            QVERIFY(xml.readNextStartElement());
            QCOMPARE(xml.name(), QStringLiteral("svg"));
            // Reads to the end before asking for an error, as the reader reports a broken document
            // only when it gets to the fault.
            while (!xml.atEnd()) {
                xml.readNext();
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QVERIFY(bytes.contains("<title id=\"picture-title\">Profile picture</title>"));
        } else {
            // The eight bytes that open every PNG file, checked for the .jpg name too.
            QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
            const QImage image = QImage::fromData(bytes, "PNG");
            // The width is fixed and larger than the 1300 given to the form, so the export is
            // drawn for itself and is not a copy of the screen.
            QCOMPARE(image.width(), 1440);
            QVERIFY(image.height() > 300);
        }
    }

    void exportPicture_asksBesideTheReportUnderItsName() {
        QDir(window_->folder.path()).mkpath(QStringLiteral("jobs"));
        // With the report named "ball 20.txt" in the jobs folder, the dialog must offer that
        // folder and "ball 20.png".
        window_->form->ProfileFileName = Path(QStringLiteral("jobs/ball 20.txt"));
        Find<QAction>("ExportPicture1")->trigger();
        // No answer is queued, so the dialog counts as cancelled, but the question it would have
        // asked is recorded.
        QCOMPARE(window_->dialogs.saveQuestions.size(), std::size_t{1});
        const auto& question = window_->dialogs.saveQuestions.front();
        QCOMPARE(question.title, QStringLiteral("Export Picture"));
        QCOMPARE(question.presetPath, Path(QStringLiteral("jobs/ball 20.png")));
        QCOMPARE(question.filter,
                 QStringLiteral("PNG Images (*.png);;SVG Images (*.svg);;All Files (*)"));
        QCOMPARE(question.defaultSuffix, QStringLiteral("png"));
        // Cancelled: nothing written, nothing said.
        QCOMPARE(QDir(Path(QStringLiteral("jobs"))).entryList(QDir::Files), QStringList());
        QVERIFY(window_->dialogs.messages.empty());
    }

    void exportPicture_refusesATargetThatIsNoRegularFile() {
        const QString target = Path(QStringLiteral("picture.png"));
        // A named pipe serves as the target: opening one for writing normally waits for a reader,
        // so an export that did not look first could hang or fail oddly.
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        window_->dialogs.saveAnswers.push_back(target);
        Find<QAction>("ExportPicture1")->trigger();
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Cannot create file ") + target + "."});
        // The pipe must still be in place and must not have been replaced by an ordinary file.
        QVERIFY(QFileInfo(target).exists() && !QFileInfo(target).isFile());
    }

    // The picture stands on the first page below the header block and the feed directions,
    // above the table, and on no other page.
    void print_putsThePictureBetweenTheFeedsAndTheTable() {
        const QString pdftoppm = QStringLiteral(GLOBTURN_PDFTOPPM);
        const QString pdftotext = QStringLiteral(GLOBTURN_PDFTOTEXT);
        if (pdftoppm.isEmpty() || !QFileInfo::exists(pdftoppm) || pdftotext.isEmpty() ||
            !QFileInfo::exists(pdftotext)) {
            QSKIP("pdftoppm or pdftotext (Debian package poppler-utils) is not installed");
        }
        const QString pdf = Path(QStringLiteral("printed.pdf"));
        // Directs the print into a PDF file, so the pages can be examined without a printer.
        window_->dialogs.printToPdf = pdf;
        Find<QAction>("Print1")->trigger();
        QVERIFY(window_->dialogs.messages.empty());
        // Each page as an image, read back by poppler, and where the first page's words stand.
        constexpr int DotsPerInch = 40;
        QProcess render;
        render.start(pdftoppm, {QStringLiteral("-r"), QString::number(DotsPerInch),
                                QStringLiteral("-png"), pdf, Path(QStringLiteral("page"))});
        QVERIFY2(render.waitForFinished(30000) && render.exitCode() == 0,
                 qPrintable(render.errorString()));
        QProcess words;
        // Asks for the first page alone, as markup in which each word carries its box.
        words.start(pdftotext,
                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        QVERIFY(words.waitForFinished(30000) && words.exitCode() == 0);
        const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
        // A word's row in the image, from its box in points: the second "feed:" ends the feed
        // directions, the "XF" after it heads the table.
        const auto rowOf = [&](const QString& word, const char* edge, qsizetype from = 0) {
            // Captures the top and the bottom edge of a word's box. The word goes into the pattern
            // as it is, so it must not hold characters with a special meaning there.
            const QRegularExpression box(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                                        "yMax=\"([0-9.]+)\">%1<")
                                             .arg(word));
            const auto match = box.match(boxes, from);
            const int group = QByteArray(edge) == "yMin" ? 1 : 2;
            // Points are 1/72 inch, so an edge at 180 points lies in row 100 at 40 dots per inch.
            // The second value is where the match ended, from which the next search can go on. A
            // word not found gives -1 for both.
            return match.hasMatch()
                       ? std::pair{int(match.captured(group).toDouble() * DotsPerInch / 72),
                                   match.capturedEnd()}
                       : std::pair{-1, qsizetype(-1)};
        };
        // Takes the bottom edges of the feed lines and, below, the top edge of the table's header,
        // so the rows between them are the room for the picture.
        const auto [longFeed, afterLong] = rowOf(QStringLiteral("feed:"), "yMax");
        const auto [crossFeed, afterCross] = rowOf(QStringLiteral("feed:"), "yMax", afterLong);
        // The table's header: the legend and the procedure above it name its columns too, so
        // the last "YD" of the page.
        int table = -1;
        // Each round starts where the last match ended and keeps the latest row, so table ends at
        // the last match. With none it stays -1 and the check on the order fails.
        for (auto next = rowOf(QStringLiteral("YD"), "yMin", afterCross); next.first >= 0;
             next = rowOf(QStringLiteral("YD"), "yMin", next.second)) {
            table = next.first;
        }
        QVERIFY2(longFeed > 0 && crossFeed > longFeed && table > crossFeed, qPrintable(boxes));

        const QStringList pages =
            QDir(window_->folder.path())
                .entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        // The last check needs a second page, which the 200 rows of the first-run job provide.
        QVERIFY(pages.size() >= 2);
        // Tells whether a pixel close to the colour lies in the rows from fromRow up to but not
        // including toRow. The limits are cut to the image, so the callers may pass a whole page.
        const auto holds = [](const QImage& image, int fromRow, int toRow, Rgb colour) {
            for (int y = std::max(0, fromRow); y < std::min(toRow, image.height()); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (Distance(image.pixelColor(x, y), colour) <= 12) {
                        return true;
                    }
                }
            }
            return false;
        };
        const QImage first(Path(pages.first()));
        // Both the ball and the removed material must show between the feeds and the table. The
        // ball's fill then serves to show that the picture is nowhere above, below or on the
        // second page.
        QVERIFY(holds(first, crossFeed, table, FillOf(PictureRole::BallOutline)));
        QVERIFY(holds(first, crossFeed, table, FillOf(PictureRole::Removed)));
        QVERIFY(!holds(first, 0, crossFeed, FillOf(PictureRole::BallOutline)));
        QVERIFY(!holds(first, table, first.height(), FillOf(PictureRole::BallOutline)));
        const QImage second(Path(pages.at(1)));
        QVERIFY(!holds(second, 0, second.height(), FillOf(PictureRole::BallOutline)));
    }
};

// Starts the test with a full application object, which grabbing widgets and sending them keys and
// clicks needs.
QTEST_MAIN(BallPictureTest)
#include "ball_picture_test.moc"
