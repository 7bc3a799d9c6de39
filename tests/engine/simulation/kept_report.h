// A kept report of tests/data/reports: globturn-table's standard output for its job, the part
// after the "---" line that follows the exit status and the error lines.
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

namespace globturn {

inline std::string KeptReport(const std::string& name) {
    std::ifstream in(std::string(GLOBTURN_REPORTS_DIR) + "/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t marker = all.find("---\n");
    return marker == std::string::npos ? all : all.substr(marker + 4);
}

} // namespace globturn
