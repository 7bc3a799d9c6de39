// Writing a file whole or not at all: every file the window writes (reports, pictures, run
// sheets, the settings) goes through here.
#pragma once

#include <QByteArray>
#include <QString>

namespace globturn {

// Writes `bytes` to a new file beside `path`, flushes it to the disk and only then renames it
// over `path`. A file already there keeps its owner, group and mode (as far as this process may
// give them) and is left as it was when any step fails: a full disk included, which a buffered
// write reports only when it is flushed. A link that another user left in a shared folder is not
// written through (foreign_links.h). False on failure; the caller tells the user.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace globturn
