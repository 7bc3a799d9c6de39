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
    const auto fields = globturn::InputFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].Choices.empty()) {
            continue;
        }
        const std::string chosen = globturn::ControlText(*fieldControls_[i]);
        for (const globturn::InputChoice& choice : fields[i].Choices) {
            if (choice.Field.empty()) {
                continue; // a choice that reads no number of its own
            }
            const QString name = QString::fromUtf8(choice.Field.data(), choice.Field.size());
            auto* field = findChild<QWidget*>(name);
            if (field == nullptr) {
                throw globturn::AppError("The window has no control named " + name.toStdString());
            }
            field->setEnabled(choice.Text == chosen);
        }
    }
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
