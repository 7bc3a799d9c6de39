// The report sink over the window's report area. Lines are gathered and handed to the area in
// one update: appending them one by one would cost twenty times as much.
#pragma once

#include "cut_report.h"

#include <string>

class QPlainTextEdit;

namespace globturn {

class ReportAreaSink : public CutReportSink {
public:
    explicit ReportAreaSink(QPlainTextEdit& area) : area_(area) {}

    void Clear() override;
    void AppendLine(std::string_view line) override;
    void MoveCaretToStart() override;

    // Shows the lines gathered so far; a rebuild that fails shows exactly these.
    void Show();

private:
    QPlainTextEdit& area_;
    std::string text_; // UTF-8, turned into the area's text once
    bool empty_ = true;
    bool shown_ = false;
};

} // namespace globturn
