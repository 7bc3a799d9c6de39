// The rules for the report's path: its folder part and the extension that picks the format.
#pragma once

#include <QString>

namespace globturn {

// The path up to and including its last "/", empty when it has none.
QString FolderPart(const QString& path);

// Rich Text when the lower-cased extension of the file name is ".rtf"; plain text otherwise.
bool IsRichTextPath(const QString& path);

} // namespace globturn
