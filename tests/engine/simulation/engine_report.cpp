/*
 * Job options go in as pairs and the engine's report comes out as text. ReportOf fills the inputs
 * and the shown columns first, then BuildCutTable writes line by line into a TextSink while the
 * returned schedule supplies the outcome and row count. CommandLineOf spells the same pairs as a
 * command.
 */
#include "engine_report.h"

#include "cut_report.h"
#include "input_fields.h"
#include "report_columns.h"

#include <stdexcept>

namespace globturn {
namespace {

class TextSink : public CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view line) override {
        text += line;
        text += '\n';
    }
};

} // namespace

EngineReport ReportOf(const JobOptions& options, const std::vector<std::string>& columns,
                      std::span<const OptionInput> otherwise) {
    CutInputs inputs('.');
    for (const auto& [option, value] : options) {
        bool found = false;
        // The search runs on past a match, so an option that several fields name sets each of
        // them.
        for (const InputField& field : InputFields()) {
            if (field.Option == option) {
                inputs.Set(field.Name,
                           field.Kind == InputKind::Flag ? std::string(field.OptionSets) : value);
                found = true;
            }
        }
        // The table goes first: an entry here counts only while no field has taken the option, and
        // the first match wins.
        for (const OptionInput& input : otherwise) {
            if (!found && input.Option == option) {
                inputs.Set(input.Field, input.Flag ? "1" : value);
                found = true;
            }
        }
        if (!found) {
            throw std::invalid_argument("no input takes " + option);
        }
    }
    ShownColumns shown = ShownColumns::None();
    for (const std::string& column : columns) {
        shown.Show(column);
    }
    TextSink sink;
    const CutSchedule schedule = BuildCutTable(inputs, shown, '.', sink);
    return {sink.text, schedule.End == ScheduleEnd::Complete, schedule.Message,
            schedule.Rows.size()};
}

std::string CommandLineOf(const JobOptions& options) {
    std::string line = "globturn-table";
    for (const auto& [option, value] : options) {
        line += " " + option;
        if (!value.empty()) {
            // {"--bar", "20"} adds " --bar 20"; a value holding a space is quoted to stay one
            // argument.
            line += value.find(' ') == std::string::npos ? " " + value : " \"" + value + "\"";
        }
    }
    return line;
}

} // namespace globturn
