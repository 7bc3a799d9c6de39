#include "form_controls.h"

#include "number_text.h"

#include <QCheckBox>
#include <QLineEdit>

#include <stdexcept>

namespace globturn {

std::string ControlText(const QWidget& control) {
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        return field->text().toStdString();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        return box->isChecked() ? "1" : "0";
    }
    throw std::logic_error("no input of this kind: " + control.objectName().toStdString());
}

void SetControlText(QWidget& control, const QString& text, bool defaultTick) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        field->setText(text);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        box->setChecked(StrToIntDef(text.toStdString(), defaultTick ? 1 : 0) != 0);
    } else {
        throw std::logic_error("no input of this kind: " + control.objectName().toStdString());
    }
}

void OnControlChange(QWidget& control, QObject& receiver, const std::function<void()>& changed) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        QObject::connect(field, &QLineEdit::textChanged, &receiver, changed);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        QObject::connect(box, &QCheckBox::toggled, &receiver, changed);
    } else {
        throw std::logic_error("no input of this kind: " + control.objectName().toStdString());
    }
}

} // namespace globturn
