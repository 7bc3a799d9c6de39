// The window's input controls read and set as texts, whatever their kind: a field's text, the
// outline's points as their text, a check box's tick as "1" or "0", a spin box's count, or the
// text of the chosen button of a choice. The window finds each control by the name its field or
// column has in the engine's tables.
#pragma once

#include <QString>

#include <functional>
#include <string>

class QAbstractButton;
class QObject;
class QWidget;

namespace globturn {

// The control's value as the engine reads it.
std::string ControlText(const QWidget& control);

// Puts a text into the control: a field takes it as it stands; a check box is ticked when the
// text reads as an integer other than 0, and takes `defaultTick` when it is no integer; a
// choice checks the button that stands for the text and stays as it is for any other text.
void SetControlText(QWidget& control, const QString& text, bool defaultTick);

// Calls `changed` whenever the user changes the control's value.
void OnControlChange(QWidget& control, QObject& receiver, const std::function<void()>& changed);

// Makes the control holding `button` a choice, of which `button` (exclusive, like radio buttons)
// stands for `text`.
void SetChoiceText(QAbstractButton& button, const QString& text);

} // namespace globturn
