// The window's inputs bound to the engine's tables: every input field paired with its control and
// every report column with its check box, each found by its name once. Reads every input's text
// from its control, puts the start texts, a job's texts or the kept settings in, enables the
// field of the chosen plan, and calls the window back when the user changes any of them.
#pragma once

#include "input_fields.h"
#include "report_columns.h"

#include <QString>

#include <functional>
#include <string_view>
#include <vector>

class QCheckBox;
class QObject;
class QWidget;

namespace globturn {

// An input's or a column's key in the settings file and its control's text.
struct KeptText {
    std::string_view Key;
    QString Text;
};

class InputBinding {
public:
    // Finds the control of every input and column among `form`'s children, names the buttons of
    // each choice and gives a spin box the table's range; throws AppError for a control the form
    // lacks.
    explicit InputBinding(QWidget& form);

    // Every input at the table's start text, every column at its default.
    void ShowStartTexts(char decimalSeparator);

    // Calls `choiceChanged` and then `changed` when the user changes a choice, `changed` when
    // any other input or a column. Attach once the start values are in, so that putting them in
    // calls nothing.
    void AttachTriggers(QObject& receiver, const std::function<void()>& choiceChanged,
                        const std::function<void()>& changed);

    CutInputs ReadInputs() const;
    ShownColumns ReadShownColumns() const;

    // Puts a job's inputs and columns in.
    void Apply(const CutInputs& inputs, const ShownColumns& columns);

    // A choice enables the fields its chosen option reads and disables the others': only the
    // numbers in use can be typed. A field that is a page of a stack is shown in its place; an
    // empty page hides the stack.
    void EnableChosenFields();

    // The inputs and then the columns the settings file keeps in `section`, in the tables' order.
    std::vector<KeptText> KeptTexts(std::string_view section) const;

    // Puts into each input and column kept in `section` the text `stored` gives for its key, or
    // the default text it is given (the start text, a column's "1" or "0").
    void RestoreKept(
        std::string_view section, char decimalSeparator,
        const std::function<QString(std::string_view key, const QString& defaultText)>& stored);

    // The controls of the inputs and columns kept in `section`.
    std::vector<const QWidget*> ControlsKeptIn(std::string_view section) const;

private:
    struct BoundInput {
        const InputField* Field;
        QWidget* Control;
    };
    struct BoundColumn {
        const ReportColumn* Column;
        QCheckBox* Box;
    };
    // A choice's button's text and the field it enables while it is chosen.
    struct ChosenField {
        const QWidget* Choice;
        std::string_view Text;
        QWidget* Field;
    };

    // Ticked, unticked, or half ticked for a column left to the job.
    static void SetColumnBox(const BoundColumn& column, bool leftToJob, bool shown);

    std::vector<BoundInput> inputs_;   // in the order of InputFields()
    std::vector<BoundColumn> columns_; // in the order of ReportColumns()
    std::vector<ChosenField> chosenFields_;
};

} // namespace globturn
