// TBallForm's report commands: Save, Save As, Print, Help and Exit.
#include "Ball.h"

#include "report_paths.h"
#include "report_printing.h"
#include "user_dialogs.h"

#include <QPlainTextEdit>
#include <QPrinter>

namespace {

const QString HelpText = QStringLiteral(
    "Enter the Bar and Ball Diameter and the longitudinal feed as the minimum.\n\n"
    "In the 'Work Details' Box\n"
    "Enter the diameter of the bar, ball and longitudinal feed increment you want. For lathes "
    "with fixed division rings you can enter the division ring readings when the tool is "
    "touching the corner of the bar before work commences.\n\n"
    "In the 'Longitudinal Feed' Box\n"
    "Enter whether the feed is positive or negative, the number of divisions per turn of the "
    "feed handle and distance per division.\n\n"
    "In the 'Cross Feed' Box\n"
    "Enter whether the feed is positive or negative, the number of divisions per turn and the "
    "feed per division. Note that the feed per division MUST be the radius reduction of the "
    "work per division NOT the diameter reduction per division.\n\n"
    "The output is put in the text area at the bottom of the program. The text may be printed "
    "or saved for later.\n\n"
    "The smaller the longitudinal increment, the more cuts you make but the better the ball "
    "shape. The ball may be filed to a good finish after completion of the cutting.");

} // namespace

void TBallForm::Save1Click() {
    // The format follows the extension afresh at every save.
    globturn::SaveReportFile(ProfileFileName, reportArea_->toPlainText(),
                             globturn::IsRichTextPath(ProfileFileName), ReportAreaFont());
}

void TBallForm::SaveAs1Click() {
    const auto chosen = dialogs_.AskSaveFileName(
        this, QStringLiteral("Save Profile As..."), ProfileFileName,
        QStringLiteral("Rich Text Files (*.rtf);;All Files (*)"), QStringLiteral("rtf"));
    if (!chosen) {
        return;
    }
    ProfileFileName = *chosen;
    Save1Click();
}

void TBallForm::Print1Click() {
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs_.AskPrinter(this, printer)) {
        return;
    }
    printer.setDocName(QStringLiteral("Ball Cutting Profile"));
    globturn::PrintReport(printer, reportArea_->toPlainText(), reportArea_->font(), &picture_);
}

void TBallForm::Help2Click() {
    dialogs_.ShowMessage(this, QStringLiteral("Help"), HelpText, globturn::MessageIcon::Warning);
}

void TBallForm::Exit1Click() {
    close();
}
