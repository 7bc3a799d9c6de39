// TBallForm's report commands: Save, Save As, Help and Exit; and the planner panel's help.
#include "Ball.h"

#include "cut_csv.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QPlainTextEdit>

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

// The planner panel's own help, one paragraph per group of the panel, in the panel's order.
const QString PlannerHelpText = QStringLiteral(
    "In the 'Cut Plan' Box\n"
    "Choose how the cuts are placed: equal longitudinal steps of the increment; steps that "
    "each leave no more than the Largest Leftover above the ball, which gives that finish with "
    "the fewest cuts; or a Number Of Cuts that each leave the same. Tick LH to see what each "
    "cut leaves for the file. F6 moves the keyboard to the planner's controls and back.\n\n"
    "In the 'Tool And Dials' Box\n"
    "Enter the radius of the corner of the tool that shapes the ball, 0 for a sharp corner. The "
    "dial readings are then for the corner's imaginary sharp point, with the dials set as always "
    "with the tool touching the end face and the surface of the bar. Tick 'Cross Dial Reads "
    "Diameter' when one division of the cross feed dial takes its distance off the DIAMETER of "
    "the work; leave it unticked when it takes it off the radius. Tick 'Whole Divisions' for "
    "readings a dial can be set to: every reading is then a whole division, the tool moved off "
    "the ball to it (towards the end of the bar or the chuck, the cross slide shallower), and "
    "the table gives the positions the tool really takes and what they leave; a plan by the "
    "Largest Leftover places its cuts so that they still meet it. 'Decimals' sets the places of "
    "the length columns. 'Units' says what the lengths are in, mm or inch, in the report's "
    "header, on the printed sheet and in the picture; it changes no number.\n\n"
    "In the 'Second Half' Box\n"
    "Enter the diameter of the neck to cut the half of the ball towards the chuck as well, with "
    "a square-ended parting tool of the width given. The first half then ends with a cut on the "
    "equator; the second half starts with the tool's tailstock-side corner on the equator, takes "
    "the first half's cuts in reverse, mirrored, and ends at the neck. The dials are set as "
    "always with the tool's chuck-side face touching the end face, so the readings of the "
    "second half include the tool's width. Leave the neck empty for the first half alone. "
    "With a rounded corner the neck cut's flat stands on the neck, and the neck meets the ball "
    "in a radius of the corner's. Enter the neck's length, from where it meets the ball, for a "
    "last cut that parts the work off at the neck's far end.");

} // namespace

void TBallForm::Save1Click() {
    // The format follows the extension afresh at every save. A spreadsheet wants the computed
    // cells, so CSV comes from the schedule, whatever has been typed into the report area.
    if (globturn::IsCsvPath(ProfileFileName)) {
        const std::string csv =
            globturn::CutCsvText(schedule_, ReadShownColumns(), decimalSeparator_);
        globturn::SaveFileBytes(ProfileFileName,
                                QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
        return;
    }
    globturn::SaveReportFile(ProfileFileName, reportArea_->toPlainText(),
                             globturn::IsRichTextPath(ProfileFileName), ReportAreaFont());
}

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

void TBallForm::PlannerHelpClick() {
    dialogs_.ShowMessage(this, QStringLiteral("Planner Help"), PlannerHelpText,
                         globturn::MessageIcon::Warning);
}

void TBallForm::Exit1Click() {
    close();
}
