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
        text_ += QLatin1Char('\n');
    }
    text_ += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    empty_ = false;
    shown_ = false;
}

void ReportAreaSink::MoveCaretToStart() {
    Show();
    QTextCursor cursor = area_.textCursor();
    cursor.setPosition(0);
    area_.setTextCursor(cursor);
}

void ReportAreaSink::Show() {
    if (!shown_) {
        area_.setPlainText(text_);
        shown_ = true;
    }
}

} // namespace globturn
