// TBallForm's run sheet: Print, and File > Export PDF, which writes the same pages to a file.
#include "Ball.h"

#include "cut_report.h"

#include "pdf_export.h"
#include "regional_settings.h"
#include "report_paths.h"
#include "report_printing.h"
#include "run_sheet_text.h"
#include "user_dialogs.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>

#include <memory>

namespace {

// A sheet of this many pages shows its progress, with Cancel; a shorter one is drawn at once.
constexpr int LongSheetPages = 10;

// The progress of one Print or Export PDF: a dialog over the window, made when the sheet turns
// out long, that keeps the window painted while the pages are drawn.
class SheetProgressDialog {
public:
    SheetProgressDialog(QWidget* window, QString label)
        : window_(window), label_(std::move(label)) {}

    bool operator()(int done, int pages) {
        if (pages < LongSheetPages) {
            return true;
        }
        if (!dialog_) {
            dialog_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Cancel"), 0, pages,
                                                        window_);
            dialog_->setObjectName(QStringLiteral("SheetProgress"));
            dialog_->setWindowTitle(QApplication::applicationName());
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(0);
            dialog_->setAutoClose(false);
        }
        // A modal dialog takes the events waiting, the Cancel button's among them.
        dialog_->setValue(done);
        return !dialog_->wasCanceled();
    }

private:
    QWidget* window_;
    QString label_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace

globturn::RunSheetContent TBallForm::RunSheet() const {
    globturn::RunSheetContent content;
    content.Text = reportArea_->toPlainText();
    content.Font = reportArea_->font();
    content.Picture = &Picture();
    if (schedule_.End != globturn::ScheduleEnd::NoTable) {
        const auto feeds = globturn::FeedDirectionLines(schedule_.Job);
        content.FeedLines.assign(feeds.begin(), feeds.end());
        content.Procedure = globturn::CuttingProcedureLines();
        const std::string computed =
            globturn::CutReportText(schedule_, ReadShownColumns(), decimalSeparator_);
        content.ComputedText =
            QString::fromUtf8(computed.data(), static_cast<qsizetype>(computed.size()));
    }
    content.Units = QString::fromLatin1(globturn::UnitName(schedule_.Job.Units));
    content.Date = regional_.Locale().toString(QDate::currentDate(), QLocale::ShortFormat);
    return content;
}

void TBallForm::Print1Click() {
    QPrinter printer(QPrinter::HighResolution);
    // The paper of the user's country to start with; the dialog may choose another.
    printer.setPageLayout(globturn::RunSheetPageLayout(regional_.Locale()));
    if (!dialogs_.AskPrinter(this, printer)) {
        return;
    }
    printer.setDocName(globturn::RunSheetTitle());
    // The selected cut belongs to the screen, not to the paper.
    const globturn::ProfilePicture paper = globturn::WithoutSelection(Picture());
    globturn::RunSheetContent content = RunSheet();
    content.Picture = &paper;
    SheetProgressDialog progress(this, QStringLiteral("Printing the run sheet..."));
    globturn::PrintReport(printer, content, std::ref(progress));
}

void TBallForm::ExportPdf1Click() {
    // Beside the report, under its name: Data.rtf's sheet is Data.pdf.
    const QString preset = globturn::FolderPart(ProfileFileName) +
                           QFileInfo(ProfileFileName).completeBaseName() + QStringLiteral(".pdf");
    const auto chosen =
        dialogs_.AskSaveFileName(this, QStringLiteral("Export PDF"), preset,
                                 QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"));
    if (!chosen) {
        return;
    }
    // The selected cut belongs to the screen, not to the paper.
    const globturn::ProfilePicture paper = globturn::WithoutSelection(Picture());
    globturn::RunSheetContent content = RunSheet();
    content.Picture = &paper;
    SheetProgressDialog progress(this, QStringLiteral("Exporting the run sheet..."));
    globturn::ExportPdf(*chosen, content, globturn::RunSheetPageLayout(regional_.Locale()),
                        std::ref(progress));
}
