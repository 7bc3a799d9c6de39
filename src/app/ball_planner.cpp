// TBallForm's planner controls: the field of the chosen plan, and the Tab round of the planner's
// own controls with F6 to reach it.
#include "Ball.h"

#include "app_error.h"
#include "form_controls.h"
#include "input_fields.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>

#include <algorithm>

// A choice enables the field its chosen plan reads and disables the others': only the number
// in use can be typed.
void TBallForm::EnableChosenFields() {
    inputs_.EnableChosenFields();
    // Greyed while another plan places the cuts: with the panel hidden, the field says which.
    auto* increment = findChild<QLineEdit*>(QStringLiteral("LongitudinalFeed"));
    auto* byCuts = findChild<QAbstractButton*>(QStringLiteral("PlannerByCuts"));
    if (increment != nullptr && byCuts != nullptr) {
        QString why;
        if (!increment->isEnabled() && plannerPanel_->isHidden()) {
            why = byCuts->isChecked()
                      ? QStringLiteral("Planned by the number of cuts: View > Planner Panel")
                      : QStringLiteral("Planned by the largest leftover: View > Planner Panel");
        }
        increment->setToolTip(why);
        increment->setPlaceholderText(why);
    }
}

bool TBallForm::InPlannerRound(const QWidget& control) const {
    if (plannerPanel_->isAncestorOf(&control)) {
        return true;
    }
    return std::any_of(plannerControls_.begin(), plannerControls_.end(), [&](const QWidget* kept) {
        return kept == &control || kept->isAncestorOf(&control);
    });
}

void TBallForm::AddFocusRoundKeys() {
    const auto add = [this](const char* name, QKeySequence key, bool forward) {
        auto* item = new QAction(this);
        item->setObjectName(QLatin1String(name));
        item->setShortcut(key);
        item->setShortcutContext(Qt::WindowShortcut);
        connect(item, &QAction::triggered, this,
                [this, forward] { focusRounds_->MoveToOtherRound(forward); });
        addAction(item);
    };
    add("NextFocusRound", QKeySequence(Qt::Key_F6), true);
    add("PreviousFocusRound", QKeySequence(Qt::SHIFT | Qt::Key_F6), false);
}

bool TBallForm::focusNextPrevChild(bool next) {
    return focusRounds_->MoveWithinRound(next) || QMainWindow::focusNextPrevChild(next);
}
