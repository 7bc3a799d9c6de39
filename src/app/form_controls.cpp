#include "form_controls.h"

#include "number_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <stdexcept>

namespace globturn {

std::string ControlText(const QWidget& control) {
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        return field->text().toStdString();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        return box->isChecked() ? "1" : "0";
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(&control)) {
        return std::to_string(spin->value());
    }
    throw std::logic_error("no input of this kind: " + control.objectName().toStdString());
}

void SetControlText(QWidget& control, const QString& text, bool defaultTick) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        field->setText(text);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        box->setChecked(StrToIntDef(text.toStdString(), defaultTick ? 1 : 0) != 0);
    } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        // A text that is no whole number leaves the count as it was; the box keeps its range.
        spin->setValue(StrToIntDef(text.toStdString(), spin->value()));
    } else {
        throw std::logic_error("no input of this kind: " + control.objectName().toStdString());
    }
}

void OnControlChange(QWidget& control, QObject& receiver, const std::function<void()>& changed) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        QObject::connect(field, &QLineEdit::textChanged, &receiver, changed);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        QObject::connect(box, &QCheckBox::toggled, &receiver, changed);
    } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        QObject::connect(spin, &QSpinBox::valueChanged, &receiver, changed);
    } else {
        throw std::logic_error("no input of this kind: " + control.objectName().toStdString());
    }
}

} // namespace globturn
