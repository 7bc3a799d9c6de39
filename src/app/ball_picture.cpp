// TBallForm's profile picture: made from the schedule at every rebuild, its selected cut following
// the report's caret, a click on it finding the cut's line, and File > Export Picture.
#include "Ball.h"

#include "picture_export.h"
#include "profile_picture_view.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

void TBallForm::ShowPicture() {
    // Drawing is no business of the table's: whatever goes wrong here shows an empty picture and
    // never a second error box.
    try {
        picture_ = globturn::DescribeProfile(schedule_, decimalSeparator_, std::nullopt,
                                             std::move(picture_));
    } catch (const std::exception&) {
        picture_ = globturn::ProfilePicture();
    }
    pictureView_->ShowPicture(&picture_);
}

void TBallForm::ShowCaretCut() {
    // The report's lines stand for the rows by their numbers, edited or not.
    const auto line = static_cast<std::size_t>(reportArea_->textCursor().blockNumber());
    const std::optional<std::size_t> row =
        globturn::RowOfReportLine(schedule_, reportHeaderLines_, line);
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
    const QTextBlock block = reportArea_->document()->findBlockByNumber(
        static_cast<int>(globturn::ReportLineOfRow(schedule_, reportHeaderLines_, row)));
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
    globturn::ExportPicture(*chosen, picture_);
}
