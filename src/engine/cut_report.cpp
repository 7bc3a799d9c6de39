// The report driver: header block, legend, column header, then one line per row as the
// scheduler hands it out.
#include "cut_report.h"

#include "number_text.h"

#include <array>

namespace globturn {
namespace {

constexpr int CellWidth = 9;
constexpr int CellPrecision = 9;
constexpr int CutNumberWidth = 3;
constexpr int ParameterPrecision = 15;
constexpr int ParameterDigits = 4;
constexpr double DecimalFallback = 0;
constexpr std::int32_t DivisionsFallback = 100;

struct Column {
    bool ShownColumns::*flag;
    std::array<std::string_view, 2> legend;
    std::string_view header;
};

// One entry per check box, in the order the table shows them.
constexpr std::array<Column, 7> Columns{{
    {&ShownColumns::XF, {"XF = axial (along lathe bed) position of tool"}, "       XF"},
    {&ShownColumns::DX, {"DX = increment in x from last cut"}, "       DX"},
    {&ShownColumns::YF, {"YF = depth of cut"}, "       YF"},
    {&ShownColumns::DY, {"DY = increment in y from last cut"}, "       DY"},
    {&ShownColumns::WD, {"WD = work diameter resulting from depth of cut YF"}, "       WD"},
    {&ShownColumns::XT,
     {"XT = Number of complete longitudinal turns from Longitudinal Origin",
      "XD = Number of longitudinal divisions"},
     "       XT       XD"},
    {&ShownColumns::YT,
     {"YT = Number of complete cross feed turns from Cross Feed Origin",
      "YD = Number of cross feed divisions"},
     "       YT       YD"},
}};

std::string ParameterLine(std::string_view prefix, double value, char separator) {
    std::string line(prefix);
    AppendFloatToStrF(line, value, FloatFormat::General, ParameterPrecision, ParameterDigits,
                      separator);
    return line;
}

void AppendCell(std::string& line, double value, int places, char separator) {
    AppendPadDecimal(line, CellWidth, FloatFormat::Fixed, CellPrecision, places, value, separator);
}

void AppendHeaderBlock(const CutJob& job, const ShownColumns& columns, char separator,
                       CutReportSink& sink) {
    sink.AppendLine("Incremental Sphere Turning Data");
    sink.AppendLine(ParameterLine("Bar diameter = ", job.BarDiameter, separator));
    sink.AppendLine(ParameterLine("Ball diameter = ", job.BallDiameter, separator));
    sink.AppendLine(ParameterLine("Longitudinal Increment = ", job.LongitudinalFeed, separator));
    sink.AppendLine(ParameterLine("Longitudinal Origin = ", job.LongOrigin, separator));
    sink.AppendLine(
        ParameterLine("Longitudinal Divisions per Turn = ", job.LongDivPerTurn, separator));
    sink.AppendLine(
        ParameterLine("Longitudinal Distance per Division = ", job.LongDistPerDiv, separator));
    sink.AppendLine(ParameterLine("Cross Feed Origin = ", job.CrossOrigin, separator));
    sink.AppendLine(
        ParameterLine("Cross Feed Divisions per Turn = ", job.CrossDivPerTurn, separator));
    sink.AppendLine(
        ParameterLine("Cross Feed Distance per Division = ", job.CrossDistPerDiv, separator));
    sink.AppendLine("");
    sink.AppendLine("N = cut number");
    for (const Column& column : Columns) {
        if (columns.*column.flag) {
            for (const std::string_view legend : column.legend) {
                if (!legend.empty()) {
                    sink.AppendLine(legend);
                }
            }
        }
    }
    sink.AppendLine("");
    sink.AppendLine("");
    std::string header = "  N";
    for (const Column& column : Columns) {
        if (columns.*column.flag) {
            header += column.header;
        }
    }
    sink.AppendLine(header);
}

void FormatRow(std::string& line, const CutRow& row, const ShownColumns& columns, char separator) {
    line.clear();
    AppendPadInteger(line, CutNumberWidth, row.N);
    if (columns.XF) {
        AppendCell(line, row.XF, 3, separator);
    }
    if (columns.DX) {
        AppendCell(line, row.DX, 3, separator);
    }
    if (columns.YF) {
        AppendCell(line, row.YF, 3, separator);
    }
    if (columns.DY) {
        AppendCell(line, row.DY, 3, separator);
    }
    if (columns.WD) {
        AppendCell(line, row.WD, 3, separator);
    }
    if (columns.XT) {
        AppendCell(line, row.XT, 0, separator);
        AppendCell(line, row.XD, 1, separator);
    }
    if (columns.YT) {
        AppendCell(line, row.YT, 0, separator);
        AppendCell(line, row.YD, 1, separator);
    }
}

} // namespace

CutJob ReadCutJob(const CutInputs& inputs, char decimalSeparator) {
    CutJob job;
    job.BarDiameter = ReadNumber(inputs.BarDiameter, DecimalFallback, decimalSeparator);
    job.BallDiameter = ReadNumber(inputs.BallDiameter, DecimalFallback, decimalSeparator);
    job.LongitudinalFeed = ReadNumber(inputs.LongitudinalFeed, DecimalFallback, decimalSeparator);
    job.LongOrigin = ReadNumber(inputs.LongOrigin, DecimalFallback, decimalSeparator);
    job.CrossOrigin = ReadNumber(inputs.CrossOrigin, DecimalFallback, decimalSeparator);
    job.LongPositiveFeed = inputs.LongPositiveFeed;
    job.CrossPositiveFeed = inputs.CrossPositiveFeed;
    job.LongDistPerDiv = ReadNumber(inputs.LongDistPerDiv, DecimalFallback, decimalSeparator);
    job.LongDivPerTurn = StrToIntDef(inputs.LongDivPerTurn, DivisionsFallback);
    job.CrossDistPerDiv = ReadNumber(inputs.CrossDistPerDiv, DecimalFallback, decimalSeparator);
    job.CrossDivPerTurn = StrToIntDef(inputs.CrossDivPerTurn, DivisionsFallback);
    return job;
}

void BuildCutTable(const CutInputs& inputs, const ShownColumns& columns, char decimalSeparator,
                   CutReportSink& sink, const MathErrorHandler& onMathError) {
    sink.Clear();
    const CutJob job = ReadCutJob(inputs, decimalSeparator);
    if (job.LongitudinalFeed == 0) {
        return;
    }
    AppendHeaderBlock(job, columns, decimalSeparator, sink);

    CutScheduler scheduler(job, onMathError);
    std::string line;
    while (const auto row = scheduler.Next()) {
        FormatRow(line, *row, columns, decimalSeparator);
        sink.AppendLine(line);
    }
    sink.MoveCaretToStart();
}

} // namespace globturn
