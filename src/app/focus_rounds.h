// The Tab key's two rounds through the window. The table's own inputs keep the round they have
// always had, from the report area through the lathe and work details to the column boxes; the
// planner's controls go round by themselves, so that a new one never changes the first round.
// F6 and Shift+F6 move the focus from one round to the other, as between the panes of a window.
#pragma once

#include <functional>

class QWidget;

namespace globturn {

class FocusRounds {
public:
    // `inPlannerRound` tells the planner's controls from the others.
    FocusRounds(QWidget& window, std::function<bool(const QWidget&)> inPlannerRound);

    // Tab (forward) or Shift+Tab: to the next control of the focused control's round, in the
    // window's tab order. False when no control of the window has the focus.
    bool MoveWithinRound(bool forward);

    // F6 (forward) or Shift+F6: to the nearest control of the other round in that direction.
    void MoveToOtherRound(bool forward);

private:
    bool TakesTabFocus(const QWidget& widget) const;
    // From the focused control, the next control in the direction that takes the Tab key and is
    // (or is not) in the planner's round; nothing when there is none.
    QWidget* NextInRound(bool forward, bool plannerRound) const;

    QWidget& window_;
    std::function<bool(const QWidget&)> inPlannerRound_;
};

} // namespace globturn
