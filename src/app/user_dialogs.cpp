/*
 * Answers each request of the interface with a Qt dialog that lives on the stack and runs in
 * exec(), so a call returns only once the user has closed it.
 */
#include "user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace globturn {

void QtUserDialogs::ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                                MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Warning,
                    caption, text, QMessageBox::Ok, parent);
    if (parent == nullptr) {
        // A box of no window still blocks the program's windows and comes to the front.
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box.exec();
}

std::optional<QString> QtUserDialogs::AskSaveFileName(QWidget* parent, const QString& title,
                                                      const QString& presetPath,
                                                      const QString& filter,
                                                      const QString& defaultSuffix) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filter holds its entries in one string: "Text (*.txt);;All files (*)" becomes two
    // choices.
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    // Completes a name typed without a suffix: with "txt", "part" comes back as "part.txt".
    dialog.setDefaultSuffix(defaultSuffix);
    // Choosing an existing file replaces it without a question, as Save does.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An absolute path also takes the dialog to that file's folder, so the folder is not set
    // separately.
    dialog.selectFile(presetPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

bool QtUserDialogs::AskPrinter(QWidget* parent, QPrinter& printer) {
    // The dialog works on the caller's printer, so the choices accepted here reach the print job
    // through `printer` and only the answer is returned.
    QPrintDialog dialog(&printer, parent);
    // All pages: no page range, no selection, no print to file.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtUserDialogs::AskOpenFileName(QWidget* parent, const QString& title,
                                                      const QString& presetPath,
                                                      const QString& filter) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With this mode a typed name is accepted only if the file exists, unlike AnyFile in the save
    // dialog.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.selectFile(presetPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace globturn
