#include "picture_link.h"

#include "cut_report.h"
#include "profile_picture_view.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <utility>

namespace globturn {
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

PictureLink::PictureLink(const CutSchedule& schedule, const char& decimalSeparator,
                         QPlainTextEdit& reportArea, ProfilePictureView& view)
    : schedule_(schedule), decimalSeparator_(decimalSeparator), reportArea_(reportArea),
      view_(view) {
    caretMoves_ = QObject::connect(&reportArea_, &QPlainTextEdit::cursorPositionChanged,
                                   &reportArea_, [this] { ShowCaretCut(); });
    view_.CutClicked = [this](std::size_t row) { PutCaretOnCut(row); };
}

PictureLink::~PictureLink() {
    // The report area and the view outlive the link; the caret must not reach it once it is gone.
    QObject::disconnect(caretMoves_);
    view_.CutClicked = nullptr;
    view_.ShowPicture(nullptr);
}

void PictureLink::ShowSchedule(std::size_t reportHeaderLines) {
    Show(Describe(), reportHeaderLines);
}

ProfilePicture PictureLink::Describe() {
    // Drawing is no business of the table's: whatever goes wrong here shows an empty picture and
    // never a second error box.
    try {
        return DescribeProfile(schedule_, decimalSeparator_, std::nullopt, std::move(spare_));
    } catch (const std::exception&) {
        return ProfilePicture();
    }
}

void PictureLink::Show(ProfilePicture described, std::size_t reportHeaderLines) {
    reportHeaderLines_ = reportHeaderLines;
    spare_ = std::exchange(picture_, std::move(described));
    pictureComing_ = false;
    view_.ShowPicture(&picture_);
}

std::optional<std::size_t> PictureLink::CutOfLine(const QTextBlock& block) const {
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

void PictureLink::ShowCaretCut() {
    if (pictureComing_) {
        return; // the caret is shown on the new picture once it is there
    }
    // The report's lines stand for the rows by the numbers they begin with, edited or not.
    const std::optional<std::size_t> row = CutOfLine(reportArea_.textCursor().block());
    if (row == picture_.SelectedRow) {
        return;
    }
    try {
        SelectCut(picture_, schedule_, decimalSeparator_, row);
    } catch (const std::exception&) {
        SelectCut(picture_, schedule_, decimalSeparator_, std::nullopt);
    }
    view_.Refresh();
}

void PictureLink::PutCaretOnCut(std::size_t row) {
    // The line where the row stands unless lines were added or taken away, else the first line
    // that begins with its number.
    QTextBlock block = reportArea_.document()->findBlockByNumber(
        static_cast<int>(ReportLineOfRow(schedule_, reportHeaderLines_, row)));
    if (CutOfLine(block) != row) {
        block = reportArea_.document()->findBlockByNumber(static_cast<int>(reportHeaderLines_));
        while (block.isValid() && CutOfLine(block) != row) {
            block = block.next();
        }
    }
    if (!block.isValid()) {
        return;
    }
    reportArea_.setTextCursor(QTextCursor(block));
    reportArea_.ensureCursorVisible();
}

} // namespace globturn
