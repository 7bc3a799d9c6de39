// libFuzzer target for every error path of the engine: the bytes choose globturn-table's options
// over the whole set (forms, plans, dials, corner, neck, whole divisions, places, units, columns,
// format, separator), each number from extremes (1e-300 to 1e308, nan, inf, texts that give no
// number) or the bytes' own double. Whatever the job, the table ends as the program says it
// does: no exception escapes, status 0 only for a complete table (or none asked for), nothing
// printed that is not a finite number, never more rows than the capacity. The test runs it with
// a time bound a job (-timeout), which answers the rest.
#include "cut_plan.h"
#include "input_fields.h"
#include "table_options.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

constexpr const char* Numbers[] = {"0",        "1",
                                   "-1",       "20",
                                   "25",       "0.05",
                                   "0.025",    "0.4",
                                   "3",        "8",
                                   "1e-300",   "1e-30",
                                   "1e-6",     "1e308",
                                   "-1e308",   "1e155",
                                   "1e200",    "1.7e308",
                                   "nan",      "inf",
                                   "-inf",     "",
                                   "abc",      "1e9",
                                   "50000",    "49999",
                                   "4.9e-324", "0.001",
                                   "100",      "0x7fff",
                                   "$10",      "-0",
                                   "2e-308",   "123456789012345678901234567890"};

std::string NumberText(FuzzedDataProvider& data, char separator) {
    if (data.ConsumeBool()) {
        std::string text = data.PickValueInArray(Numbers);
        for (char& c : text) {
            c = c == '.' ? separator : c;
        }
        return text;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", data.ConsumeFloatingPoint<double>());
    std::string written = text;
    for (char& c : written) {
        c = c == '.' ? separator : c;
    }
    return written;
}

std::vector<std::string> Arguments(FuzzedDataProvider& data) {
    std::vector<std::string> arguments;
    const char separator = data.ConsumeBool() ? ',' : '.';
    if (separator != '.') {
        arguments.insert(arguments.end(), {"--decimal-separator", ","});
    }
    for (const globturn::InputField& field : globturn::InputFields()) {
        if (!data.ConsumeBool()) {
            continue; // its start text
        }
        const std::string option(field.Option);
        switch (field.Kind) {
        case globturn::InputKind::Flag:
            arguments.push_back(option);
            break;
        case globturn::InputKind::Choice:
            arguments.insert(
                arguments.end(),
                {option, std::string(field
                                         .Choices[data.ConsumeIntegralInRange<std::size_t>(
                                             0, field.Choices.size() - 1)]
                                         .Text)});
            break;
        case globturn::InputKind::Ranged:
            arguments.insert(arguments.end(),
                             {option, std::to_string(data.ConsumeIntegralInRange<std::int32_t>(
                                          field.Minimum, field.Maximum))});
            break;
        case globturn::InputKind::Decimal:
        case globturn::InputKind::DivisionsPerTurn:
        case globturn::InputKind::Count:
            arguments.insert(arguments.end(), {option, NumberText(data, separator)});
            break;
        }
    }
    constexpr const char* Formats[] = {"text", "svg", "csv"};
    arguments.insert(arguments.end(), {"--format", data.PickValueInArray(Formats)});
    constexpr const char* Columns[] = {"XF,DX,YF,DY,WD,LH,XT,YT", "XF,LH", "none", "YT"};
    arguments.insert(arguments.end(), {"--columns", data.PickValueInArray(Columns)});
    return arguments;
}

class TextSink : public globturn::CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view line) override {
        text += line;
        text += '\n';
    }
};

// "nan", "inf" or "infinity" as a word of its own, in any case: what a non-finite number prints
// as in the report's forms, SVG or CSV.
bool PrintsNonFinite(const std::string& text) {
    const auto letter = [&](std::size_t at) {
        return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
    };
    std::size_t start = 0;
    while (start < text.size()) {
        if (!letter(start)) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (letter(end)) {
            ++end;
        }
        std::string word = text.substr(start, end - start);
        if (word.size() == 3 || word.size() == 8) {
            for (char& c : word) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (word == "nan" || word == "inf" || word == "infinity") {
                return true;
            }
        }
        start = end;
    }
    return false;
}

bool RowIsFinite(const globturn::CutRow& row) {
    for (const double value :
         {row.XF, row.DX, row.YF, row.DY, row.WD, row.LH, row.XT, row.XD, row.YT, row.YD}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    globturn::TableOptions options;
    try {
        options = globturn::ParseTableOptions(Arguments(data));
    } catch (const globturn::UsageError&) {
        return 0; // status 2, as a usage error should be
    }
    const char separator = options.DecimalSeparator.value_or('.');
    (void)globturn::UnreadOptionTexts(options, separator);
    TextSink out;
    const globturn::TableOutcome outcome = globturn::PrintTable(options, separator, out);
    const globturn::CutSchedule& schedule = outcome.Schedule;

    const bool complete = schedule.End == globturn::ScheduleEnd::Complete ||
                          schedule.End == globturn::ScheduleEnd::NoTable;
    Check(outcome.Status == (complete ? 0 : 1), "status 0 only for a complete table");
    Check(complete || !outcome.Error.empty(), "an incomplete table says why");
    Check(schedule.Rows.size() <= static_cast<std::size_t>(globturn::MaxCuts),
          "no more rows than the capacity");
    if (schedule.End == globturn::ScheduleEnd::Complete) {
        for (const globturn::CutRow& row : schedule.Rows) {
            Check(RowIsFinite(row), "a complete table's numbers are finite");
        }
    }
    if (PrintsNonFinite(out.text) || PrintsNonFinite(outcome.Error)) {
        std::fprintf(stderr, "%s\n%s\n", out.text.c_str(), outcome.Error.c_str());
    }
    Check(!PrintsNonFinite(out.text), "no non-finite number printed");
    Check(!PrintsNonFinite(outcome.Error), "no non-finite number in the message");
    return 0;
}
