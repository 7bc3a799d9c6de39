// Runs the real globturn-table as a child process and captures what it writes.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace globturn {

struct TableRun {
    std::string out;
    std::string err;
    int status = -1;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

// Runs globturn-table with `arguments` and the locale `lcAll`, standard input empty. On Windows
// the outputs' CR LF line ends are read back as LF.
TableRun RunTable(const std::vector<std::string>& arguments, const std::string& lcAll = "C.UTF-8");

// Runs a tool of this machine (a renderer, say) with its outputs thrown away; its exit status,
// or -1 when it could not be started.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

} // namespace globturn
