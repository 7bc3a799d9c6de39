// The table as CSV: the same cells as the report's rows, their names first, in either separator.
#include "cut_csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace globturn {
namespace {

// Starts from no columns and adds the named ones, so a test doesn't depend on the default
// selection. The tables below show that more can appear than was asked for: N is there unasked, XT
// brings XD and YT brings YD.
ShownColumns Only(std::initializer_list<std::string_view> names) {
    ShownColumns columns = ShownColumns::None();
    for (const std::string_view name : names) {
        columns.Show(name);
    }
    return columns;
}

// An empty part between two separators is kept, but a separator at the very end adds no empty
// part: "a,,b" gives three parts and "a,b," gives two. Empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// Extraction skips runs of blanks, so the report's padding vanishes and no word is ever empty.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The records of the CSV text, each checked for its CR LF.
std::vector<std::string> Records(const std::string& csv) {
    std::vector<std::string> records;
    std::size_t at = 0;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a record without CR LF at " << at;
        // EXPECT_NE records the failure but lets the loop go on. Without this break, npos + 2
        // would wrap round to 1 and the scan would start over without end.
        if (end == std::string::npos) {
            break;
        }
        records.push_back(csv.substr(at, end - at));
        // The search stops only at the CR LF pair, so a lone CR or LF could still sit inside a
        // record.
        EXPECT_EQ(records.back().find_first_of("\r\n"), std::string::npos);
        at = end + 2;
    }
    return records;
}

// One job and how it is written. The texts replace single fields of the default inputs, and the
// expected field separator is spelled out here instead of being taken from CsvFieldSeparator, so a
// wrong choice there shows up as a mismatch.
struct CsvCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> texts;
    ShownColumns columns;
    char decimal;
    char field;
};

class CutCsvMatchesTheReport : public testing::TestWithParam<CsvCase> {};

// Every record holds the words of the report's column header or of its row, in order: the report
// pads its cells with blanks, the CSV parts them with the field separator.
TEST_P(CutCsvMatchesTheReport, recordForRecord) {
    const CsvCase& c = GetParam();
    CutInputs inputs(c.decimal);
    for (const auto& [field, text] : c.texts) {
        inputs.Set(field, text);
    }
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, c.decimal));
    ASSERT_FALSE(schedule.Rows.empty());
    const std::vector<std::string> report =
        Split(CutReportText(schedule, c.columns, c.decimal), '\n');
    // The column names stand on the last header line, so this is that line's index. Record 0 is
    // compared with it, and record i with the line i further down, which holds row i - 1.
    const std::size_t header = ReportHeaderLineCount(schedule, c.columns) - 1;

    const std::string csv = CutCsvText(schedule, c.columns, c.decimal);
    // The text must not open with a UTF-8 byte order mark.
    EXPECT_NE(csv.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> records = Records(csv);
    // One record more than the rows, for the names. The test stops here on a mismatch, before
    // records and lines are paired by index.
    ASSERT_EQ(records.size(), schedule.Rows.size() + 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(Split(records[i], c.field), Words(report.at(header + i))) << "record " << i;
    }
}

// The lambda turns each case's name into part of the test name, so names must be unique and hold
// only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Jobs, CutCsvMatchesTheReport,
    testing::Values(CsvCase{"firstRun", {}, ShownColumns{}, '.', ','},
                    CsvCase{"commaWithLH",
                            {{"PlannerCutPlan", "leftover"}, {"PlannerLeftover", "0,02"}},
                            Only({"XF", "YF", "LH", "XT", "YT"}),
                            ',',
                            ';'},
                    CsvCase{"sixPlacesNegativeFeeds",
                            {{"Decimals", "6"},
                             {"LongPositiveFeed", "0"},
                             {"CrossPositiveFeed", "0"},
                             {"LongOrigin", "50"}},
                            ShownColumns{},
                            '.',
                            ','},
                    CsvCase{"noColumns", {}, ShownColumns::None(), '.', ','},
                    CsvCase{"wideCells",
                            {{"BarDiameter", "20000"},
                             {"BallDiameter", "20000"},
                             {"LongitudinalFeed", "50"},
                             {"LongDistPerDiv", "25"},
                             {"CrossDistPerDiv", "25"}},
                            ShownColumns{},
                            '.',
                            ','},
                    CsvCase{"thousandCuts",
                            {{"BarDiameter", "25"}, {"LongitudinalFeed", "0.01"}},
                            Only({"WD", "DX", "YT"}),
                            '.',
                            ','}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CutCsv, firstRunJob_beginsAndEndsAsTheTable) {
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(CutInputs{}, '.'));
    const std::string csv = CutCsvText(schedule, ShownColumns{}, '.');
    // The figures can be checked by hand: DY is 9.001 - 10.000 = -0.999, and in the last record
    // 9.950 = 3 * 2.5 + 98.0 * 0.025.
    EXPECT_TRUE(csv.starts_with("N,XF,DX,YF,DY,WD,XT,XD,YT,YD\r\n"
                                "0,0.000,0.000,10.000,0.000,0.000,0,0.0,4,0.0\r\n"
                                "1,0.050,0.050,9.001,-0.999,1.997,0,2.0,3,60.1\r\n"))
        << csv.substr(0, 200);
    // The leading CR LF pins the start of the last record, so a number merely ending in 199 would
    // not pass.
    EXPECT_TRUE(csv.ends_with("\r\n199,9.950,0.050,0.000,0.000,20.000,3,98.0,0,0.0\r\n"));
}

// With a second half each record names the tool's half after the cut number.
TEST(CutCsv, aSecondHalfAddsTheHalfField) {
    CutInputs inputs;
    inputs.Set("LongitudinalFeed", "2");
    inputs.Set("NeckDiameter", "8");
    inputs.Set("ToolWidth", "3");
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, '.'));
    const std::string csv = CutCsvText(schedule, ShownColumns::None(), '.');
    // With no columns chosen, the number and the half still remain. Numbering runs on across the
    // halves: cuts 0 to 5 belong to half 1, cuts 6 to 11 to half 2.
    EXPECT_EQ(csv, "N,Half\r\n0,1\r\n1,1\r\n2,1\r\n3,1\r\n4,1\r\n5,1\r\n6,2\r\n7,2\r\n8,2\r\n"
                   "9,2\r\n10,2\r\n11,2\r\n");
}

TEST(CutCsv, commaSeparatorPartsFieldsBySemicolons) {
    // The inputs and the reader must be given the same decimal mark.
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(CutInputs{','}, ','));
    const std::string csv = CutCsvText(schedule, Only({"XF", "LH", "YT"}), ',');
    EXPECT_TRUE(csv.starts_with("N;XF;LH;YT;YD\r\n0;0,000;0,000;4;0,0\r\n1;0,050;0,050;3;60,1\r\n"))
        << csv.substr(0, 100);
    EXPECT_EQ(CsvFieldSeparator('.'), ',');
    EXPECT_EQ(CsvFieldSeparator(','), ';');
}

// A zero feed yields no rows, yet the names are still written and closed with CR LF.
TEST(CutCsv, noTable_leavesTheHeaderRecordAlone) {
    CutInputs inputs;
    inputs.Set("LongitudinalFeed", "0");
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, '.'));
    ASSERT_EQ(schedule.End, ScheduleEnd::NoTable);
    EXPECT_EQ(CutCsvText(schedule, Only({"XF", "XT"}), '.'), "N,XF,XT,XD\r\n");
}

// Rows computed before the fault are kept and written as usual; the text itself carries no extra
// record for the fault.
TEST(CutCsv, faultEndsTheRecordsWithTheRowsSoFar) {
    CutInputs inputs;
    inputs.Set("BarDiameter", "25");
    inputs.Set("LongitudinalFeed", "-0.05");
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, '.'));
    ASSERT_EQ(schedule.End, ScheduleEnd::SquareRootDomain);
    const std::vector<std::string> records = Records(CutCsvText(schedule, Only({"XF"}), '.'));
    ASSERT_EQ(records.size(), schedule.Rows.size() + 1);
    EXPECT_EQ(records.at(1), "0,0.000");
}

TEST(CutCsv, aFieldHoldingTheSeparatorOrAQuoteIsQuoted) {
    // A quote as decimal mark is a simple way to get that character into a number's cell.
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(CutInputs{'"'}, '"'));
    const std::vector<std::string> records = Records(CutCsvText(schedule, Only({"YF"}), '"'));
    ASSERT_GE(records.size(), 2u);
    // The cell 10"000 has its quote doubled and is then enclosed in quotes, while the plain 0
    // before it stays bare.
    EXPECT_EQ(records.at(1), "0,\"10\"\"000\"");
}

} // namespace
} // namespace globturn
