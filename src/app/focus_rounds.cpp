#include "focus_rounds.h"

#include <QWidget>

namespace globturn {

FocusRounds::FocusRounds(QWidget& window, std::function<bool(const QWidget&)> inPlannerRound)
    : window_(window), inPlannerRound_(std::move(inPlannerRound)) {}

// As Qt's own Tab key: enabled, shown, within this window, and taking the Tab key (the
// unchecked radio buttons of a choice do not: Tab enters a choice at its checked button).
bool FocusRounds::TakesTabFocus(const QWidget& widget) const {
    return widget.window() == &window_ && (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget.isEnabled() && widget.isVisibleTo(&window_) && widget.focusProxy() == nullptr;
}

QWidget* FocusRounds::NextInRound(bool forward, bool plannerRound) const {
    QWidget* from = window_.focusWidget();
    if (from == nullptr) {
        return nullptr;
    }
    for (QWidget* widget = from;;) {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (widget == from) {
            return nullptr;
        }
        if (TakesTabFocus(*widget) && inPlannerRound_(*widget) == plannerRound) {
            return widget;
        }
    }
}

bool FocusRounds::MoveWithinRound(bool forward) {
    const QWidget* focused = window_.focusWidget();
    if (focused == nullptr) {
        return false;
    }
    if (QWidget* next = NextInRound(forward, inPlannerRound_(*focused))) {
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

void FocusRounds::MoveToOtherRound(bool forward) {
    const QWidget* focused = window_.focusWidget();
    if (focused == nullptr) {
        return;
    }
    if (QWidget* next = NextInRound(forward, !inPlannerRound_(*focused))) {
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}

} // namespace globturn
