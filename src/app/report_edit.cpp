/*
 * Checks incoming text before QPlainTextEdit inserts it, so a refusal leaves the document
 * untouched. The total size is tested first, then the longest line; the first limit exceeded emits
 * pasteRefused with its message and ends the call. Content without text goes straight to the base
 * class.
 */
#include "report_edit.h"

#include <QMimeData>
#include <QTextBlock>

#include <algorithm>

namespace globturn {

QString PasteTooLargeMessage() {
    return QStringLiteral("Cannot paste: the text is larger than 1 MiB, the most the report area "
                          "takes at once.");
}

QString PastedLineTooLongMessage() {
    return QStringLiteral("Cannot paste: a line would be longer than 65536 characters, the "
                          "longest the report area takes.");
}

ReportEdit::ReportEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void ReportEdit::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText()) {
        // Counted as the file would hold it; a rich paste inserts its plain text alone.
        const QString text = source->text();
        if (text.toUtf8().size() > LargestPaste) {
            emit pasteRefused(PasteTooLargeMessage());
            return;
        }
        qsizetype longest = 0;
        qsizetype start = 0;
        // Runs one step past the last character, so a final line without a break is measured too:
        // "ab\ncde" ends lines at 2 and 6, giving lengths 2 and 3.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r') ||
                text[i] == QChar::ParagraphSeparator) {
                longest = std::max(longest, i - start);
                start = i + 1;
            }
        }
        // The caret's line grows by a pasted line at most.
        if (longest + textCursor().block().length() > LongestPastedLine) {
            emit pasteRefused(PastedLineTooLongMessage());
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace globturn
