// globturn-table: prints the report that the window shows, for scripts and terminals.
#include "cut_report.h"
#include "error_text.h"
#include "number_text.h"
#include "table_options.h"

#include <clocale>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Writes each report line to standard output; the caret has no meaning here.
class StdoutSink : public globturn::CutReportSink {
public:
    void Clear() override {}
    void AppendLine(std::string_view line) override {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    void MoveCaretToStart() override {}
};

char RegionalDecimalSeparator() {
    if (std::setlocale(LC_NUMERIC, "") == nullptr) {
        return globturn::DefaultDecimalSeparator;
    }
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    const char separator = globturn::DecimalSeparatorFrom(point != nullptr ? point : "");
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

} // namespace

int main(int argc, char** argv) {
    globturn::TableOptions options;
    try {
        options = globturn::ParseTableOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const globturn::UsageError& error) {
        std::cerr << "globturn-table: " << error.what() << "\n\n" << globturn::TableUsage;
        return 2;
    }
    if (options.ShowHelp) {
        std::cout << globturn::TableUsage;
        return 0;
    }
    const char separator = options.DecimalSeparator.value_or(RegionalDecimalSeparator());

    StdoutSink sink;
    bool mathError = false;
    auto onMathError = [&](const std::string& message) {
        std::fflush(stdout);
        std::cerr << message << '\n';
        mathError = true;
    };
    try {
        globturn::BuildCutTable(options.Inputs, options.Columns, separator, sink, onMathError);
    } catch (const globturn::CutError& error) {
        std::fflush(stdout);
        std::cerr << globturn::WithFullStop(error.what()) << '\n';
        return 1;
    }
    std::fflush(stdout);
    return mathError ? 1 : 0;
}
