// A link that another user left in a shared folder (/tmp, sticky and writable by all) is not
// followed when a file is written, as the kernel's protected_symlinks would not follow it: the
// window writes files by their resolved names (QSaveFile renames over the link's target), which
// that protection does not cover, and root would replace whatever the link points at.
#pragma once

#include <QString>

namespace globturn {

// Whether `path`, or a link it leads through to the file, is a link in a sticky folder that
// others may write to, owned neither by this process's user nor by the folder's owner.
bool FollowsForeignLink(const QString& path);

} // namespace globturn
