// The command line of globturn-table: the window's inputs as options.
#pragma once

#include "cut_report.h"

#include <optional>
#include <string>
#include <vector>

namespace globturn {

struct TableOptions {
    CutInputs Inputs;
    ShownColumns Columns;
    std::optional<char> DecimalSeparator; // unset: the user's regional setting
    bool ShowHelp = false;
};

// Thrown for an unknown option, a missing value or an unreadable column list.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

TableOptions ParseTableOptions(const std::vector<std::string>& arguments);

// The comma-separated subset of XF,DX,YF,DY,WD,XT,YT, or "none".
ShownColumns ParseColumns(const std::string& list);

extern const char* const TableUsage;

} // namespace globturn
