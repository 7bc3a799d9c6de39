/*
 * Describes each input of a job once, in a table, and turns the typed texts into a CutJob by
 * walking that table. CutInputs holds one text per table row, in the same order, starting from the
 * defaults; ReadCutJob then switches on each row's kind and writes the value through its member
 * pointer. The small predicates look at the finished job and decide, through HeaderShows, which
 * header lines apply. Two pairings must hold: a row's kind has to fit the type of its target, and
 * the order of each choice list has to follow its enum.
 */
#include "input_fields.h"

#include "fraction_text.h"
#include "neck.h"
#include "number_text.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>

namespace globturn {
namespace {

// In the order of CutPlanKind.
constexpr std::array<InputChoice, 3> Plans{{
    {.Text = "increment",
     .Control = "PlannerBySteps",
     .Fields = {"LongitudinalFeed"},
     .Help = "equal longitudinal steps of --increment"},
    {.Text = "leftover",
     .Control = "PlannerByLeftover",
     .Fields = {"PlannerLeftover"},
     .Help = "steps that each leave --leftover above the ball"},
    {.Text = "cuts",
     .Control = "PlannerByCuts",
     .Fields = {"PlannerCuts"},
     .Help = "--cuts steps that each leave the same"},
}};
// ReadCutJob casts a position in the list straight to the enum, so "leftover" at position 1
// becomes EqualLeftover. The assertion catches a renumbered enum but not reordered list entries; a
// change to either needs the other changed with it.
static_assert(static_cast<std::size_t>(CutPlanKind::EqualSteps) == 0 &&
              static_cast<std::size_t>(CutPlanKind::EqualLeftover) == 1 &&
              static_cast<std::size_t>(CutPlanKind::NumberOfCuts) == 2);

// In the order of WorkForm. Each enables the fields it reads: the ball's diameter and the second
// half for the balls, the page of its own inputs under the choices (the ball's is empty), the
// valley tool for every form with a valley, and parting off for the forms drawn.
constexpr std::array<InputChoice, 6> Forms{{
    {.Text = "ball",
     .Control = "FormBall",
     .Fields = {"BallDiameter", "SecondHalfGroup", "BallInputs", "ValleyToolGroup"},
     .Help = "a ball at the end of the bar",
     .HeaderText = "Ball"},
    {.Text = "shaft",
     .Control = "FormShaft",
     .Fields = {"BallDiameter", "SecondHalfGroup", "ShaftInputs", "ValleyToolGroup"},
     .Help = "a ball on a shaft of --shaft",
     .HeaderText = "Ball On A Shaft"},
    {.Text = "edge",
     .Control = "FormEdge",
     .Fields = {"EdgeInputs"},
     .Help = "a radius of --edge-radius on the bar's end",
     .HeaderText = "Edge Radius"},
    {.Text = "taper",
     .Control = "FormTaper",
     .Fields = {"TaperInputs", "ValleyToolGroup", "PartOff"},
     .Help = "a taper from --end-diameter to --far-diameter over --taper-length",
     .HeaderText = "Taper"},
    {.Text = "cove",
     .Control = "FormCove",
     .Fields = {"CoveInputs", "ValleyToolGroup", "PartOff"},
     .Help = "a cove of --cove-radius down to --cove-bottom at --cove-centre",
     .HeaderText = "Cove"},
    {.Text = "outline",
     .Control = "FormOutline",
     .Fields = {"OutlineInputs", "ValleyToolGroup", "PartOff"},
     .Help = "the points of --outline",
     .HeaderText = "Outline"},
}};
// The same positional cast applies here: "cove" is the fifth entry, position 4, and must stay
// WorkForm::Cove. A new form is added at the same place in the enum, in the list and in this
// assertion.
static_assert(static_cast<std::size_t>(WorkForm::Ball) == 0 &&
              static_cast<std::size_t>(WorkForm::BallOnShaft) == 1 &&
              static_cast<std::size_t>(WorkForm::EdgeRadius) == 2 &&
              static_cast<std::size_t>(WorkForm::Taper) == 3 &&
              static_cast<std::size_t>(WorkForm::Cove) == 4 &&
              static_cast<std::size_t>(WorkForm::Outline) == 5);

// In the order of LengthUnit; the first says nothing.
constexpr std::array<InputChoice, 3> Units{{
    {.Text = "none", .Control = "UnitsNone", .Help = "unsaid"},
    {.Text = "mm", .Control = "UnitsMm", .Help = "millimetres"},
    {.Text = "inch", .Control = "UnitsInch", .Help = "inches"},
}};
// None has to stay at 0 for another reason too: a text that names no unit falls back to the first
// entry, which leaves the unit unsaid.
static_assert(static_cast<std::size_t>(LengthUnit::None) == 0 &&
              static_cast<std::size_t>(LengthUnit::Millimetre) == 1 &&
              static_cast<std::size_t>(LengthUnit::Inch) == 2);

// This and the predicates below share one signature because the table stores them as function
// pointers in HeaderShown. They see the whole job, so one input's line can depend on another
// input's value.
bool HasBall(const CutJob& job) {
    return job.Form == WorkForm::Ball || job.Form == WorkForm::BallOnShaft;
}
// The plain ball gets no "Form" line, so a report for the default form does not mention forms at
// all.
bool IsOtherForm(const CutJob& job) {
    return job.Form != WorkForm::Ball;
}
bool IsOnShaft(const CutJob& job) {
    return job.Form == WorkForm::BallOnShaft;
}
bool IsEdge(const CutJob& job) {
    return job.Form == WorkForm::EdgeRadius;
}
bool IsTaper(const CutJob& job) {
    return job.Form == WorkForm::Taper;
}
bool IsCove(const CutJob& job) {
    return job.Form == WorkForm::Cove;
}
bool IsTypedOutline(const CutJob& job) {
    return job.Form == WorkForm::Outline;
}
// The forms whose outline the machinist draws, which may end where the work is parted off.
bool IsDrawnForm(const CutJob& job) {
    return IsTaper(job) || IsCove(job) || IsTypedOutline(job);
}
// The flag alone is not enough. Its text is read whatever the form is, so PartOff can be true
// while the form is a ball or an edge radius, and the line must stay out of those headers.
bool PartsOffTheDrawnForm(const CutJob& job) {
    return IsDrawnForm(job) && job.PartOff;
}
// Tests for presence, not size: a typed 0 is a value of its own and gets its header line, while a
// blank text leaves the optional empty and the line out.
bool HasValleyCorner(const CutJob& job) {
    return job.ValleyCornerRadius.has_value();
}
// As with the valley corner, a limit of 0 is still a limit and is shown; only a blank text means
// there is none.
bool LimitsDepth(const CutJob& job) {
    return job.DepthOfCut.has_value();
}

// A job has one plan, so at most one of this predicate and the next two holds, and the header
// names only the number that placed the cuts even though all three texts are read.
bool PlansBySteps(const CutJob& job) {
    return job.Plan == CutPlanKind::EqualSteps;
}
bool PlansByLeftover(const CutJob& job) {
    return job.Plan == CutPlanKind::EqualLeftover;
}
bool PlansByCuts(const CutJob& job) {
    return job.Plan == CutPlanKind::NumberOfCuts;
}

// Zero stands for a sharp tool and is left unsaid; a negative radius gets no line either.
bool HasCornerRadius(const CutJob& job) {
    return job.CornerRadius > 0;
}

bool ReadsDiameter(const CutJob& job) {
    return job.CrossDialReadsDiameter;
}

// Relies on NeckRadius to say whether there is a second half instead of testing NeckDiameter here,
// so the rule is kept in one place. The neck diameter and the tool width both appear or vanish
// with it.
bool HasSecondHalf(const CutJob& job) {
    return NeckRadius(job).has_value();
}

// A neck length counts only together with a second half. A blank length reads as 0 and therefore
// parts nothing off.
bool PartsOff(const CutJob& job) {
    return HasSecondHalf(job) && job.NeckLength > 0;
}

bool SetsBackToWholeDivisions(const CutJob& job) {
    return job.WholeDivisions;
}

bool HasUnits(const CutJob& job) {
    return job.Units != LengthUnit::None;
}

// Each fact of an input is given once, here, by name; the window, the settings, the report header
// and globturn-table take it from this table.
const InputField Fields[] = {
    {.Name = "BarDiameter",
     .Kind = InputKind::Decimal,
     .DefaultText = "20",
     .Target = &CutJob::BarDiameter,
     .HeaderPrefix = "Bar diameter = ",
     .Option = "--bar",
     .OptionHelp = "bar diameter"},
    {.Name = "BallDiameter",
     .Kind = InputKind::Decimal,
     .DefaultText = "20",
     .Target = &CutJob::BallDiameter,
     .HeaderPrefix = "Ball diameter = ",
     .Option = "--ball",
     .OptionHelp = "ball diameter",
     .HeaderShown = HasBall},
    // The form and its own inputs, each line shown for its form alone: the ball's is unsaid.
    {.Name = "Form",
     .Kind = InputKind::Choice,
     .DefaultText = "ball",
     .Target = &CutJob::Form,
     .HeaderPrefix = "Form = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--form",
     .OptionHelp = "the form of the work",
     .HeaderShown = IsOtherForm,
     .Choices = Forms},
    {.Name = "BallCentre",
     .Kind = InputKind::Decimal,
     .DefaultText = "15",
     .Target = &CutJob::BallCentre,
     .HeaderPrefix = "Ball Centre = ",
     .Option = "--ball-centre",
     .OptionHelp = "distance of the ball's centre from the end of the bar",
     .HeaderShown = IsOnShaft},
    {.Name = "ShaftDiameter",
     .Kind = InputKind::Decimal,
     .DefaultText = "10",
     .Target = &CutJob::ShaftDiameter,
     .HeaderPrefix = "Shaft Diameter = ",
     .Option = "--shaft",
     .OptionHelp = "diameter of the shaft towards the end of the bar",
     .HeaderShown = IsOnShaft},
    {.Name = "EdgeRadius",
     .Kind = InputKind::Decimal,
     .DefaultText = "3",
     .Target = &CutJob::EdgeRadius,
     .HeaderPrefix = "Edge Radius = ",
     .Option = "--edge-radius",
     .OptionHelp = "radius on the corner of the bar's end",
     .HeaderShown = IsEdge},
    {.Name = "EndDiameter",
     .Kind = InputKind::Decimal,
     .DefaultText = "10",
     .Target = &CutJob::EndDiameter,
     .HeaderPrefix = "End Diameter = ",
     .Option = "--end-diameter",
     .OptionHelp = "the taper's diameter at the end of the bar",
     .HeaderShown = IsTaper},
    {.Name = "FarDiameter",
     .Kind = InputKind::Decimal,
     .DefaultText = "20",
     .Target = &CutJob::FarDiameter,
     .HeaderPrefix = "Far Diameter = ",
     .Option = "--far-diameter",
     .OptionHelp = "the taper's diameter at its far end",
     .HeaderShown = IsTaper},
    {.Name = "TaperLength",
     .Kind = InputKind::Decimal,
     .DefaultText = "20",
     .Target = &CutJob::TaperLength,
     .HeaderPrefix = "Taper Length = ",
     .Option = "--taper-length",
     .OptionHelp = "length of the taper from the end of the bar",
     .HeaderShown = IsTaper},
    {.Name = "CoveRadius",
     .Kind = InputKind::Decimal,
     .DefaultText = "5",
     .Target = &CutJob::CoveRadius,
     .HeaderPrefix = "Cove Radius = ",
     .Option = "--cove-radius",
     .OptionHelp = "radius of the cove",
     .HeaderShown = IsCove},
    {.Name = "CoveCentre",
     .Kind = InputKind::Decimal,
     .DefaultText = "15",
     .Target = &CutJob::CoveCentre,
     .HeaderPrefix = "Cove Centre = ",
     .Option = "--cove-centre",
     .OptionHelp = "distance of the cove's deepest point from the end of the bar",
     .HeaderShown = IsCove},
    {.Name = "CoveBottom",
     .Kind = InputKind::Decimal,
     .DefaultText = "14",
     .Target = &CutJob::CoveBottom,
     .HeaderPrefix = "Cove Bottom = ",
     .Option = "--cove-bottom",
     .OptionHelp = "diameter at the cove's deepest point",
     .HeaderShown = IsCove},
    {.Name = "Outline",
     .Kind = InputKind::Points,
     .DefaultText = "0 10; 20 20",
     .Target = &CutJob::OutlinePoints,
     .HeaderPrefix = "Outline = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--outline",
     .OptionHelp = "the outline's points \"X D; X D R; ...\", R the radius of the arc to the "
                   "next point, + convex, - concave",
     .HeaderShown = IsTypedOutline},
    {.Name = "PartOff",
     .Kind = InputKind::Flag,
     .DefaultText = "0",
     .Target = &CutJob::PartOff,
     .HeaderPrefix = "Parted off at the last point",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--part-off",
     .OptionSets = "1",
     .OptionHelp = "the work is parted off at the outline's last point",
     .HeaderShown = PartsOffTheDrawnForm},
    {.Name = "PlannerCutPlan",
     .Kind = InputKind::Choice,
     .DefaultText = "increment",
     .Target = &CutJob::Plan,
     .SettingsSection = PlannerSettingsSection,
     .Option = "--plan",
     .OptionHelp = "how the cuts are placed",
     .Choices = Plans},
    // The plan's number takes the increment's place in the header.
    {.Name = "LongitudinalFeed",
     .Kind = InputKind::Decimal,
     .DefaultText = "0.05",
     .Target = &CutJob::LongitudinalFeed,
     .HeaderPrefix = "Longitudinal Increment = ",
     .Option = "--increment",
     .OptionHelp = "longitudinal feed increment",
     .HeaderShown = PlansBySteps},
    {.Name = "PlannerLeftover",
     .Kind = InputKind::Decimal,
     .DefaultText = "0.05",
     .Target = &CutJob::LargestLeftover,
     .HeaderPrefix = "Largest Leftover = ",
     .Option = "--leftover",
     .OptionHelp = "largest leftover between cuts",
     .HeaderShown = PlansByLeftover},
    {.Name = "PlannerCuts",
     .Kind = InputKind::Count,
     .DefaultText = "20",
     .Target = &CutJob::NumberOfCuts,
     .HeaderPrefix = "Number of Cuts = ",
     .Option = "--cuts",
     .OptionHelp = "number of cuts from the end of the ball",
     .HeaderShown = PlansByCuts},
    {.Name = "LongOrigin",
     .Kind = InputKind::Decimal,
     .DefaultText = "0",
     .Target = &CutJob::LongOrigin,
     .HeaderPrefix = "Longitudinal Origin = ",
     .Option = "--long-origin",
     .OptionHelp = "longitudinal dial reading at the corner of the bar",
     .InDivisions = true},
    {.Name = "LongDivPerTurn",
     .Kind = InputKind::DivisionsPerTurn,
     .DefaultText = "100",
     .Target = &CutJob::LongDivPerTurn,
     .HeaderPrefix = "Longitudinal Divisions per Turn = ",
     .SettingsSection = LatheSettingsSection,
     .Option = "--long-div-per-turn",
     .OptionHelp = "longitudinal divisions per handle turn"},
    {.Name = "LongDistPerDiv",
     .Kind = InputKind::Decimal,
     .DefaultText = "0.025",
     .Target = &CutJob::LongDistPerDiv,
     .HeaderPrefix = "Longitudinal Distance per Division = ",
     .SettingsSection = LatheSettingsSection,
     .Option = "--long-dist-per-div",
     .OptionHelp = "longitudinal travel per division"},
    {.Name = "CrossOrigin",
     .Kind = InputKind::Decimal,
     .DefaultText = "0",
     .Target = &CutJob::CrossOrigin,
     .HeaderPrefix = "Cross Feed Origin = ",
     .Option = "--cross-origin",
     .OptionHelp = "cross feed dial reading at the same point",
     .InDivisions = true},
    {.Name = "CrossDivPerTurn",
     .Kind = InputKind::DivisionsPerTurn,
     .DefaultText = "100",
     .Target = &CutJob::CrossDivPerTurn,
     .HeaderPrefix = "Cross Feed Divisions per Turn = ",
     .SettingsSection = LatheSettingsSection,
     .Option = "--cross-div-per-turn",
     .OptionHelp = "cross feed divisions per handle turn"},
    {.Name = "CrossDistPerDiv",
     .Kind = InputKind::Decimal,
     .DefaultText = "0.025",
     .Target = &CutJob::CrossDistPerDiv,
     .HeaderPrefix = "Cross Feed Distance per Division = ",
     .SettingsSection = LatheSettingsSection,
     .Option = "--cross-dist-per-div",
     .OptionHelp = "cross feed radius reduction per division"},
    {.Name = "LongPositiveFeed",
     .Kind = InputKind::Flag,
     .DefaultText = "1",
     .Target = &CutJob::LongPositiveFeed,
     .Option = "--long-negative",
     .OptionSets = "0",
     .OptionHelp = "the longitudinal dial counts down as the tool moves along"},
    {.Name = "CrossPositiveFeed",
     .Kind = InputKind::Flag,
     .DefaultText = "1",
     .Target = &CutJob::CrossPositiveFeed,
     .Option = "--cross-negative",
     .OptionSets = "0",
     .OptionHelp = "the cross feed dial counts down as the cut deepens"},
    {.Name = "CornerRadius",
     .Kind = InputKind::Decimal,
     .DefaultText = "0",
     .Target = &CutJob::CornerRadius,
     .HeaderPrefix = "Corner Radius = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--corner-radius",
     .OptionHelp = "radius of the corner of the tool that shapes the ball",
     .HeaderShown = HasCornerRadius},
    {.Name = "CrossDialReadsDiameter",
     .Kind = InputKind::Flag,
     .DefaultText = "0",
     .Target = &CutJob::CrossDialReadsDiameter,
     .HeaderPrefix = "Cross Feed Dial reads the diameter",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--cross-dial-diameter",
     .OptionSets = "1",
     .OptionHelp = "one cross feed division takes its distance off the diameter",
     .HeaderShown = ReadsDiameter},
    {.Name = "WholeDivisions",
     .Kind = InputKind::Flag,
     .DefaultText = "0",
     .Target = &CutJob::WholeDivisions,
     .HeaderPrefix = "Readings set back to whole divisions",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--whole-divisions",
     .OptionSets = "1",
     .OptionHelp = "every reading a whole division, the tool set back off the ball to it",
     .HeaderShown = SetsBackToWholeDivisions},
    {.Name = "NeckDiameter",
     .Kind = InputKind::Decimal,
     .DefaultText = "",
     .Target = &CutJob::NeckDiameter,
     .HeaderPrefix = "Neck Diameter = ",
     .Option = "--neck",
     .OptionHelp = "diameter of the neck: the ball's second half is cut down to it",
     .HeaderShown = HasSecondHalf},
    {.Name = "ToolWidth",
     .Kind = InputKind::Decimal,
     .DefaultText = "0",
     .Target = &CutJob::ToolWidth,
     .HeaderPrefix = "Tool Width = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--tool-width",
     .OptionHelp = "width of the parting tool that cuts the second half",
     .HeaderShown = HasSecondHalf},
    {.Name = "NeckLength",
     .Kind = InputKind::Decimal,
     .DefaultText = "",
     .Target = &CutJob::NeckLength,
     .HeaderPrefix = "Neck Length = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--neck-length",
     .OptionHelp =
         "length of the neck from where it meets the ball: a last cut parts the work off there",
     .HeaderShown = PartsOff},
    {.Name = "ValleyCornerRadius",
     .Kind = InputKind::OptionalDecimal,
     .DefaultText = "",
     .Target = &CutJob::ValleyCornerRadius,
     .HeaderPrefix = "Valley Tool Corner Radius = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--valley-corner-radius",
     .OptionHelp = "radius of the parting tool's corners (empty: the Corner Radius)",
     .HeaderShown = HasValleyCorner},
    {.Name = "DepthOfCut",
     .Kind = InputKind::OptionalDecimal,
     .DefaultText = "",
     .Target = &CutJob::DepthOfCut,
     .HeaderPrefix = "Largest Depth Of Cut = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--depth-of-cut",
     .OptionHelp = "most a cut takes off the material standing before it (empty: no limit)",
     .HeaderShown = LimitsDepth},
    {.Name = "Decimals",
     .Kind = InputKind::Ranged,
     .DefaultText = "3",
     .Target = &CutJob::LengthPlaces,
     .SettingsSection = PlannerSettingsSection,
     .Option = "--places",
     .OptionHelp = "decimals of the length columns, 1 to 6",
     .Minimum = 1,
     .Maximum = 6},
    {.Name = "Units",
     .Kind = InputKind::Choice,
     .DefaultText = "none",
     .Target = &CutJob::Units,
     .HeaderPrefix = "Units = ",
     .SettingsSection = PlannerSettingsSection,
     .Option = "--units",
     .OptionHelp = "unit of the lengths, said in the report",
     .HeaderShown = HasUnits,
     .Choices = Units},
};

// These values replace a text that does not read as a number. Divisions per turn fall back to 100,
// not 0, because a dial needs at least one division for its turns to be counted.
constexpr double DecimalFallback = 0;
constexpr std::int32_t DivisionsFallback = 100;
constexpr std::int32_t CountFallback = 0;

// " 1 1/4 " as "1 1/4": the blanks inside stay as typed.
std::string WithoutOuterBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Handles an empty or all-blank text first, since substr with npos as its start would throw.
    // Otherwise the length runs from the first to the last non-blank: in " 1 1/4 " these are
    // positions 1 and 5, which gives 5 characters.
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The position found here serves both the table and the texts of CutInputs, which is why the two
// must keep the same order. Names are compared exactly, and an unknown one throws instead of
// quietly reaching some other input.
std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(Fields); ++i) {
        if (Fields[i].Name == name) {
            return i;
        }
    }
    throw std::out_of_range("no input field named " + std::string(name));
}

} // namespace

// The span views a table with static storage, so it and references to its rows stay valid while
// the program runs.
std::span<const InputField> InputFields() {
    return Fields;
}

// Throws std::out_of_range for a name that is not in the table, so callers need no check for a
// missing row.
const InputField& FindInputField(std::string_view name) {
    return Fields[IndexOf(name)];
}

std::string ChoiceList(const InputField& field) {
    std::string list;
    for (std::size_t i = 0; i < field.Choices.size(); ++i) {
        // The first entry is tested before the last, so a single choice gets no " or " in front.
        // The three plans come out as "increment, leftover or cuts": nothing, then a comma, then "
        // or " where i + 1 reaches 3.
        list += (i == 0 ? "" : i + 1 == field.Choices.size() ? " or " : ", ");
        list += field.Choices[i].Text;
    }
    return list;
}

// The comparison is exact, without trimming or folding of case, so "MM" does not find "mm". An
// empty result leaves it to the caller to refuse the text or to fall back, as ReadCutJob does.
std::optional<std::size_t> ChoiceIndex(const InputField& field, std::string_view text) {
    for (std::size_t i = 0; i < field.Choices.size(); ++i) {
        if (field.Choices[i].Text == text) {
            return i;
        }
    }
    return std::nullopt;
}

// The reverse of the choice case in ReadCutJob: the enum value in the job is turned back into its
// position in the field's list. It depends on the same agreement between enum and list order.
std::size_t ChosenIndex(const InputField& field, const CutJob& job) {
    return std::visit(
        [&job](auto target) -> std::size_t {
            using Value = std::remove_cvref_t<decltype(job.*target)>;
            // The branch is decided at compile time because the visitor is instantiated for every
            // target type, and a vector or an optional has no cast to an index. Targets that are
            // not enums answer 0.
            if constexpr (std::is_enum_v<Value>) {
                return static_cast<std::size_t>(job.*target);
            } else {
                return 0;
            }
        },
        field.Target);
}

// An empty prefix keeps an input out of the header altogether, as with LongPositiveFeed. With a
// prefix, a null predicate means the line is always shown, as for the bar diameter; the null test
// has to come before the call.
bool HeaderShows(const InputField& field, const CutJob& job) {
    return !field.HeaderPrefix.empty() && (field.HeaderShown == nullptr || field.HeaderShown(job));
}

// The two dial origins are decimals too, but they count divisions, so InDivisions excludes them.
// The distance per division remains a length, and an optional decimal such as the depth of cut is
// one as well.
bool IsLength(const InputField& field) {
    return (field.Kind == InputKind::Decimal || field.Kind == InputKind::OptionalDecimal) &&
           !field.InDivisions;
}

// Chooses the reader by what the number measures: lengths go to ReadLength and dial origins to the
// other reader. Both receive the same fallback of 0, and the result also tells which kind of text
// the value came from.
NumberReading ReadDecimalText(const InputField& field, std::string_view text,
                              char decimalSeparator) {
    return IsLength(field) ? ReadLength(text, DecimalFallback, decimalSeparator)
                           : ReadNumberWithSource(text, DecimalFallback, decimalSeparator);
}

std::string DefaultTextFor(const InputField& field, char decimalSeparator) {
    std::string text(field.DefaultText);
    // The table writes its decimals with a point, so "0.025" becomes "0,025" where the separator
    // is a comma; otherwise the default could not be read back with that separator. Outline points
    // are not converted, so a default for them has to do without decimals, as "0 10; 20 20" does.
    if (field.Kind == InputKind::Decimal || field.Kind == InputKind::OptionalDecimal) {
        for (char& c : text) {
            if (c == '.') {
                c = decimalSeparator;
            }
        }
    }
    return text;
}

// Fills the texts in table order, one for each row, which is what lets a position in the table
// address them. No text is ever added or removed here afterwards; Set only replaces one.
CutInputs::CutInputs(char decimalSeparator) {
    texts_.reserve(std::size(Fields));
    for (const InputField& field : Fields) {
        texts_.push_back(DefaultTextFor(field, decimalSeparator));
    }
}

// Gives a reference into the stored texts, so a later Set on the same field changes what the
// caller sees. Copy it if the old text is still needed.
const std::string& CutInputs::Text(std::string_view field) const {
    return texts_[IndexOf(field)];
}

// Stores the text without checking it, so a half-typed number is accepted here and meets its
// fallback only when ReadCutJob reads it. An unknown field name throws.
void CutInputs::Set(std::string_view field, std::string text) {
    texts_[IndexOf(field)] = std::move(text);
}

// Writes the same "1" and "0" that the table's defaults use, so a flag set here and one loaded as
// text are read in the same way.
void CutInputs::SetFlag(std::string_view field, bool set) {
    Set(field, set ? "1" : "0");
}

// Does not refuse a text: whatever cannot be read gets a fallback, and only an outline leaves a
// note of its problem in the job. Each case takes the member type its kind implies, so a table row
// that pairs a kind with another type makes std::get throw std::bad_variant_access.
CutJob ReadCutJob(const CutInputs& inputs, char decimalSeparator) {
    CutJob job;
    for (const InputField& field : Fields) {
        const std::string& text = inputs.Text(field.Name);
        switch (field.Kind) {
        case InputKind::Decimal: {
            const auto target = std::get<double CutJob::*>(field.Target);
            const NumberReading reading = ReadDecimalText(field, text, decimalSeparator);
            job.*target = reading.Value;
            // The member pointer is kept next to the typed text so that the fraction can be
            // matched to its length later. The job's own value is the decimal, for example 1.25
            // for "1 1/4".
            if (reading.Source == NumberSource::Fraction) {
                job.FractionTexts.push_back({target, WithoutOuterBlanks(text)});
            }
            break;
        }
        case InputKind::DivisionsPerTurn:
            // The fallback covers only text that is no integer. A typed 0 or negative number
            // reaches the job as it stands.
            job.*std::get<std::int32_t CutJob::*>(field.Target) =
                StrToIntDef(text, DivisionsFallback);
            break;
        case InputKind::Flag:
            // An unreadable text takes the field's own default, not a fixed false: an empty
            // LongPositiveFeed is true and an empty PartOff is false. Any integer other than 0
            // counts as set.
            job.*std::get<bool CutJob::*>(field.Target) =
                StrToIntDef(text, StrToIntDef(field.DefaultText, 0)) != 0;
            break;
        case InputKind::Ranged:
            // Falls back first and clamps afterwards, so the result is within the limits either
            // way. For the decimals, "9" gives 6, "0" gives 1 and an empty text gives 3. The row's
            // Minimum must not exceed its Maximum, which std::clamp requires.
            job.*std::get<std::int32_t CutJob::*>(field.Target) = std::clamp(
                StrToIntDef(text, StrToIntDef(field.DefaultText, 0)), field.Minimum, field.Maximum);
            break;
        case InputKind::Count:
            // An empty text becomes 0 cuts, not the default of 20. Unlike the ranged kind, the
            // number is not clamped.
            job.*std::get<std::int32_t CutJob::*>(field.Target) = StrToIntDef(text, CountFallback);
            break;
        case InputKind::OptionalDecimal: {
            std::optional<double>& value =
                job.*std::get<std::optional<double> CutJob::*>(field.Target);
            // Blank and unreadable are kept apart: a blank depth of cut means no limit, whereas
            // text that does not read becomes 0, which is a limit. Without this test a blank would
            // turn into 0 as well.
            if (text.find_first_not_of(' ') == std::string::npos) {
                value.reset();
            } else {
                // Only the value is kept. A fraction typed here is not added to FractionTexts,
                // whose entries point to plain double members and cannot refer to an optional one.
                value = ReadDecimalText(field, text, decimalSeparator).Value;
            }
            break;
        }
        case InputKind::Points: {
            OutlineTextRead read = ReadOutlineText(text, decimalSeparator);
            job.*std::get<std::vector<OutlinePointInput> CutJob::*>(field.Target) =
                std::move(read.Points);
            // The problem and the typed text go to fixed members of the job, because the row's
            // target can name only the points. The text is kept even when it does not read. A
            // second input of this kind would overwrite both.
            job.OutlineTextProblem = std::move(read.Problem);
            job.OutlineText = text;
            break;
        }
        case InputKind::Choice: {
            // A text that names no choice (a settings file edited by hand) is the first.
            const std::size_t chosen = ChoiceIndex(field, text).value_or(0);
            // The target's enum type is known only inside the visitor, which must compile for
            // every target type; for one that is no enum it does nothing. The cast is sound
            // because the position comes from the field's own list, or is 0.
            std::visit(
                [&job, chosen](auto target) {
                    using Value = std::remove_reference_t<decltype(job.*target)>;
                    if constexpr (std::is_enum_v<Value>) {
                        job.*target = static_cast<Value>(chosen);
                    }
                },
                field.Target);
            break;
        }
        }
    }
    return job;
}

} // namespace globturn
