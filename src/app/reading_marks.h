// The decimal fields whose text the window reads otherwise than it looks, marked: "1 1/0" reads
// as 110 and "x" as 0, so such a field is tinted and its tooltip says what it reads as. A
// fraction, a number with stray characters around it ("25 mm") and an empty field read as they
// look and are left as they are.
#pragma once

#include "input_fields.h"

#include <QCoreApplication>
#include <QPalette>
#include <QString>

#include <vector>

class QLineEdit;
class QWidget;

namespace globturn {

class ReadingMarks {
    Q_DECLARE_TR_FUNCTIONS(ReadingMarks)

public:
    // Finds the field of every decimal input among `form`'s children.
    explicit ReadingMarks(QWidget& form);

    // Marks each enabled decimal field whose text in `inputs` reads otherwise than it looks, and
    // gives the others back their own look and tooltip. A greyed field is not read.
    void Show(const CutInputs& inputs, char decimalSeparator);

private:
    struct DecimalField {
        const InputField* Field;
        QLineEdit* Edit;
        QPalette OwnPalette;
        QString OwnToolTip;
        QString Mark; // the tooltip the mark put there; empty while unmarked
    };

    // What the field's tooltip says for the text; empty for a text that reads as it looks.
    QString MarkFor(const InputField& field, const std::string& text, char decimalSeparator) const;

    std::vector<DecimalField> fields_;
};

} // namespace globturn
