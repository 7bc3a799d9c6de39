// The report commands: Save and Save As in both formats, Print to a PDF, Help and Exit.
#include "test_tools.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using globturn::MessageIcon;
using globturn::MissingTools;
using globturn::ReadAll;
using globturn::ToolOutput;

namespace {

// The kind of file system entry at `path`, not following a link.
mode_t KindOf(const QString& path) {
    // A failed lstat, as on a missing path, gives 0, so comparing the results before and after a
    // save also shows an entry that appeared or vanished. Permissions are masked out and do not
    // count.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Binding a UNIX socket makes its entry in the file system, and the entry outlives the close. The
// test is left with a socket that nobody listens on.
bool MakeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Refuses a name that would leave no byte for the terminating zero, which address{} has
    // already put in place. With the 108 bytes Linux gives sun_path, 107 is the longest name
    // taken.
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The && keeps bind from being called with a descriptor that socket() failed to give.
    const bool bound =
        socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

} // namespace

// The tests drive the window through its actions and put recorders in place of its dialogs. A test
// therefore queues the answers a dialog is to give before it triggers the command, and reads the
// questions and messages afterwards. Nothing waits for a user.
class BallCommandsTest : public QObject, globturn::WindowTest {
    Q_OBJECT

private:
    QString ReportText() const { return Report()->toPlainText(); }
    // What a plain text save must hold, byte for byte: UTF-8, CRLF between the lines and one more
    // after the last. The text is read from the report at the moment of the call, so after an edit
    // it must be called again.
    QByteArray PlainFile() const { return ReportText().toUtf8().replace('\n', "\r\n") + "\r\n"; }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    // Qt Test calls this before each test and again before each data row, so a row never sees the
    // files or the messages of the one before it.
    void init() { OpenInNewFolder(); }

    void cleanup() { window_.reset(); }

    void saveOnFirstRun_writesRichTextBesideTheProgram() {
        // unrtf is a separate program, so a machine without it skips the test and does not fail
        // it.
        if (const QString missing = MissingTools({"unrtf"}); !missing.isEmpty()) {
            QSKIP(qPrintable(missing + " not installed (scripts/install-deps.sh installs it)"));
        }
        Find<QAction>("Save1")->trigger();
        // The first save asks nothing, because the window starts with a file name of its own,
        // Data.rtf in its folder.
        QVERIFY(window_->dialogs.saveQuestions.empty());
        QVERIFY(window_->dialogs.messages.empty());
        const QByteArray rtf = ReadAll(Path(QStringLiteral("Data.rtf")));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("\\fmodern"));
        QVERIFY(rtf.contains("Courier New"));
        // RTF gives sizes in half points, so this is 10-point type. Together with the fixed-pitch
        // family above, it keeps the columns in line.
        QVERIFY(rtf.contains("\\fs20"));
        // Looked for in the raw file because the blanks that line up the columns must survive, and
        // the reader used below would squeeze them.
        QVERIFY(rtf.contains("  0    0.000    0.000   10.000    0.000    0.000"));
        // An independent reader gets every line back (it squeezes runs of blanks).
        const QString text = ToolOutput(
            QStringLiteral("unrtf"), {QStringLiteral("--text"), Path(QStringLiteral("Data.rtf"))});
        QVERIFY2(text.contains(QStringLiteral("Incremental Sphere Turning Data\n")),
                 qPrintable(text));
        // The last of the 200 cuts of the first-run job. After 199 steps of 0.05 the tool is at
        // 9.950, which is 398 divisions of 0.025; at 100 divisions a turn the dial shows 3 turns
        // and 98.0.
        QVERIFY(
            text.contains(QStringLiteral("\n199 9.950 0.050 0.000 0.000 20.000 3 98.0 0 0.0\n")));
    }

    // Only what follows the last dot of the file's own name counts, in either letter case. The
    // rows with a dot in the folder would fail if the whole path were searched, and those ending
    // in .txt would fail if the first extension won.
    void formatFollowsTheExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::newRow(".rtf") << "a.rtf"
                              << "rtf";
        QTest::newRow(".RTF") << "b.RTF"
                              << "rtf";
        QTest::newRow(".Rtf") << "c.Rtf"
                              << "rtf";
        QTest::newRow(".txt") << "d.txt"
                              << "text";
        QTest::newRow("none") << "e"
                              << "text";
        QTest::newRow("dot in folder") << "f.rtf.d/report"
                                       << "text";
        QTest::newRow(".rtf.txt") << "g.rtf.txt"
                                  << "text";
        QTest::newRow(".csv") << "h.csv"
                              << "csv";
        QTest::newRow(".CSV") << "i.CSV"
                              << "csv";
        QTest::newRow(".csv.txt") << "j.csv.txt"
                                  << "text";
        QTest::newRow("dot csv in folder") << "f.csv.d/report"
                                           << "text";
    }

    void formatFollowsTheExtension() {
        QFETCH(QString, name);
        QFETCH(QString, format);
        // Both dotted folders must be there before the save, or the rows that write into them
        // would fail for want of a folder and say nothing about the format.
        QDir(window_->folder.path()).mkpath(QStringLiteral("f.rtf.d"));
        QDir(window_->folder.path()).mkpath(QStringLiteral("f.csv.d"));
        // Setting the name directly goes round the Save As dialog, so the row tests the choice of
        // format alone.
        window_->form->ProfileFileName = Path(name);
        Find<QAction>("Save2")->trigger();
        QVERIFY(window_->dialogs.messages.empty());
        const QByteArray bytes = ReadAll(Path(name));
        if (format == QLatin1String("rtf")) {
            QVERIFY(bytes.startsWith("{\\rtf1"));
        } else if (format == QLatin1String("csv")) {
            QVERIFY(bytes.startsWith("N,XF,DX,YF,DY,WD,XT,XD,YT,YD\r\n0,0.000,0.000,10.000,"));
            // One header line and the cuts 0 to 199, each ended by CRLF: 1 + 200.
            QCOMPARE(bytes.count("\r\n"), 201);
        } else {
            QCOMPARE(bytes, PlainFile());
        }
    }

    void saveAsText_thenSave_writesTextToTheSamePath() {
        const QString chosen = Path(QStringLiteral("job.txt"));
        // Queued before the trigger, since the command has run to its end, dialog included, by the
        // time trigger() returns.
        window_->dialogs.saveAnswers.push_back(chosen);
        Find<QAction>("SaveAs1")->trigger();
        QCOMPARE(window_->dialogs.saveQuestions.size(), std::size_t{1});
        const auto& question = window_->dialogs.saveQuestions.front();
        QCOMPARE(question.title, QStringLiteral("Save Profile As..."));
        QCOMPARE(question.presetPath, Path(QStringLiteral("Data.rtf")));
        QCOMPARE(question.filter,
                 QStringLiteral("Rich Text Files (*.rtf);;CSV Files (*.csv);;All Files (*)"));
        QCOMPARE(question.defaultSuffix, QStringLiteral("rtf"));
        // The chosen path becomes the current file. That is why the plain Save further down goes
        // to job.txt without asking.
        QCOMPARE(window_->form->ProfileFileName, chosen);
        QCOMPARE(ReadAll(chosen), PlainFile());

        // The user edits the report by hand; Save takes the text as it stands.
        Find<QPlainTextEdit>("RichEdit1")->appendPlainText(QStringLiteral("checked by J. — 15/12"));
        Find<QAction>("Save1")->trigger();
        QCOMPARE(ReadAll(chosen), PlainFile());
        // The dash must come out as its three UTF-8 bytes; text written in a one-byte code page
        // would fail here.
        QVERIFY(ReadAll(chosen).endsWith("checked by J. \xE2\x80\x94 15/12\r\n"));
        // Had Save gone back to the name the window started with, this file would now exist.
        QVERIFY(!QFile::exists(Path(QStringLiteral("Data.rtf"))));
    }

    void cancelledSaveAs_changesNothing() {
        const QString before = window_->form->ProfileFileName;
        // No answer was queued, which stands for a dialog closed with Cancel.
        Find<QAction>("SaveAs2")->trigger();
        QCOMPARE(window_->form->ProfileFileName, before);
        // The folder holds no file at all, not even the settings, which are not written while the
        // window is open.
        QCOMPARE(QDir(window_->folder.path()).entryList(QDir::Files), QStringList());
    }

    void unwritablePath_showsTheBoxAndLosesNothing() {
        const QString previous = Path(QStringLiteral("kept.txt"));
        window_->form->ProfileFileName = previous;
        // A save that succeeds first, so that there is a file the failing one could damage.
        window_->form->Save1Click();
        const QByteArray kept = ReadAll(previous);

        const QString impossible = Path(QStringLiteral("no such folder/job.txt"));
        window_->dialogs.saveAnswers.push_back(impossible);
        Find<QAction>("SaveAs1")->trigger();
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Cannot create file ") + impossible + "."});
        QCOMPARE(window_->dialogs.messages.front().icon, MessageIcon::Error);
        // The path that failed stays the current one, while the file saved before keeps its bytes
        // and the report keeps its text.
        QCOMPARE(window_->form->ProfileFileName, impossible);
        QCOMPARE(ReadAll(previous), kept);
        // 24 heading lines and 200 rows, as before the failure.
        QCOMPARE(ReportText().split(QLatin1Char('\n')).size(), 224);
    }

    void targetThatIsNoRegularFile_isRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("socket") << "socket";
        QTest::newRow("link to a FIFO") << "link to fifo";
        QTest::newRow("link to a device") << "link to device";
    }

    void targetThatIsNoRegularFile_isRefused() {
        QFETCH(QString, kind);
        // The name the window saves under when nothing else is chosen, so Save runs into the odd
        // entry without a dialog.
        const QString target = Path(QStringLiteral("Data.rtf"));
        // What a link points to: a FIFO, or a null device of our own (never the system's).
        const QString pointee = Path(QStringLiteral("pointee"));
        const QByteArray targetName = QFile::encodeName(target);
        if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for writing normally waits for a reader. A save that opened its
            // target without looking at its kind first could hang here and never reach the
            // message.
            QCOMPARE(::mkfifo(targetName.constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(window_->folder.path()).mkdir(QStringLiteral("Data.rtf")));
        } else if (kind == QLatin1String("socket")) {
            QVERIFY(MakeSocket(target));
        } else if (kind == QLatin1String("link to fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(pointee).constData(), 0600), 0);
            QVERIFY(QFile::link(pointee, target));
        } else {
            // Making a device node takes rights that an ordinary user lacks, so a refusal skips
            // this row and does not count as a failure.
            if (::mknod(QFile::encodeName(pointee).constData(), S_IFCHR | 0600, makedev(1, 3)) !=
                0) {
                QSKIP("device nodes cannot be made here");
            }
            QVERIFY(QFile::link(pointee, target));
        }
        // Kinds and listing are taken before the save and compared after it. A target replaced by
        // a regular file, a link written through or removed, and a temporary file left behind
        // would each show. A pointee that was not made has kind 0 both times.
        const mode_t targetKind = KindOf(target);
        const mode_t pointeeKind = KindOf(pointee);
        // QDir::System is what brings FIFOs, sockets and devices into the listing.
        const QStringList entries =
            QDir(window_->folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        Find<QAction>("Save1")->trigger();
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Cannot create file ") + target + "."});
        QCOMPARE(KindOf(target), targetKind);
        QCOMPARE(KindOf(pointee), pointeeKind);
        QCOMPARE(QDir(window_->folder.path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 entries);
    }

    void installedCopy_savesToDocumentsOrElseHome_data() {
        QTest::addColumn<bool>("documents");
        QTest::newRow("Documents") << true;
        QTest::newRow("no Documents") << false;
    }

    void installedCopy_savesToDocumentsOrElseHome() {
        QFETCH(bool, documents);
        QTemporaryDir home;
        const QByteArray realHome = qgetenv("HOME");
        // A failed QCOMPARE returns from the function at once, so only a guard is sure to put HOME
        // back for the tests that follow in the same process.
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", realHome); });
        // Must come before the form is built: its file name is settled by the time the constructor
        // returns, as the check below shows.
        qputenv("HOME", QFile::encodeName(home.path()));
        // In the row without Documents the first operand is already true, so the folder is not
        // made.
        QVERIFY(!documents || QDir(home.path()).mkdir(QStringLiteral("Documents")));
        const QString folder =
            home.path() + (documents ? QStringLiteral("/Documents/") : QStringLiteral("/"));

        // A program folder that cannot be written, as under /usr.
        TBallForm form({window_->dialogs, window_->regional, QStringLiteral("/proc"),
                        QStringLiteral("Globturn")});
        QCOMPARE(form.ProfileFileName, folder + QStringLiteral("Data.rtf"));
        globturn::Find<QAction>(form, "Save1")->trigger();
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QVERIFY(ReadAll(folder + QStringLiteral("Data.rtf")).startsWith("{\\rtf1"));
    }

    void help_showsTheSixParagraphs() {
        Find<QAction>("Help2")->trigger();
        QCOMPARE(window_->dialogs.messages.size(), std::size_t{1});
        const auto& box = window_->dialogs.messages.front();
        QCOMPARE(box.caption, QStringLiteral("Help"));
        QCOMPARE(box.icon, MessageIcon::Warning);
        // Paragraphs are parted by an empty line, so two line breaks in a row mark a new one. A
        // single break, as after 'Box' in the fourth, stays inside its paragraph.
        const QStringList paragraphs = box.text.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 6);
        QCOMPARE(paragraphs.first(),
                 QStringLiteral("Enter the Bar and Ball Diameter and the longitudinal feed as "
                                "the minimum."));
        QCOMPARE(paragraphs.at(3),
                 QStringLiteral("In the 'Cross Feed' Box\nEnter whether the feed is positive or "
                                "negative, the number of divisions per turn and the feed per "
                                "division. Note that the feed per division MUST be the radius "
                                "reduction of the work per division NOT the diameter reduction "
                                "per division."));
        QVERIFY(box.text.endsWith(QStringLiteral("after completion of the cutting.")));

        // A dial that reads the diameter is told so in place of the radius.
        Find<QCheckBox>("CrossDialReadsDiameter")->setChecked(true);
        Find<QAction>("Help2")->trigger();
        // The recorder keeps the first box too, so the new one is at the back.
        const QString ticked = window_->dialogs.messages.back().text;
        QVERIFY(!ticked.contains(QStringLiteral("MUST be the radius")));
        QVERIFY(ticked.split(QStringLiteral("\n\n"))
                    .at(3)
                    .endsWith(QStringLiteral(
                        "As Cross Dial Reads Diameter is ticked, the feed per division is the "
                        "diameter reduction of the work per division, as the dial reads it.")));
    }

    // Alt+H opens the Help menu; the Planner Help button answers to Alt+L.
    void altH_opensTheHelpMenu() {
        window_->form->show();
        // Keys reach the menu bar through the active window, so the press must wait until the
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
        QTest::keyClick(window_->form.get(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(Find<QMenu>("Help1")->isVisible());
        QTest::keyClick(Find<QMenu>("Help1"), Qt::Key_Escape);
        QTest::keyClick(Find<QMenu>("Help1"), Qt::Key_Escape);
        QCOMPARE(Find<QPushButton>("PlannerHelp")->text(), QStringLiteral("Planner He&lp"));
        // If the key had gone to the help button or chosen the menu's item, a help box would be
        // recorded here.
        QVERIFY(window_->dialogs.messages.empty());
    }

    void print_writesEveryLineInOneJob() {
        if (const QString missing = MissingTools({"pdfinfo", "pdffonts", "pdftotext"});
            !missing.isEmpty()) {
            QSKIP(qPrintable(missing + " not installed (scripts/install-deps.sh installs them)"));
        }
        const QString pdf = Path(QStringLiteral("printed.pdf"));
        window_->dialogs.printToPdf = pdf;
        Find<QAction>("Print1")->trigger();
        QVERIFY(window_->dialogs.messages.empty());
        QVERIFY(QFile::exists(pdf));
        const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Title:\\s+Ball Cutting Profile"))),
            qPrintable(info));
        const QString fonts = ToolOutput(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(fonts.contains(QStringLiteral("Mono")) ||
                     fonts.contains(QStringLiteral("Courier")),
                 qPrintable(fonts));
        // Two to nine pages. Because the digit must be followed by the line's end, 10 or more
        // fails, and so does a single page, which could not hold 224 lines at a readable size.
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[2-9]\n"))));
        // Every report line, in order. The reader guesses the blanks between words from their
        // positions, so runs of blanks are compared as one; the font above keeps the columns.
        const QString text =
            ToolOutput(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                .split(QLatin1Char('\n'))
                .replaceInStrings(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "))
                .join(QLatin1Char('\n'));
        // Each search starts where the last match ended. This proves the order, and it also makes
        // two equal report lines need two places in the PDF.
        qsizetype from = 0;
        for (QString line : ReportText().split(QLatin1Char('\n'))) {
            line = line.simplified();
            // An empty string is found at any position, so it would prove nothing.
            if (line.isEmpty()) {
                continue;
            }
            const qsizetype at = text.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line));
            from = at + line.size();
        }
    }

    void cancelledPrint_printsNothing() {
        // Neither a PDF path nor the consent to a printer has been set, so the print dialog counts
        // as cancelled.
        Find<QAction>("Print2")->trigger();
        QVERIFY(window_->dialogs.messages.empty());
        QCOMPARE(QDir(window_->folder.path()).entryList(QDir::Files), QStringList());
    }

    void printerThatCannotBeOpened_saysSo_data() {
        QTest::addColumn<bool>("anyPrinter");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer at all") << false
                                           << "Cannot print: no printer is available. File > "
                                              "Export PDF writes the same pages to a "
                                              "file.";
        QTest::newRow("file that cannot be written")
            << true << "Cannot print: %1 cannot be written.";
    }

    void printerThatCannotBeOpened_saysSo() {
        QFETCH(bool, anyPrinter);
        QFETCH(QString, message);
        const QString pdf = Path(QStringLiteral("no such folder/printed.pdf"));
        if (anyPrinter) {
            window_->dialogs.printToPdf = pdf;
        } else {
            // This machine has no printer: the dialog is confirmed with nothing chosen.
            window_->dialogs.acceptPrinterAsIs = true;
        }
        Find<QAction>("Print1")->trigger();
        // Only one row's message has a %1 for the path to fill. In the other, arg() leaves the
        // text as it is and just logs a warning.
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList{message.arg(pdf)});
        QCOMPARE(window_->dialogs.messages.front().icon, MessageIcon::Error);
        QVERIFY(!QFile::exists(pdf));
    }

    void printOnANarrowPage_isScaledToFitTheWidth() {
        if (const QString missing = MissingTools({"pdftotext"}); !missing.isEmpty()) {
            QSKIP(qPrintable(missing + " not installed (scripts/install-deps.sh installs it)"));
        }
        const QString pdf = Path(QStringLiteral("narrow.pdf"));
        window_->dialogs.printToPdf = pdf;
        // Narrower than A4 but wide enough for the table at a readable size.
        window_->dialogs.pdfPageSize = QPageSize(QSizeF(150, 150), QPageSize::Millimeter);
        Find<QAction>("Print1")->trigger();
        QVERIFY(window_->dialogs.messages.empty());
        // Every word's box, in points, from an independent reader; the widest line is the
        // column header, whose last word is YD.
        const QString boxes = ToolOutput(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
        const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
        const auto pageWidth = page.match(boxes).captured(1).toDouble();
        // 150 mm is 150 / 25.4 × 72 = 425 points, so this shows that the narrow page was really
        // used. The captured width is that of the first page.
        QVERIFY2(pageWidth > 400 && pageWidth < 450, qPrintable(boxes.left(300)));
        double right = 0;
        int words = 0;
        for (const auto& match : word.globalMatch(boxes)) {
            // Keeps the rightmost edge of any word on any page; comparing that one number with the
            // page's width covers them all.
            right = std::max(right, match.captured(1).toDouble());
            ++words;
        }
        // 200 rows of ten columns make 2000 words before the headings are counted. Without this
        // check, output that could not be parsed would leave right at 0 and pass the next line.
        QVERIFY(words > 2000);
        QVERIFY2(right <= pageWidth, qPrintable(QString::number(right)));
        QVERIFY(boxes.contains(QStringLiteral(">YD<")));
    }

    void exit_closesTheWindowWhichWritesTheSettings() {
        window_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
        Find<QAction>("Exit2")->trigger();
        QVERIFY(!window_->form->isVisible());
        // The form is destroyed before the file is read, so settings written at the close or at
        // the destruction are both on disk by then.
        window_->form.reset();
        QVERIFY(ReadAll(Path(QStringLiteral("Data.ini"))).startsWith("[LatheData]\r\n"));
    }
};

// Supplies main() and runs the private slots, pairing a test with the function of the same name
// ending in _data. The .moc include has to follow, because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(BallCommandsTest)
#include "ball_commands_test.moc"
