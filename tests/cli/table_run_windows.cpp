// globturn-table started with CreateProcess, its outputs redirected to files.
#include "table_run.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace globturn {
namespace {

// The file's text with each CR LF read as LF, as a text-mode reader would.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) {
            text += raw[i];
        }
    }
    return text;
}

// One argument quoted so that the C runtime's parser gives it back unchanged.
std::string Quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes double only before a quote, which itself is escaped.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

// This process's environment without its locale variables, then LC_ALL: "NAME=value" strings,
// each ended by a NUL, and one more NUL.
std::string EnvironmentBlock(const std::string& lcAll) {
    std::string block;
    char* const strings = GetEnvironmentStringsA();
    for (const char* entry = strings; *entry != '\0'; entry += std::strlen(entry) + 1) {
        const std::string_view text = entry;
        if (text.rfind("LC_", 0) != 0 && text.rfind("LANG", 0) != 0) {
            block.append(text);
            block += '\0';
        }
    }
    FreeEnvironmentStringsA(strings);
    block += "LC_ALL=" + lcAll;
    block += '\0';
    block += '\0';
    return block;
}

HANDLE InheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

TableRun RunTable(const std::vector<std::string>& arguments, const std::string& lcAll) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("globturn-table-test-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::string outPath = (folder / "out").string();
    const std::string errPath = (folder / "err").string();

    std::string commandLine = Quoted(GLOBTURN_TABLE);
    for (const std::string& argument : arguments) {
        commandLine += ' ' + Quoted(argument);
    }
    std::string environment = EnvironmentBlock(lcAll);

    // Under Wine a child now and then fails to start at all: the launch is tried again, a little
    // later, before the run counts as failed. A status of -1 stands for no start: globturn-table
    // never exits with it.
    TableRun run;
    for (int attempt = 0; attempt < 5 && run.status == -1; ++attempt) {
        if (attempt > 0) {
            Sleep(200 * attempt);
        }
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
        startup.hStdOutput = InheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
        startup.hStdError = InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
        PROCESS_INFORMATION process{};
        if (CreateProcessA(GLOBTURN_TABLE, commandLine.data(), nullptr, nullptr, TRUE, 0,
                           environment.data(), nullptr, &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            DWORD status = 0;
            GetExitCodeProcess(process.hProcess, &status);
            run.status = static_cast<int>(status);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        CloseHandle(startup.hStdInput);
        CloseHandle(startup.hStdOutput);
        CloseHandle(startup.hStdError);
    }
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    std::filesystem::remove_all(folder);
    return run;
}

// The tools that read the program's files back (renderers) are Debian's; a Windows build finds
// none, and the tests that need them skip before they get here.
int RunProgram(const std::string&, const std::vector<std::string>&) {
    return -1;
}

} // namespace globturn
