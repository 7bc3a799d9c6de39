/*
 * Moves a panel in and out of the window beside the work area, resizing the window along with it
 * so that the work area keeps its width. Two widths carry the state: width_ is what the next
 * showing restores, splitterPlace_ is what is read back as the user's own choice. SetFirstWidth
 * fills both and starts listening to the splitter, so it comes before PlaceSplitter and Show,
 * which reckon with width_. A drag of the splitter updates both, hiding the panel updates width_
 * alone. Movement by keyboard is left to FocusRounds, which asks this class whether a control
 * belongs to the planner's round.
 */
#include "planner_panel.h"

#include "user_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace globturn {
namespace {

// The first-run width of the panel, and the least it is narrowed to on a small screen.
constexpr int PlannerPanelWidth = 300;
// Also the least width PlaceSplitter accepts, so a stored width of 0 leaves the panel as it is.
constexpr int MinimumPlannerPanelWidth = 200;

// The planner panel's own help, one paragraph per group of the panel, in the panel's order.
const QString PlannerHelpText = QStringLiteral(
    "In the 'Form' Box\n"
    "Choose the form of the work. 'Ball' is a ball at the end of the bar, started at its pole. "
    "'Ball On A Shaft' is a ball whose centre stands the Ball Centre from the end of the bar, on a "
    "shaft of the diameter given towards the end: the first cut turns the shaft (with a rounded "
    "corner its flat stands on the shaft and the shaft meets the ball in a radius of the "
    "corner's), and the cuts then climb the ball to its equator; the second half and its neck "
    "follow as for a ball. 'Edge Radius' is a quarter round of the radius given on the corner of "
    "the bar's end, from the end face to the bar's surface; the dials are set as always at the "
    "bar's corner. Inputs that make no form (a shaft as thick as the ball, a centre too near the "
    "end for the shaft to meet the ball, an edge radius over the bar's radius) leave the table "
    "empty, with a line that says which input and why. 'Taper' runs from the End Diameter at "
    "the end face to the Far Diameter at the Taper Length; 'Cove' is a groove of the radius "
    "given whose deepest point, of the Bottom diameter, stands the Centre from the end of the "
    "bar. 'Outline' is the points typed in its table, from the end of the bar towards the chuck: "
    "X along the bed from the end face, the diameter there, and the radius of the arc to the "
    "next point (+ bulging out, - a cove, empty a straight line); Insert adds a point and "
    "Ctrl+Delete removes one, and 'Copy A Form' puts another form's outline in the table to be "
    "edited. A handle with a ball of 12 at each end and a neck of 6 between is "
    "'0 0 6; 6 12 6; 11.196 6; 18.804 6 6; 24 12 6; 30 0' with 'Part Off At The Last Point' "
    "ticked; unticked, the bar stands on at its diameter beyond the last point. The facing tool "
    "climbs each flank from the end of the bar; the parting tool cuts each valley in layers from "
    "the top down, and the XS column says where each layer's traverse stops.\n\n"
    "In the 'Cut Plan' Box\n"
    "Choose how the cuts are placed: equal longitudinal steps of the increment; steps that "
    "each leave no more than the Largest Leftover above the ball, which gives that finish with "
    "the fewest cuts; or a Number Of Cuts that each leave the same. Tick LH to see what each "
    "cut leaves: the most its step leaves, from the cut before to its own. A Largest Depth Of "
    "Cut, when given, precedes a deeper row with roughing passes at that depth; empty, there "
    "is no limit. F6 moves the keyboard to the planner's controls and back.\n\n"
    "In the 'Tool And Dials' Box\n"
    "Enter the radius of the corner of the tool that shapes the ball, 0 for a sharp corner. The "
    "dial readings are then for the corner's imaginary sharp point, with the dials set as always "
    "with the tool touching the end face and the surface of the bar. Tick 'Cross Dial Reads "
    "Diameter' when one division of the cross feed dial takes its distance off the DIAMETER of "
    "the work; leave it unticked when it takes it off the radius. Tick 'Whole Divisions' for "
    "readings a dial can be set to: every reading is then a whole division, the tool moved off "
    "the ball to it (towards the end of the bar or the chuck, the cross slide shallower), and "
    "the table gives the positions the tool really takes and what they leave; a plan by the "
    "Largest Leftover adds cuts between, at whole readings, so that they still meet it wherever "
    "a step spans two divisions of each dial (with coarser dials LH shows what each step "
    "leaves). 'Decimals' sets the places of the length columns. 'Units' says what the lengths are "
    "in, mm or inch, in the report's header, on the printed sheet and in the picture; it changes "
    "no number.\n\n"
    "In the 'Second Half' Box\n"
    "Enter the diameter of the neck to cut the half of the ball towards the chuck as well, with "
    "a square-ended parting tool of the width given. The first half then ends with a cut on the "
    "equator; the second half starts with the tool's tailstock-side corner on the equator, takes "
    "the first half's cuts in reverse, mirrored, and ends at the neck. The dials are set as "
    "always with the tool's chuck-side face touching the end face, so the readings of the "
    "second half include the tool's width. Leave the neck empty for the first half alone. "
    "With a rounded corner the neck cut's flat stands on the neck, and the neck meets the ball "
    "in a radius of the corner's. Enter the neck's length, from where it meets the ball, for a "
    "last cut that parts the work off at the neck's far end.\n\n"
    "In the 'Parting Tool' Box\n"
    "Enter the width of the parting or grooving tool that cuts the second half and every "
    "valley, and the radius of its corners: 0 sharp, half the width a round-nose tool, empty "
    "for the Corner Radius. Half ticked, 'Show XS' shows where each traverse stops for the "
    "forms whose cuts traverse; tick or untick it to choose.");

} // namespace

// The window's controls must exist by now, since two of them are looked up by object name; one
// that is not found stays null, and ExplainIncrement then does nothing. The lambda given to
// focusRounds_ holds this, so the object must stay at its address. It reads parts_ and
// roundControls_, which are declared, and so initialised, before focusRounds_.
PlannerPanel::PlannerPanel(const PlannerPanelParts& parts,
                           std::vector<const QWidget*> roundControls, UserDialogs& dialogs)
    : parts_(parts), roundControls_(std::move(roundControls)), dialogs_(dialogs),
      focusRounds_(parts.Window,
                   [this](const QWidget& control) { return InPlannerRound(control); }),
      increment_(parts.Window.findChild<QLineEdit*>(QStringLiteral("LongitudinalFeed"))),
      byCuts_(parts.Window.findChild<QAbstractButton*>(QStringLiteral("PlannerByCuts"))) {
    AddFocusRoundKeys();
}

// The window's own part at its first-run size, the panel beside it, all within the screen.
// Enlarging the window gives the room to the report area; the panel keeps its width.
int PlannerPanel::SetFirstWidth(int workWidth) {
    // The panel gets what the screen has left, held between 200 and 300. With a work area of 1000
    // and a handle of 5, a screen 1280 wide leaves 275 and the panel takes 275; one 1366 wide
    // leaves 361 and it takes 300; one 1024 wide leaves 19 and it still takes 200.
    const int handle = parts_.Splitter.handleWidth();
    int panel = PlannerPanelWidth;
    if (const QScreen* shown = parts_.Window.screen()) {
        const int spare = shown->availableGeometry().width() - workWidth - handle;
        panel = std::clamp(spare, MinimumPlannerPanelWidth, PlannerPanelWidth);
    }
    // A wider window widens the picture; the planner's groups below it keep their size.
    parts_.Splitter.setStretchFactor(0, 0);
    // Index 1 is the panel, so the width gained by enlarging the window goes to it and the work
    // area at index 0 stays as it was.
    parts_.Splitter.setStretchFactor(1, 1);
    QLayout* groups = parts_.Panel.layout();
    const QMargins margins = groups->contentsMargins();
    for (int i = 0; i < groups->count(); ++i) {
        // Null for a spacer or a nested layout, which have no width to limit.
        QWidget* group = groups->itemAt(i)->widget();
        if (group != nullptr && group != &parts_.Picture) {
            // The limit comes from the first width and stays when the panel is widened later. With
            // a panel of 300 and margins of 9 on each side it is 282, but a group that needs 290
            // gets 290, as a smaller maximum would cut off its contents.
            group->setMaximumWidth(std::max(panel - margins.left() - margins.right(),
                                            group->minimumSizeHint().width()));
        }
    }
    parts_.Splitter.setSizes({workWidth, panel});
    width_ = panel;
    splitterPlace_ = panel;
    // Emitted when the handle is dragged, not by setSizes, so only the user's moves arrive here.
    // The lambda holds this, so the object must live as long as the splitter can emit.
    QObject::connect(&parts_.Splitter, &QSplitter::splitterMoved, &parts_.Window,
                     [this] { splitterPlace_ = width_ = parts_.Splitter.sizes().value(1); });
    return panel;
}

void PlannerPanel::PlaceSplitter(int panelWidth) {
    if (panelWidth < MinimumPlannerPanelWidth || panelWidth == splitterPlace_) {
        return;
    }
    // Read before the resize, which makes the splitter share out its width anew. With the panel at
    // 300 and 340 asked for, a window of 1305 becomes 1345 and the work area gets its old width
    // back from setSizes.
    const int workWidth = parts_.Splitter.sizes().value(0);
    QMainWindow& window = parts_.Window;
    window.resize(window.width() + panelWidth - width_, window.height());
    parts_.Splitter.setSizes({workWidth, panelWidth});
    width_ = panelWidth;
    splitterPlace_ = panelWidth;
}

// isHidden() differs from shown exactly when the panel is already in the state asked for, and then
// the window must not be resized again. isVisible() would not do for this test, as it is also
// false while the window itself has not been shown.
void PlannerPanel::Show(bool shown) {
    QWidget& panel = parts_.Panel;
    if (panel.isHidden() != shown) {
        return;
    }
    // The window grows or shrinks by the panel, so the rest of it keeps its size.
    if (!shown && panel.width() > 0) {
        // The panel may have widened with the window, without a drag, so its real width is taken
        // for the next showing. splitterPlace_ keeps the place the user chose.
        width_ = panel.width();
    }
    QMainWindow& window = parts_.Window;
    // The window's new width and the work area's present one are both worked out before
    // setVisible, which upsets the layout. With a handle of 5 and a panel of 295, a window of 1300
    // shrinks to 1000 on hiding and returns to 1300 on showing.
    const int room = parts_.Splitter.handleWidth() + width_;
    const int windowWidth = window.width() + (shown ? room : -room);
    const int workWidth = parts_.WorkArea.width();
    panel.setVisible(shown);
    // Comes after setVisible: should the item's change of state lead back into Show, the test at
    // the top finds the work done and returns.
    parts_.MenuItem.setChecked(shown);
    // The splitter and the window take in the panel's new state now, so that the window may
    // shrink to its own part at once.
    QCoreApplication::sendPostedEvents(&parts_.Splitter, QEvent::LayoutRequest);
    // Drops the cached size hints so that activate() computes a new minimum width; with the old
    // one, which still counts the panel, resize() would stop short.
    window.centralWidget()->updateGeometry();
    window.layout()->activate();
    window.resize(windowWidth, window.height());
    if (shown) {
        parts_.Splitter.setSizes({workWidth, width_});
    }
    // The explanation depends on whether the panel is hidden, so it is renewed after each change.
    ExplainIncrement();
}

// Asks the menu item, which Show keeps in step with the panel, so the answer holds even while the
// window is not on screen.
bool PlannerPanel::IsShown() const {
    return parts_.MenuItem.isChecked();
}

void PlannerPanel::ExplainIncrement() {
    // Greyed while another plan places the cuts: with the panel hidden, the field says which.
    if (increment_ == nullptr || byCuts_ == nullptr) {
        return;
    }
    // Stays empty while the field is enabled or the panel is in view, and so clears an earlier
    // explanation from both places below.
    QString why;
    if (!increment_->isEnabled() && parts_.Panel.isHidden()) {
        why = byCuts_->isChecked()
                  ? QStringLiteral("Planned by the number of cuts: View > Planner Panel")
                  : QStringLiteral("Planned by the largest leftover: View > Planner Panel");
    }
    increment_->setToolTip(why);
    // A placeholder appears only in an empty field; when the field holds a number, the tooltip
    // alone gives the reason.
    increment_->setPlaceholderText(why);
}

void PlannerPanel::PlannerHelpClick() {
    dialogs_.ShowMessage(&parts_.Window, QStringLiteral("Planner Help"), PlannerHelpText,
                         MessageIcon::Warning);
}

bool PlannerPanel::MoveWithinRound(bool next) {
    return focusRounds_.MoveWithinRound(next);
}

// A listed control counts together with its descendants, because the focus may sit on a child
// inside it. The pointers are followed unchecked, so they must be non-null and outlive this
// object.
bool PlannerPanel::InPlannerRound(const QWidget& control) const {
    if (parts_.Panel.isAncestorOf(&control)) {
        return true;
    }
    return std::any_of(roundControls_.begin(), roundControls_.end(), [&](const QWidget* kept) {
        return kept == &control || kept->isAncestorOf(&control);
    });
}

void PlannerPanel::AddFocusRoundKeys() {
    const auto add = [this](const char* name, QKeySequence key, bool forward) {
        // The window owns the action, but ownership alone does not make the shortcut work:
        // addAction below does that, with no menu entry needed.
        auto* item = new QAction(&parts_.Window);
        item->setObjectName(QLatin1String(name));
        item->setShortcut(key);
        item->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(item, &QAction::triggered, &parts_.Window,
                         [this, forward] { focusRounds_.MoveToOtherRound(forward); });
        parts_.Window.addAction(item);
    };
    add("NextFocusRound", QKeySequence(Qt::Key_F6), true);
    add("PreviousFocusRound", QKeySequence(Qt::SHIFT | Qt::Key_F6), false);
}

} // namespace globturn
