// The planner panel beside the window's own part: shown and hidden from View > Planner Panel
// with the window growing and shrinking by it, its splitter kept where the user left it, the Tab
// round of the planner's controls with F6 to reach it, the increment field saying why it is
// greyed while the panel is hidden, and the planner's help.
#pragma once

#include "focus_rounds.h"

#include <vector>

class QAbstractButton;
class QAction;
class QLineEdit;
class QMainWindow;
class QSplitter;
class QWidget;

namespace globturn {

class UserDialogs;

// The window's widgets that the panel works.
struct PlannerPanelParts {
    QMainWindow& Window;
    QSplitter& Splitter; // the window's own part on the left, the panel on the right
    QWidget& WorkArea;   // the window's own part
    QWidget& Panel;
    QWidget& Picture;  // at the top of the panel, the one part a wider panel widens
    QAction& MenuItem; // View > Planner Panel
};

class PlannerPanel {
public:
    // `roundControls` are the controls outside the panel that go round with it (the inputs and
    // columns kept with the planner's settings).
    PlannerPanel(const PlannerPanelParts& parts, std::vector<const QWidget*> roundControls,
                 UserDialogs& dialogs);

    // The panel beside a window's own part `workWidth` wide: as wide as it is at first, or
    // narrower to fit the screen. Returns its width.
    int SetFirstWidth(int workWidth);

    // The splitter where the user left it: the panel `panelWidth` wide, the window's own part as
    // it is, the window wider or narrower by the difference.
    void PlaceSplitter(int panelWidth);
    // The panel's width where the user last left the splitter.
    int SplitterPlace() const { return splitterPlace_; }

    void Show(bool shown);
    bool IsShown() const;

    // The increment field's tooltip and placeholder: while another plan places the cuts and the
    // panel is hidden, they say which. Call whenever the field is enabled or disabled.
    void ExplainIncrement();

    void PlannerHelpClick();

    // Tab and Shift+Tab within the focused control's round; false when no control has the focus.
    bool MoveWithinRound(bool next);

private:
    bool InPlannerRound(const QWidget& control) const;
    void AddFocusRoundKeys();

    PlannerPanelParts parts_;
    std::vector<const QWidget*> roundControls_;
    UserDialogs& dialogs_;
    FocusRounds focusRounds_;
    QLineEdit* increment_ = nullptr;
    QAbstractButton* byCuts_ = nullptr;
    int width_ = 0;
    int splitterPlace_ = 0;
};

} // namespace globturn
