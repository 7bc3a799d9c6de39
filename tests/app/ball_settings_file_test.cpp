// The settings file as users, editors and other windows leave it: other encodings, files that
// cannot be read, edits made while the window is open, values that cannot be stored.
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using globturn::ReadAll;
using globturn::WriteAll;

namespace {

// Tail of the message shown when the file cannot be read; the test puts the reason, taken from its
// data row, in front of it.
const QString Unsaved = QStringLiteral("; the settings will not be saved.");

// Every key of a first run after the given ones, as the window appends them.
QString AllKeys(const QString& folder, const QString& xf) {
    // The order matters: missing keys are appended in exactly this sequence, and the tests compare
    // whole files. Both markers are filled by one arg call, so a percent sign in the folder's name
    // is not taken for a marker. The folder comes without its trailing slash, which the text adds.
    return QStringLiteral("LongDivPerTurn=100\r\nLongDistPerDiv=0.025\r\nCrossDivPerTurn=100\r\n"
                          "CrossDistPerDiv=0.025\r\nXF=%1\r\nDX=1\r\nYF=1\r\nDY=1\r\nWD=1\r\n"
                          "XT=1\r\nYT=1\r\nLastDir=%2/\r\n")
        .arg(xf, folder);
}

bool IsFifo(const QString& path) {
    // lstat looks at the path itself, so a link to a FIFO gives false. The test for such a link
    // therefore passes the FIFO's own path.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

// Each test plants a Data.ini, opens a window, which loads it, changes some controls and destroys
// the window, which writes the file. Then the bytes on disk and the boxes shown are compared. The
// end of a form's scope, or its reset(), is thus the save step, and checks of the saved file must
// come after it.
class BallSettingsFileTest : public QObject {
    Q_OBJECT

private:
    // Holds the temporary folder and the recorded dialogs. It is made anew for each test function
    // and each data row, so no file or message carries over. Forms are locals of the tests and so
    // are gone before cleanup() destroys it.
    std::unique_ptr<globturn::WindowFixture> window_;

    QString Path(const QString& name) const { return window_->Path(name); }
    QString SettingsPath() const { return Path(QStringLiteral("Data.ini")); }
    QString Folder() const { return window_->folder.path(); }
    globturn::OpenWindow Open() { return window_->Open(); }
    QStringList Messages() const { return window_->dialogs.MessageTexts(); }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() { window_ = std::make_unique<globturn::WindowFixture>(); }

    void cleanup() { window_.reset(); }

    void fileInItsOwnEncoding_isReadAndWrittenBackInIt_data() {
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::newRow("UTF-16 LE") << QStringConverter::Utf16LE << true;
        QTest::newRow("UTF-16 BE") << QStringConverter::Utf16BE << true;
        QTest::newRow("UTF-8 with mark") << QStringConverter::Utf8 << true;
        // Without a mark the encoding has to be told from the bytes alone, and no mark may be
        // added on writing.
        QTest::newRow("UTF-8") << QStringConverter::Utf8 << false;
    }

    void fileInItsOwnEncoding_isReadAndWrittenBackInIt() {
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(bool, byteOrderMark);
        const auto encode = [&](const QString& text) {
            // A new encoder for each call, because an encoder writes the mark just once, at the
            // start of its output.
            QStringEncoder encoder(encoding, byteOrderMark ? QStringConverter::Flag::WriteBom
                                                           : QStringConverter::Flag::Default);
            // The conversion to QByteArray must happen here: the encoder's call returns a lazy
            // object that refers to the local encoder, which ends with the lambda.
            return QByteArray(encoder(text));
        };
        // U+0A0A and U+0D0D hold the bytes of a line feed and a carriage return in UTF-16.
        const QString before = QStringLiteral("; Gr\u00F6\u00DFe \u0A0A\u0D0D\r\n[Shop]\r\n"
                                              "Lathe=Boxford\r\n\r\n[LatheData]\r\n"
                                              "LongDivPerTurn=50\r\nXF=1\r\n");
        QVERIFY(WriteAll(SettingsPath(), encode(before)));
        {
            auto form = Open();
            QCOMPARE(globturn::Find<QLineEdit>(*form, "LongDivPerTurn")->text(),
                     QStringLiteral("50"));
            // One stored value changes; the closing brace then destroys the form and writes the
            // file.
            globturn::Find<QCheckBox>(*form, "XF")->setChecked(false);
        }
        // LongDivPerTurn and XF keep their places, with XF now 0. The ten keys the file lacked
        // follow the last key of the section in the usual order, and the comment and the [Shop]
        // section stay as they were.
        const QString after =
            QStringLiteral("; Gr\u00F6\u00DFe \u0A0A\u0D0D\r\n[Shop]\r\nLathe=Boxford\r\n\r\n"
                           "[LatheData]\r\nLongDivPerTurn=50\r\nXF=0\r\nLongDistPerDiv=0.025\r\n"
                           "CrossDivPerTurn=100\r\nCrossDistPerDiv=0.025\r\nDX=1\r\nYF=1\r\n"
                           "DY=1\r\nWD=1\r\nXT=1\r\nYT=1\r\nLastDir=") +
            Folder() + QStringLiteral("/\r\n");
        QCOMPARE(ReadAll(SettingsPath()), encode(after));
        QCOMPARE(Messages(), QStringList());
    }

    void malformedUtf16_staysByteForByteWhereNothingChanged_data() {
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<QByteArray>("oddByte");
        // 0x0D is the low half of a little-endian carriage return, so the leftover byte could be
        // mistaken for part of a line end.
        QTest::newRow("UTF-16 LE, odd byte") << true << QByteArray("\x0D");
        QTest::newRow("UTF-16 BE, odd byte") << false << QByteArray("\xFE");
        // No odd byte here: this row tests the lone surrogates by themselves.
        QTest::newRow("UTF-16 LE") << true << QByteArray();
    }

    void malformedUtf16_staysByteForByteWhereNothingChanged() {
        QFETCH(bool, littleEndian);
        QFETCH(QByteArray, oddByte);
        // Unit by unit, lone surrogates too, which no encoder of Qt's would write.
        const auto file = [&](const QString& text) {
            QByteArray bytes;
            // The mark goes first and takes the same path as the text: U+FEFF has the low byte FF
            // and the high byte FE, so it becomes FF FE in little endian and FE FF in big endian.
            for (const QChar unit : QChar(0xFEFF) + text) {
                const char low = static_cast<char>(unit.cell());
                const char high = static_cast<char>(unit.row());
                bytes += littleEndian ? low : high;
                bytes += littleEndian ? high : low;
            }
            return bytes + oddByte;
        };
        // Surrogates count as a character only as high then low. Here the high one stands before a
        // line end, and in the second comment the low one comes first, so neither place forms a
        // pair. Decoding to replacement characters and encoding again would lose them.
        const QString loneHigh(QChar(0xD83D));
        const QString loneLow(QChar(0xDE00));
        // All keys are present and LastDir already names this folder, so nothing is appended and
        // the flag's digit is the one difference to expect.
        const QString before = "; the shop's lathe " + loneHigh + "\r\n[LatheData]\r\n; " +
                               loneLow + loneHigh + " reversed\r\n" + AllKeys(Folder(), "1");
        QVERIFY(WriteAll(SettingsPath(), file(before)));
        {
            auto form = Open();
            QCOMPARE(globturn::Find<QLineEdit>(*form, "LongDistPerDiv")->text(),
                     QStringLiteral("0.025"));
            globturn::Find<QCheckBox>(*form, "XF")->setChecked(false);
        }
        QString after = before;
        after.replace(QStringLiteral("XF=1"), QStringLiteral("XF=0"));
        // Compared as spaced hex so that a failure shows the bytes, which could not be printed as
        // text.
        QCOMPARE(ReadAll(SettingsPath()).toHex(' '), file(after).toHex(' '));
        QCOMPARE(Messages(), QStringList());
    }

    void unreadableFile_startsWithTheDefaultsAndIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is not a regular file";
        QTest::newRow("link to a FIFO") << "link to fifo"
                                        << "it is not a regular file";
        QTest::newRow("over 1 MiB") << "large"
                                    << "it is larger than 1 MiB";
        // The system's own text for EIO, passed on in the message.
        QTest::newRow("read error") << "read error"
                                    << "Input/output error";
    }

    void unreadableFile_startsWithTheDefaultsAndIsLeftAlone() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        const QString path = SettingsPath();
        const QString fifo = Path(QStringLiteral("pipe"));
        // The head is 31 bytes, so with 1048576 semicolons and the line end the file has 1048609,
        // 33 over the limit. Its value of 7 differs from the default of 100, which would show up a
        // file that was read in part and used.
        const QByteArray large = QByteArray("[LatheData]\r\nLongDivPerTurn=7\r\n") +
                                 QByteArray(1024 * 1024, ';') + "\r\n";
        if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
            // The window has to find out the file's type without waiting on it, or the test would
            // hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(Folder()).mkdir(QStringLiteral("Data.ini")));
        } else if (kind == QLatin1String("link to fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QVERIFY(QFile::link(fifo, path));
        } else if (kind == QLatin1String("large")) {
            QVERIFY(WriteAll(path, large));
        } else {
            // Reading the start of this process's memory fails, even for root.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        }

        auto form = Open();
        // The box has already been shown when Open() returns, as loading is part of creating the
        // window.
        QCOMPARE(Messages(), QStringList{"Data.ini could not be read: " + why + Unsaved});
        QCOMPARE(window_->dialogs.messages.front().icon, globturn::MessageIcon::Warning);
        QCOMPARE(globturn::Find<QLineEdit>(*form, "LongDivPerTurn")->text(), QStringLiteral("100"));
        QCOMPARE(form->ProfileFileName, Folder() + QStringLiteral("/Data.rtf"));
        // Gives the window a changed value, so that leaving the file alone is put to the test when
        // it closes.
        globturn::Find<QCheckBox>(*form, "XF")->setChecked(false);
        form.reset();

        // Still the one box from opening: closing neither tries to save nor complains a second
        // time.
        QCOMPARE(Messages().size(), qsizetype{1});
        const QFileInfo left(path);
        if (kind == QLatin1String("fifo")) {
            QVERIFY(IsFifo(path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(left.isDir());
        } else if (kind == QLatin1String("link to fifo")) {
            // The link must still be a link to the same FIFO; a save that replaced the path with a
            // regular file would fail here.
            QCOMPARE(left.symLinkTarget(), fifo);
            QVERIFY(IsFifo(fifo));
        } else if (kind == QLatin1String("large")) {
            QCOMPARE(ReadAll(path), large);
        } else {
            QCOMPARE(left.symLinkTarget(), QStringLiteral("/proc/self/mem"));
        }
    }

    void fileOfExactly1MiB_isRead() {
        QByteArray text = "[LatheData]\r\nLongDivPerTurn=7\r\n";
        // 31 bytes of head, 1048543 semicolons and 2 bytes of line end make 1048576. With the
        // "large" row above, this fixes the limit as inclusive.
        text += QByteArray(1024 * 1024 - text.size() - 2, ';') + "\r\n";
        QVERIFY(WriteAll(SettingsPath(), text));
        auto form = Open();
        QCOMPARE(globturn::Find<QLineEdit>(*form, "LongDivPerTurn")->text(), QStringLiteral("7"));
        QVERIFY(Messages().isEmpty());
    }

    void unchangedSettings_leaveTheFileByteForByte() {
        // LF line ends, names in other cases, a flag as a word and a folder in Latin-1: a rewrite
        // would change every one of them.
        const QByteArray text = "[lathedata]\nlongdivperturn=100\nLongDistPerDiv = 0.025\n"
                                "CrossDivPerTurn=100\nCrossDistPerDiv=0.025\nXF=yes\nDX=1\nYF=1\n"
                                "DY=1\nWD=1\nXT=1\nYT=1\nLastDir=" +
                                QFile::encodeName(Folder()) +
                                "/Gr\xF6\xDF"
                                "e/\n";
        QVERIFY(WriteAll(SettingsPath(), text));
        // Read-only: only root could write it, and nothing needs writing anyway.
        QVERIFY(QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::ReadUser));
        {
            auto form = Open();
            // What counts is the value at closing against the value loaded, not whether a control
            // was touched in between.
            globturn::Find<QLineEdit>(*form, "LongDivPerTurn")
                ->setText(QStringLiteral("200")); // and back: no change
            globturn::Find<QLineEdit>(*form, "LongDivPerTurn")->setText(QStringLiteral("100"));
            globturn::Find<QCheckBox>(*form, "YT")->setChecked(false);
            globturn::Find<QCheckBox>(*form, "YT")->setChecked(true);
            globturn::Find<QLineEdit>(*form, "BarDiameter")
                ->setText(QStringLiteral("30")); // never stored
        }
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(ReadAll(SettingsPath()), text);
    }

    void twoWindows_keepEachOthersChanges() {
        const QString first = QStringLiteral("[LatheData]\r\n") + AllKeys(Folder(), "1");
        QVERIFY(WriteAll(SettingsPath(), first.toUtf8()));
        auto one = Open();
        // Both windows load the same file before either changes anything, so each holds an
        // outdated copy of the other's value.
        auto two = Open();
        globturn::Find<QLineEdit>(*one, "LongDivPerTurn")->setText(QStringLiteral("200"));
        globturn::Find<QCheckBox>(*two, "XF")->setChecked(false);
        one.reset();
        // This window still shows 100 for LongDivPerTurn. It writes just the value changed in it,
        // XF, into the file as it now stands, so the 200 stored by the first window survives.
        two.reset();
        QString expected = QStringLiteral("[LatheData]\r\n") + AllKeys(Folder(), "0");
        expected.replace(QStringLiteral("LongDivPerTurn=100"),
                         QStringLiteral("LongDivPerTurn=200"));
        QCOMPARE(QString::fromUtf8(ReadAll(SettingsPath())), expected);
        QCOMPARE(Messages(), QStringList());
    }

    void editWhileTheWindowIsOpen_survivesTheExit() {
        auto form = Open();
        // Changed before the file exists; the text written next stands for an edit in another
        // program, which the window has not seen.
        globturn::Find<QLineEdit>(*form, "CrossDistPerDiv")->setText(QStringLiteral("0.0125"));
        const QByteArray edited = "; edited in the shop\n[LatheData]\nLongDivPerTurn=125\n"
                                  "CrossDistPerDiv=0.025\n";
        QVERIFY(WriteAll(SettingsPath(), edited));
        // The file is read again at this point and merged. The window's LongDivPerTurn is still
        // the default 100, but it was not changed there, so the edited 125 wins. Once something
        // has to be written, the LF line ends become CRLF throughout.
        form.reset();
        // The changed value replaces its line; the keys the file lacks follow the last key.
        QCOMPARE(QString::fromUtf8(ReadAll(SettingsPath())),
                 QStringLiteral("; edited in the shop\r\n[LatheData]\r\nLongDivPerTurn=125\r\n"
                                "CrossDistPerDiv=0.0125\r\nLongDistPerDiv=0.025\r\n"
                                "CrossDivPerTurn=100\r\nXF=1\r\nDX=1\r\nYF=1\r\nDY=1\r\nWD=1\r\n"
                                "XT=1\r\nYT=1\r\nLastDir=") +
                     Folder() + QStringLiteral("/\r\n"));
    }

    void folderWithALineBreak_storesTheOtherValuesAndKeepsTheOldFolder() {
        const QString old = QStringLiteral("[LatheData]\r\n") + AllKeys(Folder(), "1");
        QVERIFY(WriteAll(SettingsPath(), old.toUtf8()));
        // A line feed is legal in a Linux folder name but would split the LastDir line in two.
        const QString folder = Path(QStringLiteral("two\nlines"));
        QVERIFY(QDir().mkpath(folder));
        {
            auto form = Open();
            // The answer has to be queued before the action is triggered, since the save dialog is
            // answered from this list.
            window_->dialogs.saveAnswers.push_back(folder + QStringLiteral("/job.txt"));
            globturn::Find<QAction>(*form, "SaveAs1")->trigger();
            QVERIFY(QFile::exists(folder + QStringLiteral("/job.txt")));
            globturn::Find<QCheckBox>(*form, "XF")->setChecked(false);
        }
        // One value that cannot be stored does not hold back the others: XF is now 0, while
        // LastDir keeps the folder it had.
        QCOMPARE(QString::fromUtf8(ReadAll(SettingsPath())),
                 QStringLiteral("[LatheData]\r\n") + AllKeys(Folder(), "0"));
        QCOMPARE(Messages(), QStringList{QStringLiteral(
                                 "The settings were saved, but not LastDir: a settings value "
                                 "cannot hold a line break.")});
    }

    void lastDirWithoutTrailingSeparator_isTheFolderItNames() {
        QVERIFY(QDir(Folder()).mkdir(QStringLiteral("reports")));
        const QByteArray text =
            "[LatheData]\r\nLastDir=" + QFile::encodeName(Folder()) + "/reports\r\n";
        QVERIFY(WriteAll(SettingsPath(), text));
        {
            auto form = Open();
            // The separator is supplied when the name is put together. Plain joining would give
            // "reportsData.rtf" beside the folder, which is checked for below.
            QCOMPARE(form->ProfileFileName, Folder() + QStringLiteral("/reports/Data.rtf"));
            globturn::Find<QAction>(*form, "Save1")->trigger();
        }
        QVERIFY(ReadAll(Path(QStringLiteral("reports/Data.rtf"))).startsWith("{\\rtf1"));
        QVERIFY(!QFile::exists(Path(QStringLiteral("reportsData.rtf"))));
        // The missing keys are added to this file, yet the LastDir line keeps its form without the
        // slash, as the folder it names has not changed.
        QVERIFY(ReadAll(SettingsPath())
                    .contains("\r\nLastDir=" + QFile::encodeName(Folder()) + "/reports\r\n"));
        QCOMPARE(Messages(), QStringList());
    }

    void settingsThatCannotBeWritten_showTheBoxAndTheWindowStillCloses() {
        // The program's folder turns into a file while the window is open.
        const QString program = Path(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program));
        // Built by hand instead of through Open(), because the program folder must be one that the
        // test can remove without touching the fixture's own folder.
        globturn::OpenWindow form(new TBallForm(
            BallFormEnvironment{window_->dialogs, window_->regional, program,
                                QStringLiteral("Globturn"), globturn::WaitForEveryTable}));
        QVERIFY(QDir(program).removeRecursively());
        // With a regular file in the folder's place, no path below it can be created, even by
        // root. There is something to write without any edit, as a first run stores all the keys.
        QVERIFY(WriteAll(program, "not a folder"));
        form.reset();
        QCOMPARE(Messages(), QStringList{QStringLiteral("Unable to write to ") + program +
                                         QStringLiteral("/Data.ini.")});
        QCOMPARE(ReadAll(program), QByteArray("not a folder"));
    }
};

// The generated .moc has to be included below, as the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(BallSettingsFileTest)
#include "ball_settings_file_test.moc"
