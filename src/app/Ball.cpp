// TBallForm: builds the window from its Designer form, gives each collaborator its controls and
// wires them together, the recomputation triggers and the menus; rebuilds the schedule and its
// views; shows every error that leaves a handler in the error box.
#include "Ball.h"

#include "app_error.h"
#include "cut_report.h"
#include "error_text.h"
#include "number_text.h"
#include "profile_picture_view.h"
#include "regional_settings.h"
#include "report_edit.h"
#include "two_threads.h"
#include "ui_Ball.h"
#include "user_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

using globturn::MessageIcon;

namespace {

// The first-run size of the window's own part (below the menu bar).
constexpr QSize ClientSize(726, 614);

constexpr int FontPixelHeight = 13;

const QString HelpText = QStringLiteral(
    "Enter the Bar and Ball Diameter and the longitudinal feed as the minimum.\n\n"
    "In the 'Work Details' Box\n"
    "Enter the diameter of the bar, ball and longitudinal feed increment you want. For lathes "
    "with fixed division rings you can enter the division ring readings when the tool is "
    "touching the corner of the bar before work commences.\n\n"
    "In the 'Longitudinal Feed' Box\n"
    "Enter whether the feed is positive or negative, the number of divisions per turn of the "
    "feed handle and distance per division.\n\n"
    "In the 'Cross Feed' Box\n"
    "Enter whether the feed is positive or negative, the number of divisions per turn and the "
    "feed per division. Note that the feed per division MUST be the radius reduction of the "
    "work per division NOT the diameter reduction per division.\n\n"
    "The output is put in the text area at the bottom of the program. The text may be printed "
    "or saved for later.\n\n"
    "The smaller the longitudinal increment, the more cuts you make but the better the ball "
    "shape. The ball may be filed to a good finish after completion of the cutting.");

const QString RadiusNote = QStringLiteral(
    "Note that the feed per division MUST be the radius reduction of the work per division NOT "
    "the diameter reduction per division.");
const QString DiameterNote = QStringLiteral(
    "As Cross Dial Reads Diameter is ticked, the feed per division is the diameter reduction of "
    "the work per division, as the dial reads it.");

QFont FontOf(const QStringList& families, QFont::StyleHint hint) {
    QFont font(families);
    font.setStyleHint(hint);
    font.setPixelSize(FontPixelHeight);
    return font;
}

} // namespace

// The window's controls from its Designer form. Outside any namespace, as Q_INIT_RESOURCE must be.
static std::unique_ptr<Ui::TBallForm> SetUpForm(QMainWindow& window) {
    // The images live in the window's static library, which the linker would otherwise drop.
    Q_INIT_RESOURCE(images);
    auto form = std::make_unique<Ui::TBallForm>();
    form->setupUi(&window);
    return form;
}

TBallForm::TBallForm(const BallFormEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), ui(SetUpForm(*this)), dialogs_(environment.Dialogs),
      regional_(environment.Regional), programFolder_(environment.ProgramFolder),
      programFileName_(environment.ProgramFileName),
      tableStatus_(*statusBar(), *ui->RichEdit1,
                   {ui->Save1, ui->Save2, ui->SaveAs1, ui->SaveAs2, ui->Print1, ui->Print2,
                    ui->ExportPdf1, ui->ExportPicture1}),
      inputs_(*this), readingMarks_(*this), settings_(programFolder_, inputs_, dialogs_, *this),
      planner_({*this, *ui->PlannerSplitter, *ui->WorkArea, *ui->PlannerPanel, *ui->ProfilePicture,
                *ui->ShowPlannerPanel},
               inputs_.ControlsKeptIn(globturn::PlannerSettingsSection), dialogs_),
      pictureLink_(schedule_, decimalSeparator_, *ui->RichEdit1, *ui->ProfilePicture),
      reportCommands_(*this, dialogs_, regional_, ProfileFileName,
                      {schedule_, pictureLink_.Picture(), *ui->RichEdit1, decimalSeparator_,
                       [this] { return inputs_.ReadShownColumns(); }}),
      jobFiles_({*this, *ui->RecentJobs1, ProfileFileName, settings_.Location().FilePath,
                 decimalSeparator_, MaxRecentJobs,
                 [this] {
                     EnableChosenFields();
                     BuildCutTable();
                 },
                 [this](const QString& path) { Guarded([this, path] { OpenJob(path); }); }},
                inputs_, dialogs_),
      outlinePage_(
          *this, [this] { return globturn::ReadCutJob(inputs_.ReadInputs(), decimalSeparator_); },
          [this] { return decimalSeparator_; }),
      computer_(environment.TableWait, [this] { Guarded([this] { ShowLateTable(); }); }) {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // A system menu, minimise, maximise and close.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    ApplyFonts();
    NameSeparators();
    connect(ui->RichEdit1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        ui->PopupMenu1->popup(ui->RichEdit1->viewport()->mapToGlobal(at));
    });
    connect(ui->RichEdit1, &globturn::ReportEdit::pasteRefused, this, [this](const QString& why) {
        dialogs_.ShowMessage(this, QApplication::applicationName(), why, MessageIcon::Warning);
    });

    SetFirstSize();
    ReadDecimalSeparator();
    ShowStartTexts();
    ConnectMenus();

    ProfileFileName.clear();
    Guarded([this] { FormCreate(); });
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
    if (startMaximised_) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    ui->RichEdit1->setFocus(Qt::OtherFocusReason);
}

TBallForm::~TBallForm() = default;

// The window's own part at its first-run size (or larger, where the fonts need more room), the
// panel beside it, all within the screen. Enlarging the window gives the room to the report
// area; the panel keeps its width.
void TBallForm::SetFirstSize() {
    const QSize work = ClientSize.expandedTo(ui->WorkArea->sizeHint());
    const int panel = planner_.SetFirstWidth(work.width());
    resize(work.width() + ui->PlannerSplitter->handleWidth() + panel,
           work.height() + ui->MainMenu1->sizeHint().height() + statusBar()->sizeHint().height());
}

void TBallForm::FormCreate() {
    LoadSettings();
    EnableChosenFields();
    AttachTriggers();
    BuildCutTable();
}

void TBallForm::FormDestroy() {
    SaveSettings();
}

void TBallForm::LoadSettings() {
    const globturn::WindowSettings stored = settings_.Load(decimalSeparator_);
    ProfileFileName = stored.ProfileFileName;
    if (stored.PlannerSplitter) {
        planner_.PlaceSplitter(*stored.PlannerSplitter);
    }
    planner_.Show(stored.PlannerPanelShown);
    jobFiles_.SetRecentJobs(stored.RecentJobs);
    // The size the user left it at, within the screen as it is now.
    if (stored.Size) {
        const QScreen* shown = screen();
        resize(shown == nullptr ? *stored.Size
                                : stored.Size->boundedTo(shown->availableGeometry().size()));
    }
    // Maximised once the window is placed: placing it would undo the state.
    startMaximised_ = stored.Maximised;
    settings_.RememberLoaded(KeptWindowSettings());
}

globturn::WindowSettings TBallForm::KeptWindowSettings() const {
    const bool maximised = isMaximized();
    return {ProfileFileName,
            planner_.IsShown(),
            planner_.SplitterPlace(),
            jobFiles_.RecentJobs(),
            maximised ? normalGeometry().size() : size(),
            maximised};
}

void TBallForm::SaveSettings() {
    settings_.Save(KeptWindowSettings());
}

void TBallForm::ShowStartTexts() {
    inputs_.ShowStartTexts(decimalSeparator_);
}

// Attached once the settings are in the controls, so that loading them triggers no rebuild.
void TBallForm::AttachTriggers() {
    inputs_.AttachTriggers(
        *this, [this] { EnableChosenFields(); }, [this] { ReCalculate(); });
}

void TBallForm::ConnectMenus() {
    const auto bind = [this](QAction* item, void (TBallForm::*command)()) {
        connect(item, &QAction::triggered, this,
                [this, command] { Guarded([this, command] { (this->*command)(); }); });
    };
    bind(ui->OpenJob1, &TBallForm::OpenJob1Click);
    bind(ui->SaveJob1, &TBallForm::SaveJob1Click);
    ui->OpenJob1->setShortcut(QKeySequence::Open);
    bind(ui->Save1, &TBallForm::Save1Click);
    bind(ui->Save2, &TBallForm::Save1Click);
    bind(ui->SaveAs1, &TBallForm::SaveAs1Click);
    bind(ui->SaveAs2, &TBallForm::SaveAs1Click);
    bind(ui->ExportPicture1, &TBallForm::ExportPicture1Click);
    bind(ui->ExportPdf1, &TBallForm::ExportPdf1Click);
    bind(ui->Print1, &TBallForm::Print1Click);
    bind(ui->Print2, &TBallForm::Print1Click);
    bind(ui->Help2, &TBallForm::Help2Click);
    bind(ui->Exit1, &TBallForm::Exit1Click);
    bind(ui->Exit2, &TBallForm::Exit1Click);
    // The platform's standard keys beside the access keys; the usual ones where it has none.
    const auto keys = [](QAction* item, QKeySequence::StandardKey standard, const char* usual) {
        const QList<QKeySequence> bound = QKeySequence::keyBindings(standard);
        item->setShortcuts(bound.isEmpty() ? QList<QKeySequence>{QKeySequence(QLatin1String(usual))}
                                           : bound);
    };
    keys(ui->Save1, QKeySequence::Save, "Ctrl+S");
    keys(ui->SaveAs1, QKeySequence::SaveAs, "Ctrl+Shift+S");
    keys(ui->Print1, QKeySequence::Print, "Ctrl+P");
    keys(ui->Help2, QKeySequence::HelpContents, "F1");
    keys(ui->Exit1, QKeySequence::Quit, "Ctrl+Q");
    connect(ui->ShowPlannerPanel, &QAction::toggled, this,
            [this](bool shown) { planner_.Show(shown); });
    connect(ui->PlannerHelp, &QPushButton::clicked, this,
            [this] { Guarded([this] { PlannerHelpClick(); }); });
}

void TBallForm::NameSeparators() {
    // The separator lines of both menus, by the names the layout gives them.
    const auto name = [](QMenu* menu, QStringList names) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() && !names.isEmpty()) {
                item->setObjectName(names.takeFirst());
            }
        }
    };
    name(ui->File1, {QStringLiteral("N5"), QStringLiteral("N2"), QStringLiteral("N1")});
    name(ui->PopupMenu1, {QStringLiteral("N3"), QStringLiteral("N4")});
}

void TBallForm::ApplyFonts() {
    // Liberation Sans and Liberation Mono stand in for the Windows fonts where those are missing;
    // the mono one has Courier New's metrics, so the columns line up the same.
    setFont(FontOf({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans")},
                   QFont::SansSerif));
    QFont report = FontOf({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                           QStringLiteral("DejaVu Sans Mono")},
                          QFont::Monospace);
    report.setFixedPitch(true);
    ui->RichEdit1->setFont(report);
}

void TBallForm::ReadDecimalSeparator() {
    const QByteArray setting = regional_.DecimalPoint().toUtf8();
    decimalSeparator_ =
        globturn::DecimalSeparatorFrom(std::string_view(setting.constData(), setting.size()));
}

// A choice enables the field of its chosen plan; the increment field says why it is greyed.
void TBallForm::EnableChosenFields() {
    inputs_.EnableChosenFields();
    planner_.ExplainIncrement();
}

void TBallForm::PlannerHelpClick() {
    planner_.PlannerHelpClick();
}

bool TBallForm::focusNextPrevChild(bool next) {
    return planner_.MoveWithinRound(next) || QMainWindow::focusNextPrevChild(next);
}

void TBallForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    QMainWindow::changeEvent(event);
}

void TBallForm::closeEvent(QCloseEvent* event) {
    // Every way of closing the window writes the settings, after it is gone from the screen.
    hide();
    Guarded([this] { FormDestroy(); });
    QMainWindow::closeEvent(event);
}

void TBallForm::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        dialogs_.ShowMessage(this, QApplication::applicationName(),
                             QString::fromStdString(globturn::WithFullStop(error.what())),
                             MessageIcon::Error);
    }
}

void TBallForm::ReCalculate() {
    if (jobFiles_.Applying()) {
        return;
    }
    Guarded([this] { BuildCutTable(); });
}

// The table of the inputs as they are: shown at once when it is done within the wait, else
// shown once done, the last one greyed meanwhile. A slow table makes no keystroke, and no start,
// wait; the next keystroke stops it.
void TBallForm::BuildCutTable() {
    const globturn::CutInputs texts = inputs_.ReadInputs();
    readingMarks_.Show(texts, decimalSeparator_);
    const globturn::CutJob job = globturn::ReadCutJob(texts, decimalSeparator_);
    if (!computer_.Compute(job, schedule_)) {
        tableStatus_.ShowComputing();
        return;
    }
    ShowTable();
}

void TBallForm::ShowLateTable() {
    computer_.TakeInto(schedule_);
    ShowTable();
}

void TBallForm::ShowTable() {
    const globturn::ShownColumns columns = inputs_.ReadShownColumns();
    // A large table's rows are written on both processors at once.
    std::string text =
        globturn::CutReportText(schedule_, columns, decimalSeparator_, globturn::RunOnTwoThreads);
    // An error ends the table with a line that says why, under the lines before it, and the
    // status bar says the same: a box at every keystroke took the keys typed while it was open.
    const std::optional<std::string> error = globturn::ErrorLine(schedule_);
    if (error) {
        text += (text.empty() ? "" : "\n") + *error;
    }
    const std::size_t headerLines = globturn::ReportHeaderLineCount(schedule_, columns);
    // A new text puts the caret at the start.
    const auto showText = [&] {
        ui->RichEdit1->setPlainText(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    if (schedule_.Rows.size() < globturn::RowsWorthTwoThreads) {
        pictureLink_.ShowSchedule(headerLines);
        showText();
    } else {
        // A large table's picture is described on the second processor while the area takes the
        // text.
        globturn::ProfilePicture described;
        pictureLink_.WaitForPicture();
        try {
            globturn::RunOnTwoThreads(showText, [&] { described = pictureLink_.Describe(); });
        } catch (...) {
            pictureLink_.Show(std::move(described), headerLines);
            throw;
        }
        pictureLink_.Show(std::move(described), headerLines);
    }
    pictureLink_.ShowCaretCut();
    tableStatus_.ShowTable(error ? std::optional<QString>(QString::fromStdString(*error))
                                 : std::nullopt);
}

// A table that an error ended is saved, printed or exported as far as it goes, its last line the
// error's, once the user has seen the box the error had: a command is asked for, nothing is being
// typed.
void TBallForm::SayWhyTheTableEnded() {
    const std::optional<std::string> error = globturn::ErrorLine(schedule_);
    if (!error) {
        return;
    }
    const QString text = QString::fromStdString(*error);
    if (schedule_.End == globturn::ScheduleEnd::SquareRootDomain) {
        dialogs_.ShowMessage(nullptr, programFileName_, text, MessageIcon::Error);
    } else {
        dialogs_.ShowMessage(this, QApplication::applicationName(), text, MessageIcon::Error);
    }
}

void TBallForm::Save1Click() {
    SayWhyTheTableEnded();
    reportCommands_.Save();
}

void TBallForm::SaveAs1Click() {
    SayWhyTheTableEnded();
    reportCommands_.SaveAs();
}

void TBallForm::ExportPicture1Click() {
    SayWhyTheTableEnded();
    reportCommands_.ExportPicture();
}

void TBallForm::ExportPdf1Click() {
    SayWhyTheTableEnded();
    reportCommands_.ExportPdf();
}

void TBallForm::Print1Click() {
    SayWhyTheTableEnded();
    reportCommands_.Print();
}

void TBallForm::Help2Click() {
    QString text = HelpText;
    // The radius is meant, as the lathe's dial reads it, unless the dial reads the diameter.
    if (ui->CrossDialReadsDiameter->isChecked()) {
        text.replace(RadiusNote, DiameterNote);
    }
    dialogs_.ShowMessage(this, QStringLiteral("Help"), text, globturn::MessageIcon::Warning);
}

void TBallForm::Exit1Click() {
    close();
}

void TBallForm::OpenJob1Click() {
    jobFiles_.OpenJob1Click();
}

void TBallForm::SaveJob1Click() {
    jobFiles_.SaveJob1Click();
}

void TBallForm::OpenJob(const QString& path) {
    jobFiles_.OpenJob(path);
}
