/*
 * Reads, sets and watches input controls of different kinds through one text form. Each function
 * tries the control's concrete type in turn and, when none fits, treats it as a container of
 * choice buttons. Those buttons are known by a dynamic property that SetChoiceText puts on them,
 * so marking must come before a choice is read, set or watched. A control that is neither a known
 * type nor holds a marked button raises std::logic_error.
 */
#include "form_controls.h"

#include "number_text.h"
#include "outline_points_table.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVariant>

#include <stdexcept>

namespace globturn {
namespace {

// The dynamic property that holds the text a choice's button stands for.
constexpr char ChoiceTextProperty[] = "globturnChoiceText";

// The buttons of a choice inside the control; none for any other control.
QList<QAbstractButton*> ChoiceButtons(const QWidget& control) {
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : control.findChildren<QAbstractButton*>()) {
        // Only marked buttons count, so an ordinary button inside the same control is passed over.
        if (button->property(ChoiceTextProperty).isValid()) {
            buttons.append(button);
        }
    }
    return buttons;
}

QString ChoiceText(const QAbstractButton& button) {
    return button.property(ChoiceTextProperty).toString();
}

[[noreturn]] void NoSuchKind(const QWidget& control) {
    throw std::logic_error("no input of this kind: " + control.objectName().toStdString());
}

} // namespace

std::string ControlText(const QWidget& control) {
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        return field->text().toStdString();
    }
    if (const auto* points = qobject_cast<const OutlinePointsTable*>(&control)) {
        return points->Text();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        return box->isChecked() ? "1" : "0";
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(&control)) {
        return std::to_string(spin->value());
    }
    const QList<QAbstractButton*> buttons = ChoiceButtons(control);
    if (buttons.isEmpty()) {
        NoSuchKind(control);
    }
    for (const QAbstractButton* button : buttons) {
        if (button->isChecked()) {
            return ChoiceText(*button).toStdString();
        }
    }
    // A choice with no button checked yet reads as an empty text; that is no error.
    return {};
}

void SetControlText(QWidget& control, const QString& text, bool defaultTick) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        field->setText(text);
    } else if (auto* points = qobject_cast<OutlinePointsTable*>(&control)) {
        points->SetText(text);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        // The default is used only when the text does not parse: "2" ticks the box, "0" clears it,
        // and "x" falls back to defaultTick.
        box->setChecked(StrToIntDef(text.toStdString(), defaultTick ? 1 : 0) != 0);
    } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        // A text that is no whole number leaves the count as it was; the box keeps its range.
        spin->setValue(StrToIntDef(text.toStdString(), spin->value()));
    } else {
        const QList<QAbstractButton*> buttons = ChoiceButtons(control);
        if (buttons.isEmpty()) {
            NoSuchKind(control);
        }
        for (QAbstractButton* button : buttons) {
            if (ChoiceText(*button) == text) {
                // Checking this button lets Qt uncheck its exclusive neighbours, so the old one
                // needs no handling here.
                button->setChecked(true);
            }
        }
    }
}

// These signals also fire when code changes the value, so a later SetControlText that alters the
// control calls `changed` as well. With `receiver` as the context, Qt drops the connections once
// it is destroyed.
void OnControlChange(QWidget& control, QObject& receiver, const std::function<void()>& changed) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        QObject::connect(field, &QLineEdit::textChanged, &receiver, changed);
    } else if (auto* points = qobject_cast<OutlinePointsTable*>(&control)) {
        QObject::connect(points, &OutlinePointsTable::pointsChanged, &receiver, changed);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        QObject::connect(box, &QCheckBox::toggled, &receiver, changed);
    } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        QObject::connect(spin, &QSpinBox::valueChanged, &receiver, changed);
    } else {
        const QList<QAbstractButton*> buttons = ChoiceButtons(control);
        if (buttons.isEmpty()) {
            NoSuchKind(control);
        }
        // A new choice unchecks the old one too: only the button checked counts, so one change
        // is one call.
        for (QAbstractButton* button : buttons) {
            // `changed` is captured by copy because the connection outlives this call's reference
            // parameter.
            QObject::connect(button, &QAbstractButton::toggled, &receiver, [changed](bool on) {
                if (on) {
                    changed();
                }
            });
        }
    }
}

void SetChoiceText(QAbstractButton& button, const QString& text) {
    button.setProperty(ChoiceTextProperty, text);
}

} // namespace globturn
