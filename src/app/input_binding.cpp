#include "input_binding.h"

#include "app_error.h"
#include "form_controls.h"
#include "number_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QStackedWidget>

namespace globturn {
namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FlagText(bool set) {
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

// The page alone takes room: the pages not shown are ignored by the layout, so that a tall page
// (the outline's table) leaves the others their own height.
void ShowPage(QStackedWidget& pages, QWidget& page) {
    for (int i = 0; i < pages.count(); ++i) {
        QWidget* each = pages.widget(i);
        each->setSizePolicy(each == &page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            each == &page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    pages.setCurrentWidget(&page);
    pages.setHidden(page.findChildren<QWidget*>().isEmpty());
    pages.updateGeometry();
}

template <typename Control> Control* Find(QWidget& parent, std::string_view name) {
    auto* control = parent.findChild<Control*>(FromView(name));
    if (control == nullptr) {
        throw AppError("The window has no control named " + std::string(name));
    }
    return control;
}

} // namespace

InputBinding::InputBinding(QWidget& form) {
    for (const InputField& field : InputFields()) {
        QWidget* control = Find<QWidget>(form, field.Name);
        inputs_.push_back({&field, control});
        for (const InputChoice& choice : field.Choices) {
            SetChoiceText(*Find<QAbstractButton>(*control, choice.Control), FromView(choice.Text));
        }
        // The range is the table's, whatever the form says.
        if (field.Kind == InputKind::Ranged) {
            if (auto* spin = qobject_cast<QSpinBox*>(control)) {
                spin->setRange(field.Minimum, field.Maximum);
            }
        }
    }
    for (const BoundInput& input : inputs_) {
        for (const InputChoice& choice : input.Field->Choices) {
            // A choice that reads no number of its own enables none.
            for (const std::string_view field : choice.Fields) {
                if (!field.empty()) {
                    chosenFields_.push_back(
                        {input.Control, choice.Text, Find<QWidget>(form, field)});
                }
            }
        }
    }
    for (const ReportColumn& column : ReportColumns()) {
        QCheckBox* box = Find<QCheckBox>(form, column.Name);
        // A column that shows for some jobs has a third state: left to the job.
        box->setTristate(column.ShownForJob != nullptr);
        columns_.push_back({&column, box});
    }
}

void InputBinding::ShowStartTexts(char decimalSeparator) {
    for (const BoundInput& input : inputs_) {
        const std::string text = DefaultTextFor(*input.Field, decimalSeparator);
        SetControlText(*input.Control, QString::fromStdString(text), true);
    }
    for (const BoundColumn& column : columns_) {
        SetColumnBox(column, column.Column->ShownForJob != nullptr, column.Column->ShownByDefault);
    }
}

void InputBinding::AttachTriggers(QObject& receiver, const std::function<void()>& choiceChanged,
                                  const std::function<void()>& changed) {
    for (const BoundInput& input : inputs_) {
        if (!input.Field->Choices.empty()) {
            OnControlChange(*input.Control, receiver, choiceChanged);
        }
        OnControlChange(*input.Control, receiver, changed);
    }
    // By its state, not its tick: a half-ticked box that is ticked tells of its tick before its
    // state follows.
    for (const BoundColumn& column : columns_) {
        QObject::connect(column.Box, &QCheckBox::stateChanged, &receiver, changed);
    }
}

CutInputs InputBinding::ReadInputs() const {
    CutInputs inputs;
    for (const BoundInput& input : inputs_) {
        inputs.Set(input.Field->Name, ControlText(*input.Control));
    }
    return inputs;
}

ShownColumns InputBinding::ReadShownColumns() const {
    ShownColumns shown = ShownColumns::None();
    for (const BoundColumn& column : columns_) {
        shown.Show(column.Column->Name, column.Box->isChecked());
        if (column.Box->checkState() == Qt::PartiallyChecked) {
            shown.LeaveToJob(column.Column->Name);
        }
    }
    return shown;
}

void InputBinding::Apply(const CutInputs& inputs, const ShownColumns& columns) {
    for (const BoundInput& input : inputs_) {
        SetControlText(*input.Control, QString::fromStdString(inputs.Text(input.Field->Name)),
                       input.Field->DefaultText == "1");
    }
    for (const BoundColumn& column : columns_) {
        const std::size_t index = ColumnIndex(column.Column->Name);
        SetColumnBox(column, columns.IsLeftToJob(index), columns.IsShown(index));
    }
}

void InputBinding::SetColumnBox(const BoundColumn& column, bool leftToJob, bool shown) {
    column.Box->setCheckState(leftToJob ? Qt::PartiallyChecked
                              : shown   ? Qt::Checked
                                        : Qt::Unchecked);
}

void InputBinding::EnableChosenFields() {
    // A field that several choices read is enabled while any of them is chosen.
    for (const ChosenField& chosen : chosenFields_) {
        chosen.Field->setEnabled(false);
    }
    for (const ChosenField& chosen : chosenFields_) {
        if (chosen.Text == ControlText(*chosen.Choice)) {
            chosen.Field->setEnabled(true);
            // A page of inputs shares its place with the other choices' pages: it is shown, and
            // an empty page takes no room.
            if (auto* pages = qobject_cast<QStackedWidget*>(chosen.Field->parentWidget())) {
                ShowPage(*pages, *chosen.Field);
            }
        }
    }
}

std::vector<KeptText> InputBinding::KeptTexts(std::string_view section) const {
    std::vector<KeptText> kept;
    for (const BoundInput& input : inputs_) {
        if (input.Field->SettingsSection == section) {
            kept.push_back(
                {input.Field->Name, QString::fromStdString(ControlText(*input.Control))});
        }
    }
    for (const BoundColumn& column : columns_) {
        if (column.Column->SettingsSection == section) {
            // Left to the job: kept as no choice, which reads back as left to the job.
            const bool chosen = column.Box->checkState() != Qt::PartiallyChecked;
            kept.push_back(
                {column.Column->Name, chosen ? FlagText(column.Box->isChecked()) : QString()});
        }
    }
    return kept;
}

void InputBinding::RestoreKept(
    std::string_view section, char decimalSeparator,
    const std::function<QString(std::string_view key, const QString& defaultText)>& stored) {
    for (const BoundInput& input : inputs_) {
        if (input.Field->SettingsSection == section) {
            const std::string defaultText = DefaultTextFor(*input.Field, decimalSeparator);
            SetControlText(*input.Control,
                           stored(input.Field->Name, QString::fromStdString(defaultText)),
                           StrToIntDef(defaultText, 0) != 0);
        }
    }
    for (const BoundColumn& column : columns_) {
        if (column.Column->SettingsSection == section) {
            // Any integer but 0 ticks the box; a text that is no integer leaves the default, and
            // a column that shows for some jobs is left to the job.
            const bool byDefault = column.Column->ShownByDefault;
            const bool leftByDefault = column.Column->ShownForJob != nullptr;
            const QString text =
                stored(column.Column->Name, leftByDefault ? QString() : FlagText(byDefault));
            const std::string read = text.toStdString();
            const bool integer = StrToIntDef(read, 0) == StrToIntDef(read, 1);
            if (leftByDefault && !integer) {
                SetColumnBox(column, true, byDefault);
            } else {
                SetControlText(*column.Box, text, byDefault);
            }
        }
    }
}

std::vector<const QWidget*> InputBinding::ControlsKeptIn(std::string_view section) const {
    std::vector<const QWidget*> controls;
    for (const BoundInput& input : inputs_) {
        if (input.Field->SettingsSection == section) {
            controls.push_back(input.Control);
        }
    }
    for (const BoundColumn& column : columns_) {
        if (column.Column->SettingsSection == section) {
            controls.push_back(column.Box);
        }
    }
    return controls;
}

} // namespace globturn
