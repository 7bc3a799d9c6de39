#include "report_area_sink.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace globturn {

void ReportAreaSink::Clear() {
    text_.clear();
    empty_ = true;
    shown_ = false;
}

void ReportAreaSink::AppendLine(std::string_view line) {
    if (!empty_) {
        text_ += '\n';
    }
    text_ += line;
    empty_ = false;
    shown_ = false;
}

void ReportAreaSink::MoveCaretToStart() {
    Show();
    // A new text already has its caret at the start; moving it again would scroll for nothing.
    QTextCursor cursor = area_.textCursor();
    if (cursor.position() != 0) {
        cursor.setPosition(0);
        area_.setTextCursor(cursor);
    }
}

void ReportAreaSink::Show() {
    if (!shown_) {
        area_.setPlainText(QString::fromUtf8(text_.data(), static_cast<qsizetype>(text_.size())));
        shown_ = true;
    }
}

} // namespace globturn
