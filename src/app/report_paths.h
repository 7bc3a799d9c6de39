// The rules for the report's path: its folder part and the extension that picks the format.
#pragma once

#include <QString>

namespace globturn {

// The path up to and including its last "/", empty when it has none.
QString FolderPart(const QString& path);

// The report's path in the folder `lastDir` names, with or without its trailing "/"; the bare
// file name when `lastDir` is empty.
QString ReportPathIn(const QString& lastDir);

// Rich Text when the lower-cased extension of the file name is ".rtf"; plain text otherwise.
bool IsRichTextPath(const QString& path);

// The table's cells as CSV when the lower-cased extension of the file name is ".csv".
bool IsCsvPath(const QString& path);

} // namespace globturn
