/*
 * Switches the report area and the table commands between waiting and ready, both public calls
 * going through SetComputing before they set the status bar's text.
 */
#include "table_status.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace globturn {

TableStatus::TableStatus(QStatusBar& bar, QPlainTextEdit& reportArea, QList<QAction*> tableCommands)
    : bar_(bar), reportArea_(reportArea), tableCommands_(std::move(tableCommands)) {}

void TableStatus::ShowComputing() {
    SetComputing(true);
    bar_.showMessage(tr("Computing the table..."));
}

void TableStatus::ShowTable(const std::optional<QString>& error) {
    SetComputing(false);
    if (error) {
        bar_.showMessage(*error);
    } else {
        bar_.clearMessage();
    }
}

void TableStatus::SetComputing(bool computing) {
    // A repeated call must stop here: a second ShowComputing would otherwise keep the greyed
    // palette as the area's own, and the text would stay grey afterwards.
    if (computing == computing_) {
        return;
    }
    computing_ = computing;
    // Greyed rather than disabled: the focus stays where the user is typing.
    if (computing) {
        shownPalette_ = reportArea_.palette();
        QPalette greyed = shownPalette_;
        greyed.setColor(QPalette::Text, greyed.color(QPalette::Disabled, QPalette::Text));
        reportArea_.setPalette(greyed);
    } else {
        reportArea_.setPalette(shownPalette_);
    }
    reportArea_.setReadOnly(computing);
    for (QAction* command : tableCommands_) {
        command->setEnabled(!computing);
    }
}

} // namespace globturn
