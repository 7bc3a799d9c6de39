// The report area: a plain text editor that refuses a paste or a drop too large, or with a line
// too long, to lay out without freezing the window.
#pragma once

#include <QPlainTextEdit>

namespace globturn {

// The most text, in bytes of UTF-8, that one paste or drop may add: 1 MiB.
inline constexpr qsizetype LargestPaste = 1024 * 1024;

// The longest line, in characters, that a paste or drop may leave: a longer one would be laid
// out again, as a whole, at every key typed in it.
inline constexpr qsizetype LongestPastedLine = 65536;

// The report area's messages when a paste is refused: too large, or a line too long.
QString PasteTooLargeMessage();
QString PastedLineTooLongMessage();

class ReportEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ReportEdit(QWidget* parent = nullptr);

signals:
    // A paste or drop was refused, for the reason `message` gives: nothing was inserted.
    void pasteRefused(const QString& message);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace globturn
