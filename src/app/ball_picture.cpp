// TBallForm's profile picture: made from the schedule at every rebuild, its selected cut following
// the report's caret, a click on it finding the cut's line, and File > Export Picture.
#include "Ball.h"

#include "cut_report.h"
#include "picture_export.h"
#include "profile_picture_view.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <utility>

globturn::ProfilePicture TBallForm::DescribePicture() {
    // Drawing is no business of the table's: whatever goes wrong here shows an empty picture and
    // never a second error box.
    try {
        return globturn::DescribeProfile(schedule_, decimalSeparator_, std::nullopt,
                                         std::move(pictureSpare_));
    } catch (const std::exception&) {
        return globturn::ProfilePicture();
    }
}

void TBallForm::ShowPicture(globturn::ProfilePicture described) {
    pictureSpare_ = std::exchange(picture_, std::move(described));
    pictureView_->ShowPicture(&picture_);
}

namespace {

// The cut number a line of the table begins with, after its blanks: a note typed into the report
// begins with no number, or with one that is followed by more than blanks.
std::optional<std::size_t> LeadingCutNumber(const QString& line) {
    qsizetype at = 0;
    while (at < line.size() && line[at] == QLatin1Char(' ')) {
        ++at;
    }
    const qsizetype digits = at;
    std::size_t number = 0;
    while (at < line.size() && line[at] >= QLatin1Char('0') && line[at] <= QLatin1Char('9')) {
        if (number > 1'000'000'000) {
            return std::nullopt;
        }
        number = 10 * number + static_cast<std::size_t>(line[at].unicode() - u'0');
        ++at;
    }
    if (at == digits || (at < line.size() && line[at] != QLatin1Char(' '))) {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::optional<std::size_t> TBallForm::CutOfLine(const QTextBlock& block) const {
    // Only the table's lines stand for cuts, whatever was typed above or among them.
    if (!block.isValid() || static_cast<std::size_t>(block.blockNumber()) < reportHeaderLines_) {
        return std::nullopt;
    }
    const std::optional<std::size_t> number = LeadingCutNumber(block.text());
    if (!number || *number >= schedule_.Rows.size() ||
        static_cast<std::size_t>(schedule_.Rows[*number].N) != *number) {
        return std::nullopt;
    }
    return number;
}

void TBallForm::ShowCaretCut() {
    if (pictureComing_) {
        return; // the caret is shown on the new picture once it is there
    }
    // The report's lines stand for the rows by the numbers they begin with, edited or not.
    const std::optional<std::size_t> row = CutOfLine(reportArea_->textCursor().block());
    if (row == picture_.SelectedRow) {
        return;
    }
    try {
        globturn::SelectCut(picture_, schedule_, decimalSeparator_, row);
    } catch (const std::exception&) {
        globturn::SelectCut(picture_, schedule_, decimalSeparator_, std::nullopt);
    }
    pictureView_->Refresh();
}

void TBallForm::PutCaretOnCut(std::size_t row) {
    // The line where the row stands unless lines were added or taken away, else the first line
    // that begins with its number.
    QTextBlock block = reportArea_->document()->findBlockByNumber(
        static_cast<int>(globturn::ReportLineOfRow(schedule_, reportHeaderLines_, row)));
    if (CutOfLine(block) != row) {
        block = reportArea_->document()->findBlockByNumber(static_cast<int>(reportHeaderLines_));
        while (block.isValid() && CutOfLine(block) != row) {
            block = block.next();
        }
    }
    if (!block.isValid()) {
        return;
    }
    reportArea_->setTextCursor(QTextCursor(block));
    reportArea_->ensureCursorVisible();
}

void TBallForm::ExportPicture1Click() {
    // Beside the report, under its name: Data.rtf's picture is Data.png.
    const QString preset = globturn::FolderPart(ProfileFileName) +
                           QFileInfo(ProfileFileName).completeBaseName() + QStringLiteral(".png");
    const auto chosen = dialogs_.AskSaveFileName(
        this, QStringLiteral("Export Picture"), preset,
        QStringLiteral("PNG Images (*.png);;SVG Images (*.svg);;All Files (*)"),
        QStringLiteral("png"));
    if (!chosen) {
        return;
    }
    globturn::ExportPicture(*chosen, globturn::WithoutSelection(picture_));
}
