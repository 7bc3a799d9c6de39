// globturn-table started with posix_spawn, through the emulator when the tests run under one.
#include "table_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace globturn {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The emulator's command line before the program's, '|' between its words; empty when the
// tests run natively. An emulated process cannot start a foreign program by itself.
std::vector<std::string> Launcher() {
    std::vector<std::string> words;
    const std::string launcher = GLOBTURN_TABLE_LAUNCHER;
    std::size_t start = 0;
    while (start < launcher.size()) {
        // For "a|b" the second find gives npos: end - start is then at least the remaining length,
        // so substr takes the rest. npos + 1 would wrap to 0 and start over, hence the test two
        // lines down.
        const std::size_t end = launcher.find('|', start);
        words.push_back(launcher.substr(start, end - start));
        start = end == std::string::npos ? launcher.size() : end + 1;
    }
    return words;
}

} // namespace

TableRun RunTable(const std::vector<std::string>& arguments, const std::string& lcAll) {
    // The process id keeps parallel test processes apart. Calls within one process share the
    // folder, so they must not overlap.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("globturn-table-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string outPath = (folder / "out").string();
    const std::string errPath = (folder / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child applies these in order before the program starts. Files, unlike pipes, need no
    // draining, so a long output cannot block the child while the parent waits.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<std::string> argvText = Launcher();
    argvText.push_back(GLOBTURN_TABLE);
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    // These pointers refer into argvText, which must not grow or change after this. The array ends
    // with a null pointer.
    std::vector<char*> argv;
    for (auto& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The prefix LANG also drops LANGUAGE, so the caller's lcAll alone sets the child's
        // locale.
        if (entry.rfind("LC_", 0) != 0 && entry.rfind("LANG", 0) != 0) {
            envText.push_back(entry);
        }
    }
    envText.push_back("LC_ALL=" + lcAll);
    std::vector<char*> env;
    for (auto& text : envText) {
        env.push_back(text.data());
    }
    env.push_back(nullptr);

    TableRun run;
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0], the launcher if there is one, must be a path.
    // On failure the status stays -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status and also counts as -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read after the child has ended and before the folder is removed.
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::filesystem::remove_all(folder);
    return run;
}

// Unlike RunTable, this uses no launcher and passes on the environment and standard input
// unchanged. A program ended by a signal also gives -1.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    int status = -1;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int waited = 0;
        waitpid(pid, &waited, 0);
        status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

} // namespace globturn
