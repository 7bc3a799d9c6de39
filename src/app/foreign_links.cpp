/*
 * Follows a path link by link and reports whether any link on the way fails the ownership rule in
 * IsForeign. Each round inspects one name with lstat, judges it against its folder, then reads its
 * target as the next name. The walk ends at the first name that is no link or cannot be read.
 */
#include "foreign_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace globturn {
namespace {

std::string FolderOf(const std::string& path) {
    // Needs an absolute path, which the caller keeps to: "/tmp/a" gives "/tmp", and "/a", whose
    // only slash is at 0, gives "/".
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rule of protected_symlinks, for the link `link` in `folder`.
bool IsForeign(const struct stat& link, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

} // namespace

bool FollowsForeignLink(const QString& path) {
    std::string current =
        QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath())).toStdString();
    // As many links as the kernel follows in a row (MAXSYMLINKS); a longer chain is a loop.
    for (int followed = 0; followed < 40; ++followed) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return false;
        }
        const std::string folder = FolderOf(current);
        struct stat folderStatus {};
        if (::stat(folder.c_str(), &folderStatus) == 0 && IsForeign(link, folderStatus)) {
            return true;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0) {
            return false;
        }
        // readlink writes no terminating zero, so the returned length bounds the text.
        const std::string next(target, static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: "b" read from "/tmp/a" becomes
        // "/tmp/b".
        current = next.starts_with('/') ? next : folder + "/" + next;
    }
    return true;
}

} // namespace globturn
