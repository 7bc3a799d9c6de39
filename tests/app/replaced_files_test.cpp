// Files the window replaces: on a full disk the old file stays whole and the user is told; an
// existing file keeps its owner, group and mode, as it does in an editor; a link that another user
// left in a shared folder is not written through.
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using globturn::ReadAll;
using globturn::WriteAll;

namespace {

// The owner and group of a file that is none of the test's, and a mode of its own.
constexpr uid_t OtherUser = 12345;
constexpr gid_t OtherGroup = 23456;
constexpr mode_t OtherMode = 0640;

// What an older report held: small enough that its replacement fits in Qt's write buffer.
QByteArray OldContent() {
    QByteArray bytes;
    for (int line = 0; line < 40; ++line) {
        bytes += "an older report, line " + QByteArray::number(line) + "\r\n";
    }
    return bytes;
}

std::optional<struct stat> StatusOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return status;
}

// A small file system of its own, mounted over a temporary folder and gone at the end.
class SmallFileSystem {
public:
    SmallFileSystem() {
        if (!folder_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                    "size=64k,mode=0755") != 0) {
            why_ = QStringLiteral("cannot mount a tmpfs (root is needed): ") +
                   QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const QString& WhyNot() const { return why_; }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    // Writes a filler file until no block is left; the number of bytes it holds.
    qint64 FillUp() const {
        const int fd = ::open(QFile::encodeName(Path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) {
            return -1;
        }
        const QByteArray block(512, 'x');
        qint64 total = 0;
        for (ssize_t written; (written = ::write(fd, block.constData(), block.size())) > 0;) {
            total += written;
        }
        ::close(fd);
        return total;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace

class ReplacedFilesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<globturn::WindowFixture> window_;

    // Writes the file that `what` names at `path` through the window's own command.
    void WriteThroughTheWindow(TBallForm& form, const QString& what, const QString& path) {
        if (what == QLatin1String("report")) {
            form.ProfileFileName = path;
            globturn::Find<QAction>(form, "Save1")->trigger();
        } else if (what == QLatin1String("picture")) {
            window_->dialogs.saveAnswers.push_back(path);
            globturn::Find<QAction>(form, "ExportPicture1")->trigger();
        } else if (what == QLatin1String("job")) {
            window_->dialogs.saveAnswers.push_back(path);
            globturn::Find<QAction>(form, "SaveJob1")->trigger();
        } else {
            window_->dialogs.saveAnswers.push_back(path);
            globturn::Find<QAction>(form, "ExportPdf1")->trigger();
        }
    }

    static void AddKinds() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << "report"
                              << "job.txt";
        QTest::newRow("Rich Text") << "report"
                                   << "job.rtf";
        QTest::newRow("CSV") << "report"
                             << "job.csv";
        QTest::newRow("PNG") << "picture"
                             << "ball.png";
        QTest::newRow("SVG") << "picture"
                             << "ball.svg";
        QTest::newRow("PDF") << "sheet"
                             << "sheet.pdf";
    }

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() {
        window_ = std::make_unique<globturn::WindowFixture>();
        QVERIFY(window_->folder.isValid());
    }

    void cleanup() { window_.reset(); }

    void fullDisk_keepsTheOldFileAndSaysSo_data() { AddKinds(); }

    void fullDisk_keepsTheOldFileAndSaysSo() {
        QFETCH(QString, what);
        QFETCH(QString, name);
        SmallFileSystem disk;
        if (!disk.Mounted()) {
            QSKIP(qPrintable(disk.WhyNot()));
        }
        const QString target = disk.Path(name);
        QVERIFY(WriteAll(target, OldContent()));
        auto form = window_->Open();
        // A job of a few cuts: its files, all under 16 KiB, go out in the file's last flush.
        globturn::Find<QLineEdit>(*form, "LongitudinalFeed")->setText(QStringLiteral("1"));
        QVERIFY(disk.FillUp() > 0);

        WriteThroughTheWindow(*form, what, target);
        QCOMPARE(QFileInfo(target).size(), OldContent().size());
        QCOMPARE(ReadAll(target), OldContent());
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Cannot create file ") + target + "."});
        QCOMPARE(window_->dialogs.messages.front().icon, globturn::MessageIcon::Error);
        // No temporary file is left behind either.
        QStringList left{QStringLiteral("filler"), name};
        left.sort();
        QCOMPARE(QDir(disk.Path(QString())).entryList(QDir::Files | QDir::Hidden), left);
    }

    void fullDisk_keepsTheSettingsFileAndSaysSo() {
        SmallFileSystem disk;
        if (!disk.Mounted()) {
            QSKIP(qPrintable(disk.WhyNot()));
        }
        const QString settings = disk.Path(QStringLiteral("Data.ini"));
        const QByteArray before = "; the shop's lathe\r\n[LatheData]\r\nLongDivPerTurn=50\r\n"
                                  "LongDistPerDiv=0.02\r\n";
        QVERIFY(WriteAll(settings, before));
        {
            globturn::OpenWindow form(new TBallForm(
                BallFormEnvironment{window_->dialogs, window_->regional, disk.Path(QString()),
                                    QStringLiteral("Globturn"), globturn::WaitForEveryTable}));
            globturn::Find<QCheckBox>(*form, "XF")->setChecked(false);
            QVERIFY(disk.FillUp() > 0);
        }
        QCOMPARE(QFileInfo(settings).size(), before.size());
        QCOMPARE(ReadAll(settings), before);
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Unable to write to ") + settings + "."});
    }

    void replacedFile_keepsItsOwnerGroupAndMode_data() {
        AddKinds();
        QTest::newRow("Data.ini") << "settings"
                                  << "Data.ini";
    }

    void replacedFile_keepsItsOwnerGroupAndMode() {
        QFETCH(QString, what);
        QFETCH(QString, name);
        if (::geteuid() != 0) {
            QSKIP("only root can give a file to another user");
        }
        const QString target = window_->Path(name);
        QVERIFY(WriteAll(target, OldContent()));
        const QByteArray path = QFile::encodeName(target);
        QCOMPARE(::chown(path.constData(), OtherUser, OtherGroup), 0);
        QCOMPARE(::chmod(path.constData(), OtherMode), 0);
        if (what == QLatin1String("settings")) {
            // Any change makes the window write the file when it closes.
            auto form = window_->Open();
            globturn::Find<QCheckBox>(*form, "XF")->setChecked(false);
        } else {
            auto form = window_->Open();
            WriteThroughTheWindow(*form, what, target);
        }
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QVERIFY(ReadAll(target) != OldContent());
        const std::optional<struct stat> status = StatusOf(target);
        QVERIFY(status);
        QCOMPARE(status->st_uid, OtherUser);
        QCOMPARE(status->st_gid, OtherGroup);
        QCOMPARE(status->st_mode & 07777, OtherMode);
    }

    // As the kernel's protected_symlinks has it: in a sticky folder that all may write to (/tmp), a
    // link owned neither by the writer nor by the folder's owner is not followed. Root saving
    // there would otherwise replace what the link points at, the system's files included.
    void linkOfAnotherUserInASharedFolder_isNotWrittenThrough_data() {
        AddKinds();
        QTest::newRow("job") << "job"
                             << "job.globturn";
        QTest::newRow("Data.ini") << "settings"
                                  << "Data.ini";
    }

    void linkOfAnotherUserInASharedFolder_isNotWrittenThrough() {
        QFETCH(QString, what);
        QFETCH(QString, name);
        if (::geteuid() != 0) {
            QSKIP("only root can give a link to another user");
        }
        const QString shared = window_->Path(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString victim = window_->Path(QStringLiteral("victim"));
        QVERIFY(WriteAll(victim, OldContent()));
        const QString link = shared + QLatin1Char('/') + name;
        QVERIFY(QFile::link(victim, link));
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), OtherUser, OtherGroup), 0);
        if (what == QLatin1String("settings")) {
            // The program's folder is the shared one; any change is written at close.
            globturn::OpenWindow form(new TBallForm(
                BallFormEnvironment{window_->dialogs, window_->regional, shared,
                                    QStringLiteral("Globturn"), globturn::WaitForEveryTable}));
            globturn::Find<QCheckBox>(*form, "XF")->setChecked(false);
            window_->dialogs.messages.clear();
        } else {
            auto form = window_->Open();
            WriteThroughTheWindow(*form, what, link);
        }
        const QString native = QDir::toNativeSeparators(link);
        QCOMPARE(window_->dialogs.MessageTexts(),
                 QStringList{what == QLatin1String("settings")
                                 ? QStringLiteral("Unable to write to %1.").arg(native)
                                 : QStringLiteral("Cannot create file %1: it is a link that "
                                                  "another user left in a shared folder.")
                                       .arg(native)});
        QCOMPARE(ReadAll(victim), OldContent());
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // The writer's own link there, or the folder owner's, is followed, as the kernel follows it.
    void ownLinkInASharedFolder_isWrittenThrough() {
        const QString shared = window_->Path(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString victim = window_->Path(QStringLiteral("mine.txt"));
        QVERIFY(WriteAll(victim, OldContent()));
        const QString link = shared + QStringLiteral("/report.txt");
        QVERIFY(QFile::link(victim, link));
        auto form = window_->Open();
        WriteThroughTheWindow(*form, QStringLiteral("report"), link);
        QCOMPARE(window_->dialogs.MessageTexts(), QStringList());
        QVERIFY(ReadAll(victim).startsWith("Incremental Sphere Turning Data\r\n"));
    }

    void newFile_isTheWritersOwn() {
        const QString target = window_->Path(QStringLiteral("new.txt"));
        auto form = window_->Open();
        WriteThroughTheWindow(*form, QStringLiteral("report"), target);
        const std::optional<struct stat> status = StatusOf(target);
        QVERIFY(status);
        QCOMPARE(status->st_uid, ::geteuid());
        QCOMPARE(status->st_gid, ::getegid());
    }
};

QTEST_MAIN(ReplacedFilesTest)
#include "replaced_files_test.moc"
