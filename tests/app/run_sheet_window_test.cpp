// The run sheet on paper and in a PDF file (File > Export PDF and Print alike), read back by
// poppler's tools; and the table saved as CSV, read back by Python's strict csv reader.
#include "cut_csv.h"
#include "test_tools.h"
#include "window_fixture.h"

#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>

#include <sys/stat.h>

using globturn::MissingTools;
using globturn::ReadAll;
using globturn::ToolOutput;

namespace {

// A page's lines as pdftotext lays them out, each with its runs of blanks squeezed to one:
// the reader guesses blanks from the words' positions, the monospaced font keeps the columns.
QList<QStringList> PagesOfText(const QString& pdf) {
    // The -layout switch keeps a table row on one line instead of following the text flow, and the
    // final "-" sends the text to standard output, from which ToolOutput hands it back.
    const QString text = ToolOutput(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext closes a page with a form feed, so the text of two pages splits into three pieces,
    // the last one blank. That piece is dropped below, or the list would be one longer than
    // pdfinfo's page count.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            // Blank lines are left out, so that a page's first entry is its heading and its last
            // the page number, which the tests rely on.
            if (!line.trimmed().isEmpty()) {
                lines << line.simplified();
            }
        }
        result << lines;
    }
    return result;
}

int PageCount(const QString& pdf) {
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // Without a match, as when there is no file to read, the captured text is empty and toInt()
    // gives 0, so the caller's check on the count fails.
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

QString PaperOf(const QString& pdf) {
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo puts the paper's name in brackets after the size, as in "595 x 842 pts (A4)". A size
    // without a name gives an empty string.
    return QRegularExpression(QStringLiteral("Page size:.*\\((\\w+)\\)")).match(info).captured(1);
}

// Where pdftotext finds a word, in points from the page's top left corner.
struct Word {
    QString text;
    // y grows downwards, so yMin is the top of the word and yMax its bottom.
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// One page's size in points and its words in the order pdftotext gives them, which need not be
// line by line; LinesOf puts them into lines.
struct PageWords {
    double width = 0, height = 0;
    QList<Word> words;
};

QList<PageWords> WordsOf(const QString& pdf) {
    const QString boxes = ToolOutput(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Both kinds of tag are in one pattern, so that the matches come in the order of the output: a
    // page tag fills groups 1 and 2, a word tag groups 3 to 7. That order is what ties a word to
    // its page.
    const QRegularExpression page(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PageWords> pages;
    for (const auto& match : page.globalMatch(boxes)) {
        // Group 1 is empty when the match is a word, which then belongs to the page opened last. A
        // word ahead of any page tag is passed over.
        if (!match.captured(1).isEmpty()) {
            pages.append({match.captured(1).toDouble(), match.captured(2).toDouble(), {}});
        } else if (!pages.isEmpty()) {
            pages.last().words.append({match.captured(7), match.captured(3).toDouble(),
                                       match.captured(4).toDouble(), match.captured(5).toDouble(),
                                       match.captured(6).toDouble()});
        }
    }
    return pages;
}

// The words of each line of a page, in order, by their common top.
QList<QList<Word>> LinesOf(const PageWords& page) {
    std::map<long, QList<Word>> lines;
    for (const Word& word : page.words) {
        // The key is the top in tenths of a point, so tiny differences do not split a line: 100.02
        // and 100.04 both give 1000, while 100.3 gives 1003 and starts another line. The map keeps
        // its keys sorted, so the lines come out from the top of the page down.
        lines[std::lround(word.yMin * 10)].append(word);
    }
    QList<QList<Word>> result;
    for (auto& [top, words] : lines) {
        // Sorted from left to right, so that first() is the leftmost word and last() the
        // rightmost; the tests that look at the pixels beside a line take their positions from
        // these two.
        std::sort(words.begin(), words.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        result.append(words);
    }
    return result;
}

// The first-run table's row: a cut number and nine cells.
const QRegularExpression CutRow(QStringLiteral("^(\\d+)( -?\\d+\\.?\\d*){9}$"));
// Written with single blanks because it is compared with whole squeezed lines. Its ten names stand
// over the number and the nine cells that CutRow asks for, so a change to the first run's columns
// has to be made in both.
const QString ColumnHeader = QStringLiteral("N XF DX YF DY WD XT XD YT YD");

} // namespace

// Each test works the window through its own actions and fields: answers are put into
// window_->dialogs beforehand, the action is triggered, and the file it leaves in the test's
// folder is read back with outside tools. What the report area shows is the measure for what the
// paper must say.
class RunSheetWindowTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    // The report's cut rows, squeezed as the PDF's text is.
    QStringList ReportRows() const {
        QStringList rows;
        for (const QString& line : ReportLines()) {
            // The same pattern picks the rows here and on the PDF's pages, so the two lists can be
            // compared whole.
            if (CutRow.match(line.simplified()).hasMatch()) {
                rows << line.simplified();
            }
        }
        return rows;
    }

    // File > Export PDF to `name` in the test's folder; its path.
    QString ExportPdf(const QString& name) {
        const QString pdf = Path(name);
        // The answer has to be waiting before the action is triggered, because the command asks
        // for the file name while trigger() runs.
        window_->dialogs.saveAnswers.push_back(pdf);
        Find<QAction>("ExportPdf1")->trigger();
        return pdf;
    }

    // Print writes to the path set in the dialogs instead of asking for a file name, so no save
    // answer is queued here. The path comes back as it does from ExportPdf, and the tests can
    // treat both files alike.
    QString PrintToPdf(const QString& name) {
        const QString pdf = Path(name);
        window_->dialogs.printToPdf = pdf;
        Find<QAction>("Print1")->trigger();
        return pdf;
    }

    // Today's date as the heading writes it, or yesterday's when midnight passed meanwhile.
    bool IsPrintingDate(const QString& text) const {
        // The window's own locale, not the system's, since a test may have changed it. Both dates
        // are squeezed because the page's lines are: a short date with blanks in it would
        // otherwise differ.
        const QLocale locale = window_->regional.locale;
        const QDate today = QDate::currentDate();
        return text == locale.toString(today, QLocale::ShortFormat).simplified() ||
               text == locale.toString(today.addDays(-1), QLocale::ShortFormat).simplified();
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    // QtTest runs this before every test function and again for each data row, so a row starts
    // with a newly opened window in a folder of its own. QSKIP returns at once, and the window is
    // then not opened.
    void init() {
        if (const QString missing =
                MissingTools({QStringLiteral("pdfinfo"), QStringLiteral("pdftotext"),
                              QStringLiteral("pdftoppm"), QStringLiteral("python3")});
            !missing.isEmpty()) {
            QSKIP(qPrintable(missing + " not installed (scripts/install-deps.sh installs them)"));
        }
        OpenInNewFolder();
    }

    // The window is dropped here and not at the end of the tests, because a failed check returns
    // from the test function early.
    void cleanup() { window_.reset(); }

    // Two of the rows have one feed negative and the other positive, so a sheet that mixed up the
    // two directions would fail.
    void exportPdf_firstRunJob_isTheRunSheet_data() {
        QTest::addColumn<bool>("longPositive");
        QTest::addColumn<bool>("crossPositive");
        QTest::newRow("both positive") << true << true;
        QTest::newRow("cross negative") << true << false;
        QTest::newRow("longitudinal negative") << false << true;
    }

    void exportPdf_firstRunJob_isTheRunSheet() {
        QFETCH(bool, longPositive);
        QFETCH(bool, crossPositive);
        Find<QCheckBox>("LongPositiveFeed")->setChecked(longPositive);
        Find<QCheckBox>("CrossPositiveFeed")->setChecked(crossPositive);
        // Kept to show that an export leaves the window's current file alone: the name Save writes
        // to must be the same afterwards.
        const QString before = window_->form->ProfileFileName;
        const QString pdf = ExportPdf(QStringLiteral("sheet.pdf"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        // The count is checked before front() is called, which needs a list that is not empty;
        // QCOMPARE leaves the test when it fails.
        QCOMPARE(window_->dialogs.saveQuestions.size(), std::size_t{1});
        const auto& question = window_->dialogs.saveQuestions.front();
        QCOMPARE(question.title, QStringLiteral("Export PDF"));
        QCOMPARE(question.presetPath, Path(QStringLiteral("Data.pdf")));
        QCOMPARE(question.filter, QStringLiteral("PDF Files (*.pdf)"));
        QCOMPARE(question.defaultSuffix, QStringLiteral("pdf"));
        QCOMPARE(window_->form->ProfileFileName, before);
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));

        const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Title:\\s+Ball Cutting Profile"))),
            qPrintable(info));
        QCOMPARE(PaperOf(pdf), QStringLiteral("A4"));
        const int count = PageCount(pdf);
        const QList<QStringList> pages = PagesOfText(pdf);
        QVERIFY2(count >= 3, qPrintable(info));
        // Two tools have to agree on the number of pages. The loop below also depends on it, as it
        // takes pages.at(p) for every p up to count.
        QCOMPARE(pages.size(), count);

        QStringList rows;
        for (int p = 0; p < count; ++p) {
            const QStringList& lines = pages.at(p);
            const QString where = QStringLiteral("page %1").arg(p + 1);
            // The heading with the date on top, the page's number at its foot.
            QVERIFY2(lines.first().startsWith(QStringLiteral("Ball Cutting Profile ")),
                     qPrintable(where + ": " + lines.first()));
            // "Ball Cutting Profile " is 21 characters long with its last blank, so what follows
            // from position 21 is the date.
            QVERIFY2(IsPrintingDate(lines.first().mid(21)), qPrintable(lines.first()));
            QCOMPARE(lines.last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(count));
            // The column header above the page's first row.
            qsizetype firstRow = -1;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (CutRow.match(lines.at(i)).hasMatch()) {
                    // Keeps the first match and leaves it alone afterwards, while the rows of all
                    // pages are gathered in one list.
                    firstRow = firstRow < 0 ? i : firstRow;
                    rows << lines.at(i);
                }
            }
            if (firstRow >= 0) {
                QVERIFY2(lines.at(firstRow - 1) == ColumnHeader, qPrintable(where));
                QCOMPARE(lines.count(ColumnHeader), 1);
            }
        }
        // Every cut once, in order, as the table writes it.
        QCOMPARE(rows.size(), 200);
        // Two empty lists would be equal as well; the count of 200 above rules that out.
        QCOMPARE(rows, ReportRows());

        // The first page: the header block, then the feed directions, before the table.
        const QStringList& first = pages.first();
        qsizetype from = 0;
        QStringList expected;
        // Blank lines are left out because PagesOfText drops them too. The lines are looked up as
        // the report writes them, without squeezing, so this works for header lines that hold no
        // run of blanks.
        for (const QString& line : ReportLines().mid(0, 21)) {
            if (!line.isEmpty()) {
                expected << line;
            }
        }
        expected << QStringLiteral("Longitudinal feed: ") +
                        (longPositive ? QStringLiteral("positive") : QStringLiteral("negative"))
                 << QStringLiteral("Cross feed: ") +
                        (crossPositive ? QStringLiteral("positive") : QStringLiteral("negative"))
                 << ColumnHeader;
        for (const QString& line : expected) {
            const qsizetype at = first.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line));
            // The next search starts after this hit, so the loop checks the order as well as the
            // presence, and no printed line can serve for two expected ones.
            from = at + 1;
        }
        // The last three expected lines are the two feed directions and the column header, so
        // size() - 3 is the longitudinal feed. The line right above it must be the end of the
        // header block, with nothing printed in between.
        QCOMPARE(first.at(first.indexOf(expected.at(expected.size() - 3)) - 1),
                 QStringLiteral("YD = Number of cross feed divisions"));
    }

    void printAndExportPdf_giveTheSamePages() {
        const QString exported = ExportPdf(QStringLiteral("exported.pdf"));
        const QString printed = PrintToPdf(QStringLiteral("printed.pdf"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QCOMPARE(PaperOf(printed), PaperOf(exported));
        QCOMPARE(PageCount(printed), PageCount(exported));
        // Compares every line of every page, so heading, page numbers, rows and the places where
        // the pages break must all agree.
        QCOMPARE(PagesOfText(printed), PagesOfText(exported));
    }

    // Canada and Mexico measure in millimetres and still use letter paper, so a sheet that chose
    // its paper by the system of measurement would fail on these rows.
    void paperAndDateFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("paper");
        QTest::newRow("United States") << "en_US"
                                       << "letter";
        QTest::newRow("Canada") << "fr_CA"
                                << "letter";
        QTest::newRow("Mexico") << "es_MX"
                                << "letter";
        QTest::newRow("United Kingdom") << "en_GB"
                                        << "A4";
        QTest::newRow("Germany") << "de_DE"
                                 << "A4";
        QTest::newRow("Australia") << "en_AU"
                                   << "A4";
    }

    void paperAndDateFollowTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, paper);
        // Set when the window is already open: the sheet has to take the locale as it stands at
        // the time of the export or print.
        window_->regional.locale = QLocale(locale);
        // Both files are written, the exported one first, before the loop's body runs for either
        // of them.
        for (const QString& pdf : {ExportPdf(QStringLiteral("exported.pdf")),
                                   PrintToPdf(QStringLiteral("printed.pdf"))}) {
            QCOMPARE(PaperOf(pdf), paper);
            const QString heading = PagesOfText(pdf).first().first();
            QVERIFY2(IsPrintingDate(heading.mid(21)), qPrintable(heading));
            // pdfinfo gives width by height in points, for example 595 by 842 for A4 and 612 by
            // 792 for letter; upright paper has the smaller number first.
            const auto size =
                QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
                    .match(ToolOutput(QStringLiteral("pdfinfo"), {pdf}));
            QVERIFY2(size.captured(1).toDouble() < size.captured(2).toDouble(), "not portrait");
        }
    }

    // On a page too narrow for the table the sheet is smaller, never cut: every word within the
    // page, every cut once, each page numbered and its rows under the column header.
    void narrowPage_keepsTheSheetWhole() {
        window_->dialogs.pdfPageSize = QPageSize(QSizeF(150, 150), QPageSize::Millimeter);
        const QString pdf = PrintToPdf(QStringLiteral("narrow.pdf"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        // The words' positions are needed here, which the plain text lacks, so the lines are put
        // together again from the words.
        const QList<PageWords> pages = WordsOf(pdf);
        QVERIFY(pages.size() >= 2);
        QStringList cuts;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            // 150 mm are 150 / 25.4 * 72 = 425 points, so the range shows that the page has the
            // size asked for and that the sheet did not go to a standard paper instead.
            QVERIFY(pages.at(p).width > 400 && pages.at(p).width < 450);
            for (const Word& word : pages.at(p).words) {
                QVERIFY2(word.xMin >= 0 && word.xMax <= pages.at(p).width, qPrintable(word.text));
            }
            const QList<QList<Word>> lines = LinesOf(pages.at(p));
            QStringList texts;
            for (const QList<Word>& line : lines) {
                QStringList words;
                for (const Word& word : line) {
                    words << word.text;
                }
                texts << words.join(QLatin1Char(' '));
            }
            // LinesOf goes from the top down, so the last line is the lowest on the page.
            QCOMPARE(texts.last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size()));
            // Starts again as false on every page: rows carried over to a new page without the
            // header repeated above them fail the check below.
            bool underHeader = false;
            for (const QString& text : texts) {
                underHeader = underHeader || text == ColumnHeader;
                if (CutRow.match(text).hasMatch()) {
                    QVERIFY2(underHeader, qPrintable(text));
                    cuts << text;
                }
            }
        }
        QCOMPARE(cuts, ReportRows());
    }

    // A tick box stands in the column left of every cut row, and of no other line: on the first
    // page from the column header on (above it stand the header block and the picture), and on
    // the second, its heading and page number too.
    void tickBoxes_standBesideTheCutsAlone() {
        const QString pdf = ExportPdf(QStringLiteral("sheet.pdf"));
        // At 100 dots per inch a point is 100 / 72 = 1.39 pixels, fine enough to see a box's
        // lines.
        constexpr int DotsPerInch = 100;
        const QString prefix = Path(QStringLiteral("page"));
        // With a prefix as its last argument pdftoppm writes one picture per page, named after the
        // prefix, a dash and the page number; its printed output is of no interest here.
        ToolOutput(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(DotsPerInch), QStringLiteral("-gray"),
                    QStringLiteral("-png"), pdf, prefix});
        const QList<PageWords> pages = WordsOf(pdf);
        QVERIFY(pages.size() >= 2);
        int boxes = 0;
        for (int p = 0; p < 2; ++p) {
            // The number stands without a leading zero, as pdftoppm writes it while the sheet has
            // fewer than ten pages. A name that does not exist gives a null image, which the next
            // line catches.
            const QImage image(prefix + QStringLiteral("-%1.png").arg(p + 1));
            QVERIFY(!image.isNull());
            // Pixels per point, taken from the picture's real width, so that the rounding of the
            // page to whole pixels is allowed for.
            const double scale = image.width() / pages.at(p).width;
            // The left edge of the text: the heading's first word.
            const QList<QList<Word>> lines = LinesOf(pages.at(p));
            const double left = lines.first().first().xMin;
            bool reached = p > 0;
            for (const QList<Word>& line : lines) {
                QStringList words;
                for (const Word& word : line) {
                    words << word.text;
                }
                reached = reached || words.join(QLatin1Char(' ')) == ColumnHeader;
                if (!reached) {
                    continue;
                }
                const Word& first = line.first();
                bool inked = false;
                const int top = int(first.yMin * scale);
                const int bottom = int(first.yMax * scale);
                for (int y = top; y <= bottom && !inked; ++y) {
                    // The strip runs from just left of the text's edge to just before the line's
                    // first word. For a cut row it takes in the tick box's column. For a line that
                    // begins at the edge it is a sliver: with the edge at 50 points and a scale of
                    // 1.39 it is x = 66 and 67, which must be blank.
                    for (int x = int((left - 2) * scale); x < int((first.xMin - 1) * scale); ++x) {
                        // Gray runs from 0 for black to 255 for white. Below 160 counts as a drawn
                        // line; a light tint behind the text does not.
                        inked = inked || qGray(image.pixel(x, y)) < 160;
                    }
                }
                const bool cut = CutRow.match(words.join(QLatin1Char(' '))).hasMatch();
                // Equality checks both directions at once: a cut row without its box fails, and so
                // does any other line with ink in that place.
                QVERIFY2(inked == cut, qPrintable(words.join(QLatin1Char(' '))));
                // A true value adds 1, so this counts the cut rows that were looked at. The check
                // after the loops needs it: without rows there would be nothing to compare and the
                // test would pass emptily.
                boxes += cut;
            }
        }
        QVERIFY(boxes > 60);
    }

    // The line before the second half's rows stands on a light band across the page: the tool
    // changes there.
    void secondHalf_beginsOnABand() {
        // With a neck and a tool width the schedule has a second half, and the report a line that
        // begins with "Second half:". The first run's job has no such line.
        Find<QLineEdit>("NeckDiameter")->setText(QStringLiteral("8"));
        Find<QLineEdit>("ToolWidth")->setText(QStringLiteral("3"));
        const QString pdf = ExportPdf(QStringLiteral("halves.pdf"));
        constexpr int DotsPerInch = 100;
        const QString prefix = Path(QStringLiteral("halves"));
        ToolOutput(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(DotsPerInch), QStringLiteral("-gray"),
                    QStringLiteral("-png"), pdf, prefix});
        const QList<PageWords> pages = WordsOf(pdf);
        int bands = 0;
        int rows = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QString name = prefix + QStringLiteral("-%1.png").arg(p + 1);
            // pdftoppm pads the page number to the width of the highest one: a sheet of nine pages
            // has halves-1.png, one of twelve has halves-01.png. The plain name is tried first,
            // then the one with two digits.
            const QImage image(QFile::exists(name) ? name
                                                   : prefix + QStringLiteral("-%1.png").arg(
                                                                  p + 1, 2, 10, QLatin1Char('0')));
            QVERIFY(!image.isNull());
            const double scale = image.width() / pages.at(p).width;
            for (const QList<Word>& line : LinesOf(pages.at(p))) {
                QStringList words;
                for (const Word& word : line) {
                    words << word.text;
                }
                const QString text = words.join(QLatin1Char(' '));
                const bool half = text.startsWith(QStringLiteral("Second half:"));
                if (!half && !CutRow.match(text).hasMatch()) {
                    continue;
                }
                // Right of the line's last word, halfway down it.
                const int x = int((line.last().xMax + 6) * scale);
                const int y = int((line.last().yMin + line.last().yMax) / 2 * scale);
                const int gray = qGray(image.pixel(x, y));
                if (half) {
                    // Darker than the white paper and much lighter than ink: both limits matter,
                    // because a dark pixel would mean that the sample had hit a letter or a rule.
                    QVERIFY2(gray > 180 && gray < 245, qPrintable(QString::number(gray)));
                    ++bands;
                } else {
                    // The background beside an ordinary row must be practically white, so the band
                    // cannot pass by tinting the whole table.
                    QVERIFY2(gray > 250, qPrintable(text));
                    ++rows;
                }
            }
        }
        Find<QLineEdit>("NeckDiameter")->clear();
        Find<QLineEdit>("ToolWidth")->setText(QStringLiteral("0"));
        // Exactly one: the line must be there, and it may not be repeated on the pages that carry
        // on the second half.
        QCOMPARE(bands, 1);
        // The first run's table has 200 rows. More than 300 shows that a longer table was really
        // read, and that the check for a white background had rows to work on.
        QVERIFY(rows > 300);
    }

    // The other forms' sheets: the header names the form and its inputs as the report does, and
    // every cut stands on the paper once, in order, the second half's too.
    void forms_sheetNamesTheFormAndGivesEveryCut_data() {
        // The button is the form's radio button. The texts are a flat list of pairs, a field's
        // name and then what is typed into it, and the form lines are what report and sheet must
        // both say.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("formLines");
        QTest::newRow("edge") << "FormEdge" << QStringList{"EdgeRadius", "3"}
                              << QStringList{"Form = Edge Radius", "Edge Radius = 3"};
        QTest::newRow("shaft") << "FormShaft"
                               << QStringList{"BarDiameter",   "25", "BallCentre",   "15",
                                              "ShaftDiameter", "10", "NeckDiameter", "8",
                                              "ToolWidth",     "3"}
                               << QStringList{"Form = Ball On A Shaft", "Ball Centre = 15",
                                              "Shaft Diameter = 10"};
    }

    void forms_sheetNamesTheFormAndGivesEveryCut() {
        QFETCH(QString, button);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, formLines);
        Find<QRadioButton>(qPrintable(button))->setChecked(true);
        // Steps through the pairs; i + 1 < size() keeps the second of a pair in range. The ten
        // strings of the shaft give five rounds, with i = 0, 2, 4, 6 and 8.
        for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
            Find<QLineEdit>(qPrintable(texts[i]))->setText(texts[i + 1]);
        }
        // The report is checked before the PDF, so that an input which did not take effect shows
        // up here and is not mistaken for an error of the sheet.
        for (const QString& line : formLines) {
            QVERIFY2(ReportLines().contains(line), qPrintable(line));
        }
        const QString pdf = ExportPdf(QStringLiteral("form.pdf"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QStringList lines;
        for (const QStringList& page : PagesOfText(pdf)) {
            lines << page;
        }
        for (const QString& line : formLines) {
            QVERIFY2(lines.contains(line), qPrintable(line));
        }
        QStringList rows;
        for (const QString& line : lines) {
            if (CutRow.match(line).hasMatch()) {
                rows << line;
            }
        }
        // Guards the comparison below against passing with two empty lists.
        QVERIFY(rows.size() > 30);
        QCOMPARE(rows, ReportRows());
    }

    void cancelledExport_writesNothing() {
        const QString before = window_->form->ProfileFileName;
        // No answer has been queued, which stands for pressing Cancel in the save question. The
        // question itself must still have been asked once.
        Find<QAction>("ExportPdf1")->trigger();
        QCOMPARE(window_->dialogs.saveQuestions.size(), std::size_t{1});
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QCOMPARE(window_->form->ProfileFileName, before);
        // An empty folder also shows that no temporary file was left behind.
        QCOMPARE(QDir(window_->folder.path()).entryList(QDir::Files), QStringList());
    }

    void unwritableTarget_saysSoAndHarmsNothing_data() {
        // Three targets that cannot become a sheet: a path whose folder does not exist, a named
        // pipe, and a name already taken by a folder. The pipe matters because opening one for
        // writing normally waits until somebody reads from it, which would hang the window.
        QTest::addColumn<QString>("kind");
        QTest::newRow("no such folder") << "missing";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    void unwritableTarget_saysSoAndHarmsNothing() {
        QFETCH(QString, kind);
        QString target = Path(QStringLiteral("sheet.pdf"));
        if (kind == QLatin1String("missing")) {
            target = Path(QStringLiteral("no such folder/sheet.pdf"));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else {
            QVERIFY(QDir(window_->folder.path()).mkdir(QStringLiteral("sheet.pdf")));
        }
        // Listed before the attempt and compared after it. QDir::System is needed for the pipe,
        // which QDir does not count among the files, so the list would leave it out.
        const QStringList entries =
            QDir(window_->folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        window_->dialogs.saveAnswers.push_back(target);
        Find<QAction>("ExportPdf1")->trigger();
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Cannot create file ") + target + "."});
        QCOMPARE(window_->dialogs.messages.front().icon, globturn::MessageIcon::Error);
        QCOMPARE(QDir(window_->folder.path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 entries);
        // The list of names cannot tell whether the pipe was replaced by an ordinary file of the
        // same name, so this looks at its kind. The other two rows pass here without a check.
        QVERIFY(kind != QLatin1String("fifo") || !QFileInfo(target).isFile());
    }

    void exportOverAnEarlierSheet_replacesIt() {
        const QString pdf = Path(QStringLiteral("sheet.pdf"));
        QVERIFY(globturn::WriteAll(pdf, "an older sheet"));
        ExportPdf(QStringLiteral("sheet.pdf"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
        // The sheet alone in the folder: the new one took the old one's place and left no
        // temporary file or backup beside it.
        QCOMPARE(QDir(window_->folder.path()).entryList(QDir::Files), QStringList{"sheet.pdf"});
    }

    // The sheet prints the report area's text as it stands; lines it cannot place in the table
    // are printed as they are.
    void handEditedText_isPrintedAsItStands_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("recognised");
        QTest::newRow("notes among and after the rows") << "notes" << true;
        QTest::newRow("column header deleted") << "no header" << false;
    }

    void handEditedText_isPrintedAsItStands() {
        QFETCH(QString, edit);
        QFETCH(bool, recognised);
        QStringList lines = ReportLines();
        if (edit == QLatin1String("notes")) {
            // Index 100 lies well inside the rows, since the header block takes some twenty lines
            // and the 200 cuts follow it.
            lines.insert(100, QStringLiteral("tool sharpened here"));
            lines << QString() << QStringLiteral("checked by J. 15/12");
        } else {
            // A QStringList's indexOf() with a regular expression asks for a match of the whole
            // entry, hence the ".*" at the end.
            lines.removeAt(lines.indexOf(QRegularExpression(QStringLiteral("  N  .*"))));
        }
        Report()->setPlainText(lines.join(QLatin1Char('\n')));
        const QString pdf = ExportPdf(QStringLiteral("sheet.pdf"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        const QList<QStringList> pages = PagesOfText(pdf);
        QStringList printed;
        int headers = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QCOMPARE(pages.at(p).last(),
                     QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size()));
            printed << pages.at(p);
            headers += int(pages.at(p).count(ColumnHeader));
        }
        // A table that is recognised has its header once on every page, so there are as many
        // headers as pages. With the header line deleted the rows are printed as plain text, and
        // no page may add a header of its own.
        QCOMPARE(headers, recognised ? int(pages.size()) : 0);
        qsizetype from = 0;
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty()) {
                continue;
            }
            // The lines are squeezed like the PDF's text before the search, and blank ones are
            // skipped above because PagesOfText drops them.
            const qsizetype at = printed.indexOf(line.simplified(), from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line));
            from = at + 1;
        }
    }

    // The height pdftotext gives the words of the page's cut rows: the table's font size.
    static double RowHeight(const PageWords& page) {
        // Stops at the first cut row, as the table has one font size per page. A page without cut
        // rows gives 0, which the caller's check for more than 6 points catches.
        for (const QList<Word>& line : LinesOf(page)) {
            QStringList words;
            for (const Word& word : line) {
                words << word.text;
            }
            if (CutRow.match(words.join(QLatin1Char(' '))).hasMatch()) {
                return line.first().yMax - line.first().yMin;
            }
        }
        return 0;
    }

    // A long note typed below the table is wrapped at the page's width: the table keeps the
    // size it has without the note, and the note's every character is printed within the page.
    void longNote_isWrappedAndTheTableKeepsItsSize_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("blanks");
        QTest::newRow("309 characters, words") << 309 << true;
        QTest::newRow("20000 characters, one word") << 20000 << false;
    }

    void longNote_isWrappedAndTheTableKeepsItsSize() {
        QFETCH(int, length);
        QFETCH(bool, blanks);
        // Measured on the second page, at index 1, since the first has to share its space with the
        // picture.
        const double plainHeight = RowHeight(WordsOf(ExportPdf(QStringLiteral("plain.pdf"))).at(1));
        QVERIFY(plainHeight > 6);
        QString note;
        // The letters q, x and z go round in turn, with a blank after every seventh letter if
        // asked for: "qxzqxzq xzqxzqx ...". A letter lost or printed twice breaks the sequence,
        // and words made of these three alone are easy to tell from the sheet's own. A blank may
        // bring the note one over the length, so it is cut back afterwards.
        for (int i = 0; note.size() < length; ++i) {
            note += QLatin1Char("qxz"[i % 3]);
            if (blanks && i % 7 == 6) {
                note += QLatin1Char(' ');
            }
        }
        note.truncate(length);
        Report()->setPlainText(Report()->toPlainText() + QLatin1Char('\n') + note);
        QElapsedTimer timer;
        timer.start();
        const QString pdf = ExportPdf(QStringLiteral("noted.pdf"));
        // The time is written to the log for information; no check depends on it.
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        const QList<PageWords> pages = WordsOf(pdf);
        qInfo("%d characters: %lld pages in %lld ms, rows %.2f high (%.2f without)", length,
              qlonglong(pages.size()), qlonglong(elapsed), RowHeight(pages.at(1)), plainHeight);
        // An upper limit as well as a lower one: even 20000 characters without a blank must be
        // broken into full lines and not spread over page after page.
        QVERIFY(pages.size() >= 5 && pages.size() < 20);
        QCOMPARE(RowHeight(pages.at(1)), plainHeight);
        // The note follows the table, which the first page cannot hold with the picture.
        QString printed;
        for (const PageWords& page : pages) {
            for (const Word& word : page.words) {
                QVERIFY2(word.xMin >= 0 && word.xMax <= page.width, qPrintable(word.text));
                // The loop variable refers to the list's own element, so comparing addresses tells
                // whether this is the first page.
                if (&page != &pages.first() &&
                    word.text.contains(QRegularExpression(QStringLiteral("^[qxz]+$")))) {
                    printed += word.text;
                }
            }
        }
        // The pieces found on the pages were joined without blanks, so neither the note's own
        // blanks nor the places where it was wrapped may count in the comparison.
        QString letters = note;
        letters.remove(QLatin1Char(' '));
        QCOMPARE(printed, letters);
    }

    // A page too narrow for the table even at the smallest readable size says so rather than
    // printing the table too small to read; the header block and the rest are still printed.
    void pageTooNarrowForTheTable_saysSo() {
        // 60 mm are 170 points, against the 425 of the 150 mm page on which the table still fits
        // when made smaller.
        window_->dialogs.pdfPageSize = QPageSize(QSizeF(60, 150), QPageSize::Millimeter);
        const QString pdf = PrintToPdf(QStringLiteral("narrow.pdf"));
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        const QList<QStringList> pages = PagesOfText(pdf);
        QStringList printed;
        for (const QStringList& lines : pages) {
            printed << lines;
        }
        // On so narrow a page the message is wrapped over several lines; joined with blanks it can
        // be searched as one sentence.
        const QString all = printed.join(QLatin1Char(' '));
        QVERIFY2(all.contains(QStringLiteral(
                     "The table is too wide for this page even at 6 points: choose a wider "
                     "paper, landscape or fewer columns.")),
                 qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("Cross feed: positive")), qPrintable(all));
        for (const QStringList& lines : pages) {
            for (const QString& line : lines) {
                // Neither a row nor the column header may appear: the message takes the place of
                // the whole table.
                QVERIFY2(!CutRow.match(line).hasMatch() && line != ColumnHeader, qPrintable(line));
            }
        }
        for (const PageWords& page : WordsOf(pdf)) {
            for (const Word& word : page.words) {
                QVERIFY2(word.xMin >= 0 && word.xMax <= page.width, qPrintable(word.text));
                // The limit of 6 points holds for the remaining text too, so the header block may
                // not be shrunk to fit but has to be wrapped.
                QVERIFY2(word.yMax - word.yMin >= 6, qPrintable(word.text));
            }
        }
    }

    // A cut row edited by hand is marked in the margin and the table is followed by a note;
    // the other rows print as they are. Blanks between the cells are no edit.
    void handEditedRow_isMarkedEdited_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("marked");
        QTest::newRow("the last cell's value") << "value" << true;
        QTest::newRow("the first cell's sign") << "sign" << true;
        QTest::newRow("blanks only") << "blanks" << false;
    }

    void handEditedRow_isMarkedEdited() {
        QFETCH(QString, edit);
        QFETCH(bool, marked);
        QStringList lines = ReportLines();
        // The whole line must match: blanks, the number 100, a blank and then the cells. The blank
        // after the number keeps a longer number such as 1000 from matching.
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("^ *100 .*")));
        QVERIFY(at > 0);
        // A reference into the list, so the edits below change the line that is then put back into
        // the report area.
        QString& row = lines[at];
        if (edit == QLatin1String("value")) {
            // Puts a 7 in place of the first digit after the row's last decimal point, so that a
            // last cell of 12.4 would read 12.7.
            row.replace(row.lastIndexOf(QLatin1Char('.')) + 1, 1, QLatin1Char('7'));
        } else if (edit == QLatin1String("sign")) {
            // The group takes all but the last of the blanks after the number, and that last one
            // becomes the minus sign: "100   0.05" turns into "100  -0.05". The row keeps its
            // length, so what differs is the value and not the columns.
            row.replace(QRegularExpression(QStringLiteral("^( *100 +) ")), QStringLiteral("\\1-"));
            QVERIFY(row.contains(QStringLiteral(" -")));
        } else {
            // Every pair of blanks becomes three. The cells move apart but keep their values, so
            // the row must not be marked.
            row.replace(QStringLiteral("  "), QStringLiteral("   "));
        }
        Report()->setPlainText(lines.join(QLatin1Char('\n')));
        // The mark stands left of the row on the same line, so pdftotext reads it as the line's
        // first word.
        const QString expectedRow = QStringLiteral("edited ") + row.simplified();
        for (const QString& pdf : {ExportPdf(QStringLiteral("exported.pdf")),
                                   PrintToPdf(QStringLiteral("printed.pdf"))}) {
            QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
            QStringList printed;
            for (const QStringList& page : PagesOfText(pdf)) {
                printed << page;
            }
            // Picks out every printed line that contains the word, so the comparison below also
            // shows that no other row was marked.
            const QStringList marks = printed.filter(QStringLiteral("edited"));
            const QString note =
                QStringLiteral("Rows marked edited differ from the computed table.");
            if (marked) {
                QCOMPARE(marks, (QStringList{expectedRow, note}));
                // The mark stands on the paper, in the margin left of the row's tick box.
                bool inMargin = false;
                for (const PageWords& page : WordsOf(pdf)) {
                    for (const Word& mark : page.words) {
                        for (const Word& number : page.words) {
                            // One pair on one page is enough: the mark lies on the paper, leaves
                            // more than 8 points before the row's number for the tick box, and its
                            // bottom is within 2 points of the number's. The tolerance allows for
                            // a mark in another font size.
                            inMargin = inMargin || (mark.text == QLatin1String("edited") &&
                                                    number.text == QLatin1String("100") &&
                                                    mark.xMin > 0 && mark.xMax + 8 < number.xMin &&
                                                    std::abs(mark.yMax - number.yMax) < 2);
                        }
                    }
                }
                QVERIFY(inMargin);
                // The note follows the table's last row.
                QVERIFY(printed.indexOf(note) > printed.indexOf(ReportRows().last()));
            } else {
                QCOMPARE(marks, QStringList());
            }
            // Counts lines that equal the row exactly. A marked row's line begins with "edited",
            // so the bare row must not occur; an unmarked one must occur once.
            QCOMPARE(printed.count(row.simplified()), qsizetype(marked ? 0 : 1));
        }
    }

    // The first page says how to cut, in numbered lines after the feed directions and before
    // the table; later pages do not repeat it.
    void firstPage_givesTheProcedure() {
        const QString pdf = ExportPdf(QStringLiteral("sheet.pdf"));
        const QList<QStringList> pages = PagesOfText(pdf);
        QVERIFY(pages.size() >= 2);
        // Joined with blanks, so that a step wrapped at the page's width is found as one sentence.
        const QString first = pages.first().join(QLatin1Char(' '));
        qsizetype from = first.indexOf(QStringLiteral("Cross feed: positive"));
        QVERIFY(from > 0);
        for (const QString& words :
             {QStringLiteral("At the lathe:"),
              QStringLiteral("1. Set both dial origins with the first stretch's tool touching: "
                             "the carriage's with the tool on the end face, the cross slide's "
                             "with the tool on the bar's surface."),
              QStringLiteral("2. For each row: back the cross slide out, then wind the carriage to "
                             "XT/XD, always moving towards the chuck, so the leadscrew's backlash "
                             "is taken up the same way each time."),
              QStringLiteral("3. Feed the cross slide in to YT/YD, coming from outside."),
              QStringLiteral("4. Traverse, or plunge, as the row's stretch says below, then tick "
                             "the row's box."),
              QStringLiteral("5. XT and YT count whole turns past the origin mark; XD and YD the "
                             "divisions after them."),
              QStringLiteral("Flank 1, rows 0 to 199: the facing tool; XF reads its chuck-side "
                             "corner."),
              QStringLiteral("Rows 0 to 199: traverse out towards the end of the bar, past the "
                             "end face."),
              ColumnHeader}) {
            const qsizetype at = first.indexOf(words, from);
            // Strictly greater, because a hit moves the start to the end of its words and at least
            // a blank separates it from the next. The column header comes last in the list, which
            // proves that the whole procedure stands before the table.
            QVERIFY2(at > from, qPrintable(QStringLiteral("missing or out of order: ") + words));
            from = at + words.size();
        }
        for (qsizetype p = 1; p < pages.size(); ++p) {
            QVERIFY(!pages.at(p).join(QLatin1Char(' ')).contains(QStringLiteral("At the lathe")));
        }
    }

    // A long sheet shows its progress with Cancel while the window goes on answering; a
    // cancelled export leaves no file, nor harms the one it would have replaced.
    void longExport_showsProgress_andCancelLeavesNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("earlier");
        QTest::newRow("cancelled") << true << false;
        QTest::newRow("cancelled over an earlier sheet") << true << true;
        QTest::newRow("to the end") << false << false;
    }

    void longExport_showsProgress_andCancelLeavesNothing() {
        QFETCH(bool, cancel);
        QFETCH(bool, earlier);
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        // So fine a feed makes more than 1500 rows, against 200 at the first run, and the drawing
        // then takes long enough for the progress dialog to appear.
        Find<QLineEdit>("LongitudinalFeed")->setText(QStringLiteral("0.005"));
        QVERIFY(ReportRows().size() > 1500);
        const QString pdf = Path(QStringLiteral("sheet.pdf"));
        if (earlier) {
            QVERIFY(globturn::WriteAll(pdf, "an older sheet"));
        }
        int ticks = 0;
        int shown = 0;
        bool cancelButton = false;
        QTimer watcher;
        // An interval of 0 fires whenever the event loop has nothing else to do. ExportPdf does
        // not return until the export is over, so the dialog can be watched and cancelled from the
        // events handled meanwhile, and from nowhere else in the test.
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, this, [&] {
            ++ticks;
            auto* dialog =
                window_->form->findChild<QProgressDialog*>(QStringLiteral("SheetProgress"));
            // There is no dialog before the export creates it, and it may exist for a while before
            // it is shown.
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            ++shown;
            const auto buttons = dialog->findChildren<QPushButton*>();
            cancelButton = cancelButton || std::any_of(buttons.begin(), buttons.end(), [](auto* b) {
                               return b->text() == QLatin1String("Cancel");
                           });
            // Waits until the progress stands at 3, so that the cancel strikes in the middle of
            // the work and not before it has begun.
            if (cancel && dialog->value() >= 3) {
                dialog->cancel();
            }
        });
        watcher.start();
        ExportPdf(QStringLiteral("sheet.pdf"));
        watcher.stop();
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QVERIFY2(shown > 0 && cancelButton, "no progress dialog with Cancel");
        // The window's timers ran while the pages were drawn.
        QVERIFY(ticks >= 2);
        if (cancel) {
            // After a cancel the file exists exactly when it did before, and an earlier one must
            // still have its old bytes.
            QCOMPARE(QFileInfo::exists(pdf), earlier);
            if (earlier) {
                QCOMPARE(ReadAll(pdf), QByteArray("an older sheet"));
            }
            // The list of files shows in addition that no half-written sheet is left under another
            // name.
            QCOMPARE(QDir(window_->folder.path()).entryList(QDir::Files),
                     earlier ? QStringList{"sheet.pdf"} : QStringList());
        } else {
            QVERIFY(PageCount(pdf) > 30);
        }
        // The dialog must be gone and not merely hidden, or one more would gather under the window
        // with every export.
        QVERIFY(window_->form->findChild<QProgressDialog*>() == nullptr);
    }

    // What is shown is what is saved: a job whose table an error ends, opened over the first
    // run's table, is that table everywhere: the report area (its rows so far and the error's
    // line), the status bar, the picture, Save (Rich Text as the classic Data.rtf), Save As CSV,
    // Export PDF and Export Picture. Each command shows the error's box first.
    void jobEndedByAnError_everyOutputIsItsTable() {
        // Each value fits into a double, whose largest is about 1.8e308, so the job can be read.
        // Multiplied together they give 1e310, which does not fit, and the error comes while the
        // table is computed, after its first row.
        const QString job = Path(QStringLiteral("overflow.globturn"));
        QVERIFY(globturn::WriteAll(
            job, "[Job]\nVersion = 1\nBallDiameter = 1e155\nLongitudinalFeed = 1e155\n"));
        window_->form->OpenJob(job);
        // Opening the job shows no box: the error stands in the report and the status bar. The
        // boxes come with the commands below and are counted at the end.
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        const QString error = QStringLiteral("Floating point overflow.");
        const globturn::CutSchedule& schedule = window_->form->Schedule();
        QCOMPARE(schedule.Job.BallDiameter, 1e155);
        QCOMPARE(schedule.Rows.size(), std::size_t{1});
        const QStringList shown = ReportLines();
        QCOMPARE(shown.value(2), QStringLiteral("Ball diameter = 1E155"));
        QCOMPARE(shown.last(), error);
        QCOMPARE(ReportRows().size(), 1);
        QCOMPARE(Find<QStatusBar>("StatusBar")->currentMessage(), error);
        QVERIFY(QString::fromStdString(window_->form->Picture().Description)
                    .contains(QStringLiteral("1 cut up to the error")));

        Find<QAction>("Save1")->trigger(); // Data.rtf, as at the first run
        const QString rtf = QString::fromUtf8(ReadAll(Path(QStringLiteral("Data.rtf"))));
        QVERIFY(rtf.contains(QStringLiteral("Ball diameter = 1E155")));
        QVERIFY(rtf.contains(error));
        // The first run's diameter must be gone, or the file would hold the table that was shown
        // before the job was opened.
        QVERIFY(!rtf.contains(QStringLiteral("Ball diameter = 20")));

        const QString csv = Path(QStringLiteral("overflow.csv"));
        window_->dialogs.saveAnswers.push_back(csv);
        Find<QAction>("SaveAs1")->trigger();
        // The expected text is made from the window's own schedule, so the file must match it byte
        // for byte.
        const std::string cells = globturn::CutCsvText(schedule, globturn::ShownColumns(), '.');
        QCOMPARE(ReadAll(csv), QByteArray(cells.data(), static_cast<qsizetype>(cells.size())));
        QCOMPARE(ReadAll(csv).count('\n'), 2); // the column names and row 0

        QStringList sheet;
        for (const QStringList& page : PagesOfText(ExportPdf(QStringLiteral("overflow.pdf")))) {
            sheet << page;
        }
        QVERIFY(sheet.contains(QStringLiteral("Ball diameter = 1E155")));
        QVERIFY(sheet.contains(error));
        QStringList sheetRows;
        for (const QString& line : sheet) {
            if (CutRow.match(line).hasMatch()) {
                sheetRows << line;
            }
        }
        QCOMPARE(sheetRows, ReportRows());

        window_->dialogs.saveAnswers.push_back(Path(QStringLiteral("overflow.svg")));
        Find<QAction>("ExportPicture1")->trigger();
        QVERIFY(ReadAll(Path(QStringLiteral("overflow.svg"))).contains("1 cut up to the error"));

        // One box for each of the four commands, Save, Save As, Export PDF and Export Picture, and
        // none besides.
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList({error, error, error, error}));
    }

    // With a decimal comma the cells contain commas themselves, so the fields are separated by
    // semicolons there. The LH rows add a column to the table.
    void saveAsCsv_givesAStrictReaderTheTablesCells_data() {
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<bool>("leftover");
        QTest::addColumn<QString>("delimiter");
        QTest::newRow("full stop") << "." << false << ",";
        QTest::newRow("full stop, LH") << "." << true << ",";
        QTest::newRow("comma") << "," << false << ";";
        QTest::newRow("comma, LH") << "," << true << ";";
    }

    void saveAsCsv_givesAStrictReaderTheTablesCells() {
        QFETCH(QString, decimalPoint);
        QFETCH(bool, leftover);
        QFETCH(QString, delimiter);
        // Takes the place of the window init() opened, because the decimal point has to be set
        // before the form is opened.
        window_ = std::make_unique<globturn::WindowFixture>();
        window_->regional.decimalPoint = decimalPoint;
        window_->form = window_->Open();
        Find<QCheckBox>("LH")->setChecked(leftover);

        // The ending is in capitals on purpose: it must be recognised as CSV all the same.
        const QString csv = Path(QStringLiteral("cuts.CSV"));
        window_->dialogs.saveAnswers.push_back(csv);
        Find<QAction>("SaveAs1")->trigger();
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        // Unlike the PDF export, Save As makes its file the current one, and the Save at the end
        // of the test writes to it again.
        QCOMPARE(window_->form->ProfileFileName, csv);
        const QByteArray bytes = ReadAll(csv);
        // No byte order mark in front. The next three checks say that the last record is ended
        // too, and that line feeds and carriage returns occur solely in pairs.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));

        // The table's cells: the words of the report's column header and of each row.
        QList<QStringList> cells;
        for (const QString& line : ReportLines()) {
            const QStringList words = line.simplified().split(QLatin1Char(' '));
            // The header is the first line that begins with N and has no "=", which passes over
            // the legend's "N = ..." line. A row then needs as many words as the header and the
            // next number in turn: with the header alone in the list that is 1 - 1 = 0. toInt()
            // also gives 0 for a word that is no number, so lines beginning with "Largest" are
            // ruled out by name.
            if (cells.isEmpty() ? words.first() == QLatin1String("N") && !line.contains('=')
                                : words.size() == cells.first().size() &&
                                      words.first().toInt() == cells.size() - 1 &&
                                      !line.startsWith(QLatin1String("Largest"))) {
                cells << words;
            }
        }
        // The column names and the 200 cuts, numbered 0 to 199.
        QCOMPARE(cells.size(), 201);
        QCOMPARE(cells.first().contains(QStringLiteral("LH")), leftover);
        // newline='' leaves the line ends to the csv module, and strict=True makes it raise an
        // error on malformed input instead of guessing. The records come back as JSON, so that a
        // comma or a quote inside a field cannot blur where it ends.
        const QString read = ToolOutput(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv, json, sys\n"
                            "with open(sys.argv[1], encoding='utf-8', newline='') as f:\n"
                            "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], "
                            "strict=True))))\n"),
             csv, delimiter});
        QList<QStringList> records;
        for (const QJsonValue record : QJsonDocument::fromJson(read.toUtf8()).array()) {
            QStringList fields;
            for (const QJsonValue field : record.toArray()) {
                fields << field.toString();
            }
            records << fields;
        }
        // The sizes are compared first, so that a reader that failed is reported with the start of
        // its output.
        QVERIFY2(records.size() == cells.size(), qPrintable(read.left(300)));
        // Compared as text, not as numbers, so the decimal comma and the count of decimals must be
        // the report's own.
        QCOMPARE(records, cells);

        // CSV is the computed table: a hand edit of the report area does not reach it.
        Report()->setPlainText(QStringLiteral("edited away"));
        Find<QAction>("Save1")->trigger();
        QCOMPARE(ReadAll(csv), bytes);
    }
};

QTEST_MAIN(RunSheetWindowTest)
#include "run_sheet_window_test.moc"
