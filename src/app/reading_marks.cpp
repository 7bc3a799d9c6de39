// The marks on the decimal fields that read otherwise than they look: a tint and a tooltip.
#include "reading_marks.h"

#include "app_error.h"
#include "number_text.h"

#include <QColor>
#include <QLineEdit>

namespace globturn {
namespace {

// Amber, blended into the field's own background so that its text stays readable on light and
// dark palettes alike.
QPalette Tinted(QPalette palette) {
    // The Active group's base stands for the field's own background; both tinted groups are
    // derived from this one colour.
    const QColor own = palette.color(QPalette::Active, QPalette::Base);
    const QColor amber(255, 170, 0);
    constexpr float Share = 0.35F;
    // Moves each channel 35% of the way from the field's colour to amber. On a white field, green
    // goes from 1 to 1 + (0.667 - 1) * 0.35 = 0.883 and blue from 1 to 0.65, while red stays 1.
    const auto blend = [&](float a, float b) { return a + (b - a) * Share; };
    const QColor tint =
        QColor::fromRgbF(blend(own.redF(), amber.redF()), blend(own.greenF(), amber.greenF()),
                         blend(own.blueF(), amber.blueF()));
    // The Disabled group keeps its own colour, since Show gives a disabled field no mark.
    palette.setColor(QPalette::Active, QPalette::Base, tint);
    palette.setColor(QPalette::Inactive, QPalette::Base, tint);
    return palette;
}

} // namespace

ReadingMarks::ReadingMarks(QWidget& form) {
    for (const InputField& field : InputFields()) {
        if (field.Kind != InputKind::Decimal) {
            continue;
        }
        const QString name =
            QString::fromUtf8(field.Name.data(), static_cast<qsizetype>(field.Name.size()));
        auto* edit = form.findChild<QLineEdit*>(name);
        if (edit == nullptr) {
            throw AppError("The window has no field named " + std::string(field.Name));
        }
        // Palette and tooltip are recorded before any mark is set, as the look to give back later.
        // The address of the InputFields() element is kept too, so that element must outlive this
        // object.
        fields_.push_back({&field, edit, edit->palette(), edit->toolTip(), {}});
    }
}

QString ReadingMarks::MarkFor(const InputField& field, const std::string& text,
                              char decimalSeparator) const {
    const NumberReading reading = ReadDecimalText(field, text, decimalSeparator);
    const QString value = QString::fromStdString(
        FloatToStrF(reading.Value, FloatFormat::General, 15, 4, decimalSeparator));
    QString mark;
    if (reading.Source == NumberSource::Joined) {
        mark = tr("Reads as %1: the characters between its digits are left out.").arg(value);
    } else if (reading.Source == NumberSource::NoNumber) {
        mark = tr("Gives no number: reads as %1.").arg(value);
    } else {
        return {};
    }
    // Reached only by a text already marked: "1 1/0" in a length field, read as 110, gets this
    // hint as a second line, while a valid fraction has returned above.
    if (IsLength(field) && text.find('/') != std::string::npos) {
        mark += QLatin1Char('\n') + tr("A length may be a fraction: 5/4 or 1 1/4.");
    }
    return mark;
}

void ReadingMarks::Show(const CutInputs& inputs, char decimalSeparator) {
    for (DecimalField& shown : fields_) {
        const QString mark =
            shown.Edit->isEnabled()
                ? MarkFor(*shown.Field, inputs.Text(shown.Field->Name), decimalSeparator)
                : QString();
        // A tooltip that another part of the window has put in since is the field's own.
        const QString current = shown.Edit->toolTip();
        // The tooltip counts as the mark's only while it still equals the text set last time. If
        // other code has replaced it with a hint, that hint becomes OwnToolTip and comes back when
        // the mark goes.
        const bool ours = !shown.Mark.isEmpty() && current == shown.Mark;
        if (!ours) {
            shown.OwnToolTip = current;
        }
        if (mark.isEmpty()) {
            if (ours) {
                shown.Edit->setToolTip(shown.OwnToolTip);
            }
        } else {
            shown.Edit->setToolTip(mark);
        }
        // The palette changes only when a field becomes marked or unmarked; going from one mark to
        // another changes just the tooltip. Tinting starts from OwnPalette, so the amber doesn't
        // build up.
        if (mark.isEmpty() != shown.Mark.isEmpty()) {
            shown.Edit->setPalette(mark.isEmpty() ? shown.OwnPalette : Tinted(shown.OwnPalette));
        }
        // Stored last, because the tests above compare against the previous mark.
        shown.Mark = mark;
    }
}

} // namespace globturn
