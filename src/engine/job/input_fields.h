// Every input of a computation, declared once: its name (the object name of its control in the
// window), its start text, how its text is read into the job, the line that shows it at the head
// of the report, where the settings file keeps it and its globturn-table option. The report
// header, the settings, globturn-table and the window all walk this table.
#pragma once

#include "cut_job.h"
#include "number_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace globturn {

// The settings file's sections that keep inputs and columns between runs, in the file's order:
// the lathe's graduations and the column choices, then the planner's own choices.
inline constexpr std::string_view LatheSettingsSection = "LatheData";
inline constexpr std::string_view PlannerSettingsSection = "Planner";
inline constexpr std::string_view SettingsSections[] = {LatheSettingsSection,
                                                        PlannerSettingsSection};

enum class InputKind {
    Decimal,          // ReadNumber, fallback 0; a length may also be a fraction (ReadLength)
    DivisionsPerTurn, // StrToIntDef, fallback 100
    Flag,             // a check box: "1" ticked, "0" not
    Count,            // StrToIntDef, fallback 0: a whole number, none when unreadable
    Ranged,           // a spin box: StrToIntDef, fallback its start, held within its range
    Choice,           // one of the field's Choices by its text, shown as radio buttons
    OptionalDecimal,  // ReadNumber, fallback 0; an empty text is no value at all
    Points,           // the outline's points (outline_text.h), edited as a table
};

// One choice of a Choice field: the text that stands for it (in the settings file and as the
// option's value), the object name of its radio button, the fields it reads its numbers from
// (the controls enabled while it is chosen; the first is the plan's number), its help and, where
// the report header names it otherwise, its name there. Its place in the list is the value the
// job gets.
struct InputChoice {
    std::string_view Text;
    std::string_view Control;
    // None: a choice that reads no number of its own. A field another choice of the same input
    // reads too is enabled while either is chosen.
    std::array<std::string_view, 4> Fields = {};
    std::string_view Help = {};
    std::string_view HeaderText = {}; // empty: Text

    std::string_view Field() const { return Fields[0]; }
    std::string_view InHeader() const { return HeaderText.empty() ? Text : HeaderText; }
};

struct InputField {
    std::string_view Name;
    InputKind Kind;
    // The start text, written with "." as the decimal separator; shown in the user's separator.
    std::string_view DefaultText;
    std::variant<double CutJob::*, std::int32_t CutJob::*, bool CutJob::*, CutPlanKind CutJob::*,
                 LengthUnit CutJob::*, WorkForm CutJob::*, std::optional<double> CutJob::*,
                 std::vector<OutlinePointInput> CutJob::*>
        Target;
    // The report header's line for it: this prefix and the value read, in the general form; for
    // a flag, the prefix alone while the flag is set. Empty: no line.
    std::string_view HeaderPrefix = {};
    // The settings file's section that keeps it between runs; empty: every run starts afresh.
    std::string_view SettingsSection = {};
    // globturn-table's option. A flag's option takes no value and sets OptionSets; any other
    // option takes the text as its value.
    std::string_view Option = {};
    std::string_view OptionSets = {};
    std::string_view OptionHelp = {};
    // Whether the header shows its line for this job; null: always. Fields that take turns in one
    // place of the header sit next to each other in the table.
    bool (*HeaderShown)(const CutJob&) = nullptr;
    std::span<const InputChoice> Choices = {}; // a Choice field's, the first the default
    // A ranged count's range.
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    // A decimal counted in a dial's divisions (an origin), not a length: it is never a fraction.
    bool InDivisions = false;
};

// In the order of the report header's lines.
std::span<const InputField> InputFields();

// The field of that name; throws std::out_of_range for a name the table does not hold.
const InputField& FindInputField(std::string_view name);

// The start text in the user's separator: "0.05" is shown as "0,05" where the separator is ','.
std::string DefaultTextFor(const InputField& field, char decimalSeparator);

// The place of `text` among a Choice field's choices; nothing for a text that names none.
// "increment, leftover or cuts": the choices' texts, for a message.
std::string ChoiceList(const InputField& field);

std::optional<std::size_t> ChoiceIndex(const InputField& field, std::string_view text);

// The place of the choice a Choice field's target holds in the job.
std::size_t ChosenIndex(const InputField& field, const CutJob& job);

// Whether the report header shows the field's line for this job.
bool HeaderShows(const InputField& field, const CutJob& job);

// Whether the field is a length: a decimal that is not counted in divisions.
bool IsLength(const InputField& field);

// How a Decimal field reads `text`: a length by ReadLength, any other by ReadNumber, both with
// the fallback 0. ReadCutJob takes the value; the window and globturn-table tell the user of a
// text read otherwise than it looks.
NumberReading ReadDecimalText(const InputField& field, std::string_view text,
                              char decimalSeparator);

// The texts of every input, exactly as typed ("1" or "0" for a flag), by field name.
class CutInputs {
public:
    // Every field at its start text, in the user's separator.
    explicit CutInputs(char decimalSeparator = '.');

    const std::string& Text(std::string_view field) const;
    void Set(std::string_view field, std::string text);
    void SetFlag(std::string_view field, bool set);

private:
    std::vector<std::string> texts_; // in the order of InputFields()
};

// Reads the texts as the window does (empty or unreadable decimals are 0, divisions per turn
// 100) into the job the scheduler computes.
CutJob ReadCutJob(const CutInputs& inputs, char decimalSeparator);

} // namespace globturn
