// TBallForm: builds the window from its Designer form, wires the eighteen recomputation
// triggers and the menus, and shows every error that leaves a handler in the error box.
#include "Ball.h"

#include "cut_report.h"
#include "error_text.h"
#include "number_text.h"
#include "report_area_sink.h"
#include "user_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLocale>
#include <QScreen>

using globturn::MessageIcon;

namespace {

// The report area keeps these distances to the right and bottom edges of the client area.
constexpr int ReportRightMargin = 13;
constexpr int ReportBottomMargin = 21;
constexpr QSize ClientSize(726, 614); // below the menu bar

constexpr int FontPixelHeight = 13;

QFont FontOf(const QStringList& families, QFont::StyleHint hint) {
    QFont font(families);
    font.setStyleHint(hint);
    font.setPixelSize(FontPixelHeight);
    return font;
}

} // namespace

TBallForm::TBallForm(const BallFormEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), dialogs_(environment.Dialogs), programFolder_(environment.ProgramFolder),
      programFileName_(environment.ProgramFileName) {
    // The images live in the window's static library, which the linker would otherwise drop.
    Q_INIT_RESOURCE(images);
    ui.setupUi(this);
    // A system menu, minimise and close; maximising is not offered.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ApplyFonts();
    NameSeparators();
    connect(ui.RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { ui.PopupMenu1->popup(ui.RichEdit1->viewport()->mapToGlobal(at)); });
    ui.centralwidget->installEventFilter(this);
    resize(ClientSize.width(), ClientSize.height() + ui.MainMenu1->sizeHint().height());
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
    ReadDecimalSeparator();

    // The triggers of the inputs that do not come from the settings file.
    for (QLineEdit* field :
         {ui.BarDiameter, ui.BallDiameter, ui.LongitudinalFeed, ui.LongOrigin, ui.CrossOrigin}) {
        connect(field, &QLineEdit::textChanged, this, &TBallForm::ReCalculate);
    }
    for (QCheckBox* box : {ui.LongPositiveFeed, ui.CrossPositiveFeed}) {
        connect(box, &QCheckBox::toggled, this, &TBallForm::ReCalculate);
    }
    ConnectMenus();

    ProfileFileName.clear();
    settingsLocation_ = globturn::LocateSettings(programFolder_);
    Guarded([this] { FormCreate(); });
    ui.RichEdit1->setFocus(Qt::OtherFocusReason);
}

TBallForm::~TBallForm() {
    hide();
    Guarded([this] { FormDestroy(); });
}

void TBallForm::FormCreate() {
    LoadSettings();
    AttachSettingsTriggers();
    BuildCutTable();
}

void TBallForm::FormDestroy() {
    SaveSettings();
}

void TBallForm::AttachSettingsTriggers() {
    for (QLineEdit* field :
         {ui.LongDivPerTurn, ui.LongDistPerDiv, ui.CrossDivPerTurn, ui.CrossDistPerDiv}) {
        connect(field, &QLineEdit::textChanged, this, &TBallForm::ReCalculate);
    }
    for (QCheckBox* box : {ui.XF, ui.DX, ui.YF, ui.DY, ui.WD, ui.XT, ui.YT}) {
        connect(box, &QCheckBox::toggled, this, &TBallForm::ReCalculate);
    }
}

void TBallForm::ConnectMenus() {
    const auto bind = [this](QAction* item, void (TBallForm::*command)()) {
        connect(item, &QAction::triggered, this,
                [this, command] { Guarded([this, command] { (this->*command)(); }); });
    };
    bind(ui.Save1, &TBallForm::Save1Click);
    bind(ui.Save2, &TBallForm::Save1Click);
    bind(ui.SaveAs1, &TBallForm::SaveAs1Click);
    bind(ui.SaveAs2, &TBallForm::SaveAs1Click);
    bind(ui.Print1, &TBallForm::Print1Click);
    bind(ui.Print2, &TBallForm::Print1Click);
    bind(ui.Help2, &TBallForm::Help2Click);
    bind(ui.Exit1, &TBallForm::Exit1Click);
    bind(ui.Exit2, &TBallForm::Exit1Click);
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
    name(ui.File1, {QStringLiteral("N2"), QStringLiteral("N1")});
    name(ui.PopupMenu1, {QStringLiteral("N3"), QStringLiteral("N4")});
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
    ui.RichEdit1->setFont(report);
}

globturn::ReportFont TBallForm::ReportAreaFont() const {
    const QFont font = ui.RichEdit1->font();
    return {font.families().value(0, font.family()), font.pixelSize()};
}

void TBallForm::ReadDecimalSeparator() {
    const QByteArray setting = QLocale::system().decimalPoint().toUtf8();
    decimalSeparator_ =
        globturn::DecimalSeparatorFrom(std::string_view(setting.constData(), setting.size()));
}

bool TBallForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.centralwidget && event->type() == QEvent::Resize) {
        // Only the report area follows the window's size.
        const QSize client = ui.centralwidget->size();
        const QRect area = ui.RichEdit1->geometry();
        ui.RichEdit1->setGeometry(area.left(), area.top(),
                                  client.width() - area.left() - ReportRightMargin,
                                  client.height() - area.top() - ReportBottomMargin);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TBallForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    QMainWindow::changeEvent(event);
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

void TBallForm::ShowMathError(const QString& message) {
    dialogs_.ShowMessage(nullptr, programFileName_, message, MessageIcon::Error);
}

void TBallForm::ReCalculate() {
    Guarded([this] { BuildCutTable(); });
}

globturn::CutInputs TBallForm::ReadInputs() const {
    globturn::CutInputs inputs;
    inputs.BarDiameter = ui.BarDiameter->text().toStdString();
    inputs.BallDiameter = ui.BallDiameter->text().toStdString();
    inputs.LongitudinalFeed = ui.LongitudinalFeed->text().toStdString();
    inputs.LongOrigin = ui.LongOrigin->text().toStdString();
    inputs.CrossOrigin = ui.CrossOrigin->text().toStdString();
    inputs.LongDivPerTurn = ui.LongDivPerTurn->text().toStdString();
    inputs.LongDistPerDiv = ui.LongDistPerDiv->text().toStdString();
    inputs.CrossDivPerTurn = ui.CrossDivPerTurn->text().toStdString();
    inputs.CrossDistPerDiv = ui.CrossDistPerDiv->text().toStdString();
    inputs.LongPositiveFeed = ui.LongPositiveFeed->isChecked();
    inputs.CrossPositiveFeed = ui.CrossPositiveFeed->isChecked();
    return inputs;
}

globturn::ShownColumns TBallForm::ReadShownColumns() const {
    return {ui.XF->isChecked(), ui.DX->isChecked(), ui.YF->isChecked(), ui.DY->isChecked(),
            ui.WD->isChecked(), ui.XT->isChecked(), ui.YT->isChecked()};
}

void TBallForm::BuildCutTable() {
    globturn::ReportAreaSink sink(*ui.RichEdit1);
    const auto onMathError = [&](const std::string& message) {
        sink.Show();
        ShowMathError(QString::fromStdString(message));
    };
    try {
        globturn::BuildCutTable(ReadInputs(), ReadShownColumns(), decimalSeparator_, sink,
                                onMathError);
    } catch (...) {
        sink.Show(); // the lines written before the error stay
        throw;
    }
    sink.Show();
}
