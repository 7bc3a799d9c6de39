// Test stand-in for the window's dialogs: records every message box and answers the file and
// print dialogs from a script, so no test ever waits for a person.
#pragma once

#include "user_dialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace globturn {

struct RecordedMessage {
    bool owned = false; // shown over a window, not over none
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Error;
};

class RecordingDialogs : public UserDialogs {
public:
    std::vector<RecordedMessage> messages;
    std::deque<QString> saveAnswers; // answered in turn; none left: the user cancels
    struct SaveQuestion {
        QString title, presetPath, filter, defaultSuffix;
    };
    std::vector<SaveQuestion> saveQuestions;
    std::optional<QString> printToPdf;       // nothing: the user cancels the print dialog
    std::optional<QPageSize> pdfPageSize;    // the page the user picks for printToPdf
    bool acceptPrinterAsIs = false;          // the user confirms the dialog without any printer
    std::function<void()> beforeMessage;     // called as each box opens, to see the window then
    std::deque<QString> openAnswers;         // answered in turn; none left: the user cancels
    std::vector<SaveQuestion> openQuestions; // their filters in `filter`, no suffix

    void ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                     MessageIcon icon) override {
        if (beforeMessage) {
            beforeMessage();
        }
        messages.push_back({parent != nullptr, caption, text, icon});
    }

    std::optional<QString> AskSaveFileName(QWidget*, const QString& title,
                                           const QString& presetPath, const QString& filter,
                                           const QString& defaultSuffix) override {
        saveQuestions.push_back({title, presetPath, filter, defaultSuffix});
        if (saveAnswers.empty()) {
            return std::nullopt;
        }
        const QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    bool AskPrinter(QWidget*, QPrinter& printer) override {
        if (acceptPrinterAsIs) {
            return true;
        }
        if (!printToPdf) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printToPdf);
        if (pdfPageSize) {
            printer.setPageSize(*pdfPageSize);
        }
        return true;
    }

    std::optional<QString> AskOpenFileName(QWidget*, const QString& title,
                                           const QString& presetPath,
                                           const QString& filter) override {
        openQuestions.push_back({title, presetPath, filter, {}});
        if (openAnswers.empty()) {
            return std::nullopt;
        }
        const QString answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }

    QStringList MessageTexts() const {
        QStringList texts;
        for (const auto& message : messages) {
            texts << message.text;
        }
        return texts;
    }
};

} // namespace globturn
