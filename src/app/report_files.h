// Saving the report area's text as Rich Text or as plain text.
#pragma once

#include <QByteArray>
#include <QString>

namespace globturn {

struct ReportFont {
    QString Family;
    int PixelHeight = 13;
};

// Writes the text's lines to `path`, replacing any file there only once the new one is complete:
// Rich Text in `font`, or plain UTF-8 lines each ended by CR LF. Throws AppError
// "Cannot create file <path>" and leaves an existing file as it was; so too when what is there
// (or what a link there points to) is not a regular file.
void SaveReportFile(const QString& path, const QString& text, bool richText,
                    const ReportFont& font);

// Writes `bytes` to `path` as SaveReportFile does: whole or not at all, only over a regular file
// and not through a link another user left in a shared folder; throws AppError "Cannot create
// file <path>" otherwise (with the reason for the link).
void SaveFileBytes(const QString& path, const QByteArray& bytes);

} // namespace globturn
