// The report: a header block describing the job and one monospaced line per cut.
#pragma once

#include "cut_schedule.h"

#include <string>
#include <string_view>

namespace globturn {

// Which columns the table shows; XT also governs XD, YT also YD.
struct ShownColumns {
    bool XF = true;
    bool DX = true;
    bool YF = true;
    bool DY = true;
    bool WD = true;
    bool XT = true;
    bool YT = true;
};

// The texts of the nine input fields, exactly as typed, and the two feed directions.
struct CutInputs {
    std::string BarDiameter = "20";
    std::string BallDiameter = "20";
    std::string LongitudinalFeed = "0.05";
    std::string LongOrigin = "0";
    std::string CrossOrigin = "0";
    std::string LongDivPerTurn = "100";
    std::string LongDistPerDiv = "0.025";
    std::string CrossDivPerTurn = "100";
    std::string CrossDistPerDiv = "0.025";
    bool LongPositiveFeed = true;
    bool CrossPositiveFeed = true;
};

// Where the report goes: the window's report area, standard output, or a test's list.
class CutReportSink {
public:
    virtual ~CutReportSink() = default;
    virtual void Clear() = 0;
    virtual void AppendLine(std::string_view line) = 0;
    virtual void MoveCaretToStart() = 0;
};

// Reads the texts as the window does (empty or unreadable decimals are 0, divisions per turn
// 100) into the job the scheduler computes.
CutJob ReadCutJob(const CutInputs& inputs, char decimalSeparator);

// Rebuilds the whole report into `sink`. An increment of 0 leaves it empty. Throws CutError
// when the schedule faults; the lines appended before the fault stay in the sink.
void BuildCutTable(const CutInputs& inputs, const ShownColumns& columns, char decimalSeparator,
                   CutReportSink& sink, const MathErrorHandler& onMathError);

} // namespace globturn
