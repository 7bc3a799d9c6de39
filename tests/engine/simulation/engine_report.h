// A job's report as the engine writes it, the job given as globturn-table's options: each option
// sets the input the input table names for it, the way the command line does, and the report is
// read back as text. The simulation's tests see the engine through this text alone.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace globturn {

using JobOptions = std::vector<std::pair<std::string, std::string>>; // option, value ("" a flag)

// An option the input table may not hold yet, and the input it is to set.
struct OptionInput {
    std::string_view Option;
    std::string_view Field;
    bool Flag = false;
};

struct EngineReport {
    std::string Text;
    bool Complete = false; // the schedule reached its last cut
    std::string Message;   // why not
    std::size_t Rows = 0;  // the schedule's
};

// Throws std::invalid_argument for an option neither the input table nor `otherwise` holds, and
// std::out_of_range for a column the column table does not.
EngineReport ReportOf(const JobOptions& options, const std::vector<std::string>& columns,
                      std::span<const OptionInput> otherwise = {});

// "globturn-table --bar 20 ...": the job as a command line, to repeat a failure by hand.
std::string CommandLineOf(const JobOptions& options);

} // namespace globturn
