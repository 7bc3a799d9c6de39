// TBallForm's report commands: Save, Save As, Help and Exit.
#include "Ball.h"

#include "cut_csv.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QPlainTextEdit>

namespace {

// Writes the report to disk, shows the usage text and closes the window. Save As only picks a path
// and stores it in ProfileFileName. The writing is left to Save, which takes the path from there
// and lets its extension choose between the computed cells and the text of the report area.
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
    // The format follows the extension afresh at every save. A spreadsheet wants the computed
    // cells, so CSV comes from the schedule, whatever has been typed into the report area.
    if (globturn::IsCsvPath(ProfileFileName)) {
        const std::string csv =
            globturn::CutCsvText(schedule_, ReadShownColumns(), decimalSeparator_);
        globturn::SaveFileBytes(ProfileFileName,
                                QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
        // Without this return the report text would be written over the CSV just saved to the same
        // path.
        return;
    }
    // Takes the text as it stands in the report area, so whatever the user typed there is saved
    // too.
    globturn::SaveReportFile(ProfileFileName, reportArea_->toPlainText(),
                             globturn::IsRichTextPath(ProfileFileName), ReportAreaFont());
}

// The filter picked in the dialog decides nothing here: Save1Click looks at the path alone, so
// cut.csv gives CSV now and at each later Save. Cancelling keeps the old path.
void TBallForm::SaveAs1Click() {
    const auto chosen = dialogs_.AskSaveFileName(
        this, QStringLiteral("Save Profile As..."), ProfileFileName,
        QStringLiteral("Rich Text Files (*.rtf);;CSV Files (*.csv);;All Files (*)"),
        QStringLiteral("rtf"));
    if (!chosen) {
        return;
    }
    ProfileFileName = *chosen;
    Save1Click();
}

void TBallForm::Help2Click() {
    dialogs_.ShowMessage(this, QStringLiteral("Help"), HelpText, globturn::MessageIcon::Warning);
}

// Goes through closeEvent, as closing the window by its frame does.
void TBallForm::Exit1Click() {
    close();
}
