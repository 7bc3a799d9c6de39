// globturn-table: prints the report that the window shows, for scripts and terminals.
#include "number_text.h"
#include "table_options.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The reason the first write failed, kept: a text longer than the stream's buffer is written in
// part before it is flushed, and the part that failed is not tried again by the flush.
int writeError = 0;

void WriteOut(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && writeError == 0) {
        writeError = errno;
    }
}

// Writes each report line to standard output. A write that fails is noticed at the end, when the
// stream is flushed; a closed pipe ends the program by its signal, as for any filter.
class StdoutSink : public globturn::CutReportSink {
public:
    explicit StdoutSink(std::string_view lineEnd) : lineEnd_(lineEnd) {}
    void AppendLine(std::string_view line) override {
        WriteOut(line);
        WriteOut(lineEnd_);
    }

private:
    std::string_view lineEnd_;
};

// CSV records end in CR LF on every system, so standard output must not add a CR of its own.
std::string_view BinaryLineEnds() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return "\r\n";
}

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

void PrintError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

// Flushes standard output; false, with the reason on standard error, when it could not be
// written (a full disk, say).
bool FlushOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        return true;
    }
    const int reason = errno != 0 ? errno : writeError;
    PrintError(std::string("globturn-table: cannot write the table: ") +
               (reason != 0 ? std::strerror(reason) : "write error"));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    globturn::TableOptions options;
    try {
        options = globturn::ParseTableOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const globturn::UsageError& error) {
        PrintError(std::string("globturn-table: ") + error.what() + "\n");
        std::fputs(globturn::TableUsage().c_str(), stderr);
        return 2;
    } catch (const globturn::JobReadError& error) {
        PrintError(std::string("globturn-table: ") + error.what());
        return 2;
    }
    if (options.ShowHelp) {
        WriteOut(globturn::TableUsage());
        return FlushOutput() ? 0 : 1;
    }
    const char separator = options.DecimalSeparator.value_or(RegionalDecimalSeparator());

    // A typo is read as the window reads it, but the user hears of it.
    for (const std::string& line : globturn::UnreadOptionTexts(options, separator)) {
        PrintError("globturn-table: " + line);
    }
    StdoutSink sink(options.Format == globturn::TableFormat::Csv ? BinaryLineEnds() : "\n");
    const globturn::TableOutcome outcome = globturn::PrintTable(options, separator, sink);
    if (!FlushOutput()) {
        return 1;
    }
    if (!outcome.Error.empty()) {
        PrintError(outcome.Error);
    }
    return outcome.Status;
}
