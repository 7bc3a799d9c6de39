#include "table_options.h"

#include <map>
#include <sstream>

namespace globturn {

const char* const TableUsage =
    R"(Usage: globturn-table [OPTION]...
Print the incremental ball cutting table that the Globturn window shows.

Each TEXT is read exactly as the window reads the field of that name: an empty or
unreadable distance counts as 0, unreadable divisions per turn as 100.

  --bar TEXT                  bar diameter (default 20)
  --ball TEXT                 ball diameter (default 20)
  --increment TEXT            longitudinal feed increment (default 0.05)
  --long-origin TEXT          longitudinal dial reading at the corner of the bar (default 0)
  --cross-origin TEXT         cross feed dial reading at the same point (default 0)
  --long-div-per-turn TEXT    longitudinal divisions per handle turn (default 100)
  --long-dist-per-div TEXT    longitudinal travel per division (default 0.025)
  --cross-div-per-turn TEXT   cross feed divisions per handle turn (default 100)
  --cross-dist-per-div TEXT   cross feed radius reduction per division (default 0.025)
  --long-negative             the longitudinal dial counts down as the tool moves along
  --cross-negative            the cross feed dial counts down as the cut deepens
  --columns LIST              comma-separated subset of XF,DX,YF,DY,WD,XT,YT, or none
                              (default: all)
  --decimal-separator C       the decimal separator (default: from the regional settings)
  --help                      show this help and exit

Exit status: 0 when the table is complete, 1 when an error ended it (the lines so far are
printed, the error goes to standard error), 2 for a usage error.
)";

ShownColumns ParseColumns(const std::string& list) {
    ShownColumns columns{false, false, false, false, false, false, false};
    if (list == "none") {
        return columns;
    }
    const std::map<std::string, bool ShownColumns::*> byName{
        {"XF", &ShownColumns::XF}, {"DX", &ShownColumns::DX}, {"YF", &ShownColumns::YF},
        {"DY", &ShownColumns::DY}, {"WD", &ShownColumns::WD}, {"XT", &ShownColumns::XT},
        {"YT", &ShownColumns::YT}};
    std::istringstream names(list);
    std::string name;
    bool any = false;
    while (std::getline(names, name, ',')) {
        const auto found = byName.find(name);
        if (found == byName.end()) {
            throw UsageError("unknown column '" + name + "' in --columns");
        }
        columns.*(found->second) = true;
        any = true;
    }
    if (!any) {
        throw UsageError("--columns needs a list of columns or none");
    }
    return columns;
}

TableOptions ParseTableOptions(const std::vector<std::string>& arguments) {
    TableOptions options;
    CutInputs& in = options.Inputs;
    const std::map<std::string, std::string CutInputs::*> texts{
        {"--bar", &CutInputs::BarDiameter},
        {"--ball", &CutInputs::BallDiameter},
        {"--increment", &CutInputs::LongitudinalFeed},
        {"--long-origin", &CutInputs::LongOrigin},
        {"--cross-origin", &CutInputs::CrossOrigin},
        {"--long-div-per-turn", &CutInputs::LongDivPerTurn},
        {"--long-dist-per-div", &CutInputs::LongDistPerDiv},
        {"--cross-div-per-turn", &CutInputs::CrossDivPerTurn},
        {"--cross-dist-per-div", &CutInputs::CrossDistPerDiv}};

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw UsageError("option " + option + " needs a value");
            }
            return arguments[++i];
        };
        if (const auto text = texts.find(option); text != texts.end()) {
            in.*(text->second) = value();
        } else if (option == "--long-negative") {
            in.LongPositiveFeed = false;
        } else if (option == "--cross-negative") {
            in.CrossPositiveFeed = false;
        } else if (option == "--columns") {
            options.Columns = ParseColumns(value());
        } else if (option == "--decimal-separator") {
            const std::string& separator = value();
            if (separator.size() != 1) {
                throw UsageError("--decimal-separator takes one character");
            }
            options.DecimalSeparator = separator[0];
        } else if (option == "--help") {
            options.ShowHelp = true;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    return options;
}

} // namespace globturn
