#include "whole_file.h"

#include "foreign_links.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace globturn {
namespace {

// Gives the new file the owner, group and permissions of the one it replaces, as an editor does:
// root saving a user's file leaves it the user's. Where the process may not give the owner, it
// keeps the group if it can; what cannot be given stays as created, as editors leave it.
void KeepOwnerAndMode(const QString& path, int fd) {
    struct stat old {};
    struct stat created {};
    if (::stat(QFile::encodeName(path).constData(), &old) != 0 || !S_ISREG(old.st_mode) ||
        ::fstat(fd, &created) != 0) {
        return;
    }
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int group = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After the owner: giving a file away may clear mode bits.
    [[maybe_unused]] const int mode = ::fchmod(fd, old.st_mode & 0777);
}

// A file system that cannot sync a file at all says so with EINVAL: the data went out in the
// flush, which is all it offers.
bool SyncedToDisk(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    if (FollowsForeignLink(path)) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A small write only fills Qt's buffer: a full disk shows in the flush, and commit() would
    // not report it. The data and the owner are on the disk before the name is.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (written) {
        KeepOwnerAndMode(path, file.handle());
    }
    if (!written || !SyncedToDisk(file.handle())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace globturn
