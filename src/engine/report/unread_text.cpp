#include "unread_text.h"

#include "cut_plan.h"
#include "number_text.h"

namespace globturn {
namespace {

// Whether the window reads the text otherwise than it looks: it gives no number of its own, so
// that it reads as its fallback, or a decimal's number only once the characters between its
// pieces are dropped ("1 1/0" as 110). An empty text (or blanks alone) is how a field is left
// empty, not a typo; stray characters around a number ("25 mm") leave it as it looks.
bool GivesNoNumber(const InputField& field, std::string_view text, char decimalSeparator) {
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return false;
    }
    switch (field.Kind) {
    case InputKind::Decimal:
    case InputKind::OptionalDecimal: {
        const NumberSource source = ReadDecimalText(field, text, decimalSeparator).Source;
        return source == NumberSource::NoNumber || source == NumberSource::Joined;
    }
    case InputKind::DivisionsPerTurn:
    case InputKind::Count:
        return StrToIntDef(text, 0) != StrToIntDef(text, 1);
    case InputKind::Flag:
    case InputKind::Ranged:
    case InputKind::Choice:
    case InputKind::Points: // what is wrong with the points is the table's one line
        break;
    }
    return false;
}

// The number the job holds for the field, as the report header writes it.
std::string ValueText(const InputField& field, const CutJob& job, char decimalSeparator) {
    if (field.Kind == InputKind::Decimal) {
        return FloatToStrF(job.*std::get<double CutJob::*>(field.Target), FloatFormat::General, 15,
                           4, decimalSeparator);
    }
    if (field.Kind == InputKind::OptionalDecimal) {
        return FloatToStrF(
            (job.*std::get<std::optional<double> CutJob::*>(field.Target)).value_or(0),
            FloatFormat::General, 15, 4, decimalSeparator);
    }
    return std::to_string(job.*std::get<std::int32_t CutJob::*>(field.Target));
}

// The field the chosen plan takes its cuts from.
std::string_view PlanNumberField(const CutJob& job) {
    for (const InputField& field : InputFields()) {
        if (std::holds_alternative<CutPlanKind CutJob::*>(field.Target)) {
            return field.Choices[ChosenIndex(field, job)].Field();
        }
    }
    return {};
}

} // namespace

std::optional<std::string> ReadsAsNote(const InputField& field, std::string_view text,
                                       const CutJob& job, char decimalSeparator) {
    if (!GivesNoNumber(field, text, decimalSeparator)) {
        return std::nullopt;
    }
    std::string note = "reads as " + ValueText(field, job, decimalSeparator);
    if (field.Name == PlanNumberField(job) && !PlanHasCuts(job)) {
        note += ": no table";
    }
    return note;
}

} // namespace globturn
