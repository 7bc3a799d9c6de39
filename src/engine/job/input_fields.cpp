#include "input_fields.h"

#include "neck.h"
#include "number_text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace globturn {
namespace {

constexpr std::string_view Lathe = "LatheData";
constexpr std::string_view Planner = "Planner";

// In the order of CutPlanKind.
constexpr std::array<InputChoice, 3> Plans{{
    {"increment", "PlannerBySteps", "LongitudinalFeed", "equal longitudinal steps of --increment"},
    {"leftover", "PlannerByLeftover", "PlannerLeftover",
     "steps that each leave --leftover above the ball"},
    {"cuts", "PlannerByCuts", "PlannerCuts", "--cuts steps that each leave the same"},
}};
static_assert(static_cast<std::size_t>(CutPlanKind::EqualSteps) == 0 &&
              static_cast<std::size_t>(CutPlanKind::EqualLeftover) == 1 &&
              static_cast<std::size_t>(CutPlanKind::NumberOfCuts) == 2);

// In the order of LengthUnit; the first says nothing.
constexpr std::array<InputChoice, 3> Units{{
    {"none", "UnitsNone", "", "unsaid"},
    {"mm", "UnitsMm", "", "millimetres"},
    {"inch", "UnitsInch", "", "inches"},
}};
static_assert(static_cast<std::size_t>(LengthUnit::None) == 0 &&
              static_cast<std::size_t>(LengthUnit::Millimetre) == 1 &&
              static_cast<std::size_t>(LengthUnit::Inch) == 2);

bool PlansBySteps(const CutJob& job) {
    return job.Plan == CutPlanKind::EqualSteps;
}
bool PlansByLeftover(const CutJob& job) {
    return job.Plan == CutPlanKind::EqualLeftover;
}
bool PlansByCuts(const CutJob& job) {
    return job.Plan == CutPlanKind::NumberOfCuts;
}

bool HasCornerRadius(const CutJob& job) {
    return job.CornerRadius > 0;
}

bool ReadsDiameter(const CutJob& job) {
    return job.CrossDialReadsDiameter;
}

bool HasSecondHalf(const CutJob& job) {
    return NeckRadius(job).has_value();
}

bool PartsOff(const CutJob& job) {
    return HasSecondHalf(job) && job.NeckLength > 0;
}

bool SetsBackToWholeDivisions(const CutJob& job) {
    return job.WholeDivisions;
}

bool HasUnits(const CutJob& job) {
    return job.Units != LengthUnit::None;
}

const std::array<InputField, 22> Fields{{
    {"BarDiameter", InputKind::Decimal, "20", &CutJob::BarDiameter, "Bar diameter = ", "", "--bar",
     "", "bar diameter"},
    {"BallDiameter", InputKind::Decimal, "20", &CutJob::BallDiameter, "Ball diameter = ", "",
     "--ball", "", "ball diameter"},
    {"PlannerCutPlan", InputKind::Choice, "increment", &CutJob::Plan, "", Planner, "--plan", "",
     "how the cuts are placed", nullptr, Plans},
    // The plan's number takes the increment's place in the header.
    {"LongitudinalFeed", InputKind::Decimal, "0.05", &CutJob::LongitudinalFeed,
     "Longitudinal Increment = ", "", "--increment", "", "longitudinal feed increment",
     PlansBySteps},
    {"PlannerLeftover", InputKind::Decimal, "0.05", &CutJob::LargestLeftover,
     "Largest Leftover = ", "", "--leftover", "", "largest leftover between cuts", PlansByLeftover},
    {"PlannerCuts", InputKind::Count, "20", &CutJob::NumberOfCuts, "Number of Cuts = ", "",
     "--cuts", "", "number of cuts from the end of the ball", PlansByCuts},
    {"LongOrigin", InputKind::Decimal, "0", &CutJob::LongOrigin, "Longitudinal Origin = ", "",
     "--long-origin", "", "longitudinal dial reading at the corner of the bar"},
    {"LongDivPerTurn", InputKind::DivisionsPerTurn, "100", &CutJob::LongDivPerTurn,
     "Longitudinal Divisions per Turn = ", Lathe, "--long-div-per-turn", "",
     "longitudinal divisions per handle turn"},
    {"LongDistPerDiv", InputKind::Decimal, "0.025", &CutJob::LongDistPerDiv,
     "Longitudinal Distance per Division = ", Lathe, "--long-dist-per-div", "",
     "longitudinal travel per division"},
    {"CrossOrigin", InputKind::Decimal, "0", &CutJob::CrossOrigin, "Cross Feed Origin = ", "",
     "--cross-origin", "", "cross feed dial reading at the same point"},
    {"CrossDivPerTurn", InputKind::DivisionsPerTurn, "100", &CutJob::CrossDivPerTurn,
     "Cross Feed Divisions per Turn = ", Lathe, "--cross-div-per-turn", "",
     "cross feed divisions per handle turn"},
    {"CrossDistPerDiv", InputKind::Decimal, "0.025", &CutJob::CrossDistPerDiv,
     "Cross Feed Distance per Division = ", Lathe, "--cross-dist-per-div", "",
     "cross feed radius reduction per division"},
    {"LongPositiveFeed", InputKind::Flag, "1", &CutJob::LongPositiveFeed, "", "", "--long-negative",
     "0", "the longitudinal dial counts down as the tool moves along"},
    {"CrossPositiveFeed", InputKind::Flag, "1", &CutJob::CrossPositiveFeed, "", "",
     "--cross-negative", "0", "the cross feed dial counts down as the cut deepens"},
    {"CornerRadius", InputKind::Decimal, "0", &CutJob::CornerRadius, "Corner Radius = ", Planner,
     "--corner-radius", "", "radius of the corner of the tool that shapes the ball",
     HasCornerRadius},
    {"CrossDialReadsDiameter", InputKind::Flag, "0", &CutJob::CrossDialReadsDiameter,
     "Cross Feed Dial reads the diameter", Planner, "--cross-dial-diameter", "1",
     "one cross feed division takes its distance off the diameter", ReadsDiameter},
    {"WholeDivisions", InputKind::Flag, "0", &CutJob::WholeDivisions,
     "Readings set back to whole divisions", Planner, "--whole-divisions", "1",
     "every reading a whole division, the tool set back off the ball to it",
     SetsBackToWholeDivisions},
    {"NeckDiameter", InputKind::Decimal, "", &CutJob::NeckDiameter, "Neck Diameter = ", "",
     "--neck", "", "diameter of the neck: the ball's second half is cut down to it", HasSecondHalf},
    {"ToolWidth", InputKind::Decimal, "0", &CutJob::ToolWidth, "Tool Width = ", Planner,
     "--tool-width", "", "width of the parting tool that cuts the second half", HasSecondHalf},
    {"NeckLength", InputKind::Decimal, "", &CutJob::NeckLength, "Neck Length = ", Planner,
     "--neck-length", "",
     "length of the neck from where it meets the ball: a last cut parts the work off there",
     PartsOff},
    {"Decimals",
     InputKind::Ranged,
     "3",
     &CutJob::LengthPlaces,
     "",
     Planner,
     "--places",
     "",
     "decimals of the length columns, 1 to 6",
     nullptr,
     {},
     1,
     6},
    {"Units", InputKind::Choice, "none", &CutJob::Units, "Units = ", Planner, "--units", "",
     "unit of the lengths, said in the report", HasUnits, Units},
}};

constexpr double DecimalFallback = 0;
constexpr std::int32_t DivisionsFallback = 100;
constexpr std::int32_t CountFallback = 0;

std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        if (Fields[i].Name == name) {
            return i;
        }
    }
    throw std::out_of_range("no input field named " + std::string(name));
}

} // namespace

std::span<const InputField> InputFields() {
    return Fields;
}

const InputField& FindInputField(std::string_view name) {
    return Fields[IndexOf(name)];
}

std::string ChoiceList(const InputField& field) {
    std::string list;
    for (std::size_t i = 0; i < field.Choices.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == field.Choices.size() ? " or " : ", ");
        list += field.Choices[i].Text;
    }
    return list;
}

std::optional<std::size_t> ChoiceIndex(const InputField& field, std::string_view text) {
    for (std::size_t i = 0; i < field.Choices.size(); ++i) {
        if (field.Choices[i].Text == text) {
            return i;
        }
    }
    return std::nullopt;
}

bool HeaderShows(const InputField& field, const CutJob& job) {
    return !field.HeaderPrefix.empty() && (field.HeaderShown == nullptr || field.HeaderShown(job));
}

std::string DefaultTextFor(const InputField& field, char decimalSeparator) {
    std::string text(field.DefaultText);
    if (field.Kind == InputKind::Decimal) {
        for (char& c : text) {
            if (c == '.') {
                c = decimalSeparator;
            }
        }
    }
    return text;
}

CutInputs::CutInputs(char decimalSeparator) {
    texts_.reserve(Fields.size());
    for (const InputField& field : Fields) {
        texts_.push_back(DefaultTextFor(field, decimalSeparator));
    }
}

const std::string& CutInputs::Text(std::string_view field) const {
    return texts_[IndexOf(field)];
}

void CutInputs::Set(std::string_view field, std::string text) {
    texts_[IndexOf(field)] = std::move(text);
}

void CutInputs::SetFlag(std::string_view field, bool set) {
    Set(field, set ? "1" : "0");
}

CutJob ReadCutJob(const CutInputs& inputs, char decimalSeparator) {
    CutJob job;
    for (const InputField& field : Fields) {
        const std::string& text = inputs.Text(field.Name);
        switch (field.Kind) {
        case InputKind::Decimal:
            job.*std::get<double CutJob::*>(field.Target) =
                ReadNumber(text, DecimalFallback, decimalSeparator);
            break;
        case InputKind::DivisionsPerTurn:
            job.*std::get<std::int32_t CutJob::*>(field.Target) =
                StrToIntDef(text, DivisionsFallback);
            break;
        case InputKind::Flag:
            job.*std::get<bool CutJob::*>(field.Target) =
                StrToIntDef(text, StrToIntDef(field.DefaultText, 0)) != 0;
            break;
        case InputKind::Ranged:
            job.*std::get<std::int32_t CutJob::*>(field.Target) = std::clamp(
                StrToIntDef(text, StrToIntDef(field.DefaultText, 0)), field.Minimum, field.Maximum);
            break;
        case InputKind::Count:
            job.*std::get<std::int32_t CutJob::*>(field.Target) = StrToIntDef(text, CountFallback);
            break;
        case InputKind::Choice: {
            // A text that names no choice (a settings file edited by hand) is the first.
            const std::size_t chosen = ChoiceIndex(field, text).value_or(0);
            if (const auto* plan = std::get_if<CutPlanKind CutJob::*>(&field.Target)) {
                job.** plan = static_cast<CutPlanKind>(chosen);
            } else {
                job.*std::get<LengthUnit CutJob::*>(field.Target) = static_cast<LengthUnit>(chosen);
            }
            break;
        }
        }
    }
    return job;
}

} // namespace globturn
