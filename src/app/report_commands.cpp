#include "report_commands.h"

#include "cut_csv.h"
#include "cut_report.h"
#include "pdf_export.h"
#include "picture_export.h"
#include "regional_settings.h"
#include "report_files.h"
#include "report_paths.h"
#include "report_printing.h"
#include "run_sheet_content.h"
#include "user_dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>

#include <memory>

namespace globturn {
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

ReportFont FontOf(const QPlainTextEdit& area) {
    const QFont font = area.font();
    return {font.families().value(0, font.family()), font.pixelSize()};
}

} // namespace

ReportCommands::ReportCommands(QWidget& window, UserDialogs& dialogs, RegionalSettings& regional,
                               QString& profileFileName, ReportSources sources)
    : window_(window), dialogs_(dialogs), regional_(regional), profileFileName_(profileFileName),
      sources_(std::move(sources)) {}

void ReportCommands::Save() {
    // The format follows the extension afresh at every save. A spreadsheet wants the computed
    // cells, so CSV comes from the schedule, whatever has been typed into the report area.
    if (IsCsvPath(profileFileName_)) {
        const std::string csv =
            CutCsvText(sources_.Schedule, sources_.Columns(), sources_.DecimalSeparator);
        SaveFileBytes(profileFileName_, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
        return;
    }
    SaveReportFile(profileFileName_, sources_.ReportArea.toPlainText(),
                   IsRichTextPath(profileFileName_), FontOf(sources_.ReportArea));
}

void ReportCommands::SaveAs() {
    const auto chosen = dialogs_.AskSaveFileName(
        &window_, QStringLiteral("Save Profile As..."), profileFileName_,
        QStringLiteral("Rich Text Files (*.rtf);;CSV Files (*.csv);;All Files (*)"),
        QStringLiteral("rtf"));
    if (!chosen) {
        return;
    }
    profileFileName_ = *chosen;
    Save();
}

QString ReportCommands::BesideReport(const QString& extension) const {
    return FolderPart(profileFileName_) + QFileInfo(profileFileName_).completeBaseName() +
           extension;
}

void ReportCommands::ExportPicture() {
    const auto chosen = dialogs_.AskSaveFileName(
        &window_, QStringLiteral("Export Picture"), BesideReport(QStringLiteral(".png")),
        QStringLiteral("PNG Images (*.png);;SVG Images (*.svg);;All Files (*)"),
        QStringLiteral("png"));
    if (!chosen) {
        return;
    }
    globturn::ExportPicture(*chosen, WithoutSelection(sources_.Picture));
}

RunSheetContent ReportCommands::RunSheet(const ProfilePicture& paper) const {
    return RunSheetContentOf(sources_.Schedule, sources_.ReportArea.toPlainText(),
                             sources_.ReportArea.font(), &paper, sources_.Columns(),
                             sources_.DecimalSeparator, regional_.Locale());
}

void ReportCommands::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // The paper of the user's country to start with; the dialog may choose another.
    printer.setPageLayout(RunSheetPageLayout(regional_.Locale()));
    if (!dialogs_.AskPrinter(&window_, printer)) {
        return;
    }
    printer.setDocName(RunSheetTitle());
    // The selected cut belongs to the screen, not to the paper.
    const ProfilePicture paper = WithoutSelection(sources_.Picture);
    const RunSheetContent content = RunSheet(paper);
    SheetProgressDialog progress(&window_, QStringLiteral("Printing the run sheet..."));
    PrintReport(printer, content, std::ref(progress));
}

void ReportCommands::ExportPdf() {
    const auto chosen = dialogs_.AskSaveFileName(
        &window_, QStringLiteral("Export PDF"), BesideReport(QStringLiteral(".pdf")),
        QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"));
    if (!chosen) {
        return;
    }
    // The selected cut belongs to the screen, not to the paper.
    const ProfilePicture paper = WithoutSelection(sources_.Picture);
    const RunSheetContent content = RunSheet(paper);
    SheetProgressDialog progress(&window_, QStringLiteral("Exporting the run sheet..."));
    globturn::ExportPdf(*chosen, content, RunSheetPageLayout(regional_.Locale()),
                        std::ref(progress));
}

} // namespace globturn
