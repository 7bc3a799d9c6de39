// Every message box and dialog the window opens goes through this interface, so that the tests
// can answer them instead of a person.
#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace globturn {

enum class MessageIcon { Error, Warning };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A modal box with one OK button, owned by `parent` (none for the square-root box).
    virtual void ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                             MessageIcon icon) = 0;

    // The file-save dialog; nothing when the user cancels.
    virtual std::optional<QString> AskSaveFileName(QWidget* parent, const QString& title,
                                                   const QString& presetPath, const QString& filter,
                                                   const QString& defaultSuffix) = 0;

    // The print dialog on `printer`; false when the user cancels.
    virtual bool AskPrinter(QWidget* parent, QPrinter& printer) = 0;

    // The file-open dialog, starting at `presetPath`; nothing when the user cancels.
    virtual std::optional<QString> AskOpenFileName(QWidget* parent, const QString& title,
                                                   const QString& presetPath,
                                                   const QString& filter) = 0;
};

// The real thing: QMessageBox, QFileDialog and QPrintDialog.
class QtUserDialogs : public UserDialogs {
public:
    void ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                     MessageIcon icon) override;
    std::optional<QString> AskSaveFileName(QWidget* parent, const QString& title,
                                           const QString& presetPath, const QString& filter,
                                           const QString& defaultSuffix) override;
    bool AskPrinter(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> AskOpenFileName(QWidget* parent, const QString& title,
                                           const QString& presetPath,
                                           const QString& filter) override;
};

} // namespace globturn
