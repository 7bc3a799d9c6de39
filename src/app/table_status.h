// What the window says of its table beside it: "Computing the table..." while a slow table is
// computed (the last one stays, greyed and read-only, and the commands that save, print or export
// a table wait for the new one), and why an error ended the table shown: the same line as the
// report area's last, never a box while the user types.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPalette>
#include <QString>

#include <optional>

class QAction;
class QPlainTextEdit;
class QStatusBar;

namespace globturn {

class TableStatus {
    Q_DECLARE_TR_FUNCTIONS(TableStatus)

public:
    TableStatus(QStatusBar& bar, QPlainTextEdit& reportArea, QList<QAction*> tableCommands);

    void ShowComputing();
    // The table is shown; `error` is why an error ended it, if one did.
    void ShowTable(const std::optional<QString>& error);

    bool IsComputing() const { return computing_; }

private:
    void SetComputing(bool computing);

    QStatusBar& bar_;
    QPlainTextEdit& reportArea_;
    QList<QAction*> tableCommands_;
    QPalette shownPalette_; // the report area's own, while it is greyed
    bool computing_ = false;
};

} // namespace globturn
