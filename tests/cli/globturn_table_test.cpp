// globturn-table end to end: the real executable, its standard output, error output and status.
#include "table_options.h"
#include "table_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using globturn::RunTable;
using globturn::TableRun;

// With no arguments the job has 200 cuts, numbered 0 to 199. The report is 24 lines of header and
// 200 rows, 224 in all. The header is 15 lines plus one for each printed column, where XT and YT
// count twice because they bring XD and YD: 15 + 5 + 4 = 24. The other line counts in these tests
// follow the same sum.
TEST(GlobturnTable, firstRunJob_printsTheWholeReport) {
    const TableRun run = RunTable({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 224u);
    EXPECT_EQ(lines.front(), "Incremental Sphere Turning Data");
    // The dial columns can be checked by hand: 9.950 at 0.025 a division is 398 divisions, which
    // at 100 a turn is 3 turns and 98.0.
    EXPECT_EQ(
        lines.back(),
        "199    9.950    0.050    0.000    0.000   20.000        3     98.0        0      0.0");
    // The text report ends its last line too, and with a bare line feed, unlike the CSV records.
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

// Lenient reading, with a different fallback by field: " 25 mm" keeps its digits, an empty
// diameter becomes 0, and divisions per turn that hold no number become 100 rather than 0.
TEST(GlobturnTable, textsAreReadAsTheWindowReadsThem) {
    const TableRun run = RunTable({"--bar", " 25 mm", "--long-div-per-turn", "abc", "--ball", ""});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines[1], "Bar diameter = 25");
    EXPECT_EQ(lines[2], "Ball diameter = 0");
    EXPECT_EQ(lines[5], "Longitudinal Divisions per Turn = 100");
    EXPECT_EQ(lines.size(), 25u); // a ball of diameter 0 has one cut
}

TEST(GlobturnTable, negativeFeedsAndColumns) {
    const TableRun run = RunTable({"--long-negative", "--cross-negative", "--long-origin", "50",
                                   "--cross-origin", "25", "--columns", "XT,YT"});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[18], "  N       XT       XD       YT       YD");
    EXPECT_EQ(lines[19], "  0        0     50.0        4     25.0");
    EXPECT_EQ(lines[20], "  1        0     48.0        3     64.9");
}

// Without columns only the cut numbers remain: 15 header lines and 200 rows make 215. The header
// writes its decimals in the chosen separator as well.
TEST(GlobturnTable, noColumnsAndAnotherSeparator) {
    const TableRun run =
        RunTable({"--columns", "none", "--decimal-separator", ",", "--increment", "0,05",
                  "--long-dist-per-div", "0,025", "--cross-dist-per-div", "0,025"});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 215u);
    EXPECT_EQ(lines[3], "Longitudinal Increment = 0,05");
    EXPECT_EQ(lines[14], "  N");
}

// No separator is given, so it has to come from the regional setting, here one that names no real
// locale.
TEST(GlobturnTable, unreadableRegionalSettingGivesTheFullStop) {
    const TableRun run = RunTable({"--increment", "0.5"}, "xx_NOWHERE.UTF-8");
    EXPECT_EQ(run.status, 0);
    // at() throws when the output is too short, which fails the test instead of reading outside
    // the list.
    EXPECT_EQ(run.Lines().at(3), "Longitudinal Increment = 0.5");
}

// An empty increment reads as 0, which makes no table. Not even the header is printed, the status
// stays 0, and an empty text earns no note, unlike one such as nan.
TEST(GlobturnTable, zeroIncrement_printsNothing) {
    const TableRun run = RunTable({"--increment", ""});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// The first cut stands at 0, so its division count is 0 / 0, an invalid operation. The fault comes
// before that row is written, which leaves just the 24 header lines on standard output.
TEST(GlobturnTable, fault_printsTheLinesSoFarAndTheMessage) {
    const TableRun run = RunTable({"--long-dist-per-div", "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Lines().size(), 24u);
    EXPECT_EQ(run.err, "Invalid floating point operation.\n");
}

// Cut 0 at position 0 is sound and printed, hence 24 + 1 lines. Cut 1 lies at -0.05, which is
// 10.05 from the centre of a ball of radius 10, and 100 - 101.0025 is negative.
TEST(GlobturnTable, squareRootOfANegative_isReportedAfterTheFirstRow) {
    const TableRun run = RunTable({"--increment", "-0.05"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Lines().size(), 25u);
    EXPECT_EQ(run.err, "sqrt: DOMAIN error\n");
}

// --format csv: the records end in CR LF on every system. (On Windows the runner reads CR LF
// back as LF, as a text-mode reader would; a CR of the console's own would show as "\r\n".)
#ifdef _WIN32
const std::string RecordEnd = "\n";
#else
const std::string RecordEnd = "\r\n";
#endif

// An expected CSV run. The status and standard error must match exactly; records counts the column
// heads as well as the rows. The output is too long to spell out, so only its first and last
// records are given.
struct CsvRunCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string err;
    std::size_t records;
    std::string begins; // records separated by "|"
    // Left empty, the end of the output is not checked.
    std::string ends;
};

class GlobturnTableCsv : public testing::TestWithParam<CsvRunCase> {};

// The case's own arguments follow --format csv, so a case states only what is particular to its
// job.
TEST_P(GlobturnTableCsv, writesTheRecordsToStandardOutput) {
    const CsvRunCase& c = GetParam();
    std::vector<std::string> arguments{"--format", "csv"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const TableRun run = RunTable(arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    // The closing bar makes the comparison cover whole records: a begins of N then matches a first
    // record that is just N, and not one that goes on with further columns.
    std::string begins = c.begins + "|";
    std::string ends = c.ends.empty() ? "" : c.ends + "|";
    for (std::string* text : {&begins, &ends}) {
        // Turns each bar into the record ending. Searching from the start again is sound because
        // the ending holds no bar, so each pass leaves one fewer.
        for (std::size_t at; (at = text->find('|')) != std::string::npos;) {
            text->replace(at, 1, RecordEnd);
        }
    }
    EXPECT_EQ(run.out.substr(0, begins.size()), begins);
    EXPECT_TRUE(run.out.ends_with(ends)) << run.out.substr(run.out.size() - 100);
    std::size_t records = 0;
    // Counts record endings, resuming after the one just found. A last record without its ending
    // would not be counted.
    for (std::size_t at = 0; (at = run.out.find(RecordEnd, at)) != std::string::npos;
         at += RecordEnd.size()) {
        ++records;
    }
    EXPECT_EQ(records, c.records);
    // A doubled carriage return would mean that an ending already complete had been expanded once
    // more on its way out.
    EXPECT_EQ(run.out.find("\r\r"), std::string::npos);
}

// The first run gives 201 records: the heads and 200 rows. With a decimal comma the fields are
// parted by semicolons, since a comma could no longer do both. A failure keeps what was written
// before it, here the heads and cut 0. An increment of 0 still writes the heads, whereas the text
// report prints nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Jobs, GlobturnTableCsv,
    testing::Values(
        CsvRunCase{"firstRun",
                   {},
                   0,
                   "",
                   201,
                   "N,XF,DX,YF,DY,WD,XT,XD,YT,YD|0,0.000,0.000,10.000,0.000,0.000,0,0.0,4,0.0",
                   "199,9.950,0.050,0.000,0.000,20.000,3,98.0,0,0.0"},
        CsvRunCase{"commaWithLH",
                   {"--decimal-separator", ",", "--columns", "XF,LH,YT"},
                   0,
                   "",
                   201,
                   "N;XF;LH;YT;YD|0;0,000;0,000;4;0,0|1;0,050;0,050;3;60,1",
                   "199;9,950;0,000;0;0,0"},
        CsvRunCase{"errorAfterTheFirstRow",
                   {"--increment", "-0.05", "--columns", "XF,YF"},
                   1,
                   "sqrt: DOMAIN error\n",
                   2,
                   "N,XF,YF|0,0.000,10.000",
                   ""},
        CsvRunCase{"noTable", {"--increment", "0", "--columns", "none"}, 0, "", 1, "N", "N"}),
    [](const testing::TestParamInfo<CsvRunCase>& info) { return std::string(info.param.name); });

// Whole tables folded into one number (FNV-1a over standard output), taken on x86-64 Linux:
// every platform must print the same characters. The second ends at the capacity with an error,
// the third works in denormal-sized steps.
struct WholeTableCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // Covers standard output only; the error text is not part of it. A deliberate change to the
    // report's wording or layout changes this number as well.
    std::uint64_t digest;
};

class WholeTables : public testing::TestWithParam<WholeTableCase> {};

// One differing character is enough to change the digest, but the digest can't say which. To find
// it, compare the outputs themselves.
TEST_P(WholeTables, areTheSameOnEveryPlatform) {
    const TableRun run = RunTable(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    std::uint64_t digest = 14695981039346656037u;
    // The cast matters: where char is signed, a byte above 0x7F would otherwise be extended with
    // ones and change the upper bits. The product is meant to wrap modulo 2^64, which unsigned
    // arithmetic defines.
    for (const char c : run.out) {
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    EXPECT_EQ(digest, GetParam().digest);
}

// The huge ball has a radius of 499999.95, which at 0.013 a cut would need over 38 million cuts.
// It stops at the limit of 50000 with status 1, and the rows up to there are what is digested. The
// tiny one takes steps of 3e-303 over a radius of 5e-301, about 167 cuts.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeTables,
    testing::Values(WholeTableCase{"inchBar",
                                   {"--increment", "0.0007", "--bar", "25.4", "--ball", "19.05"},
                                   0,
                                   5755099517178177652u},
                    WholeTableCase{"hugeBallAtCapacity",
                                   {"--increment", "0.013", "--bar", "1e6", "--ball", "999999.9",
                                    "--long-dist-per-div", "0.001", "--cross-dist-per-div",
                                    "0.0005", "--cross-negative", "--long-origin", "37.5"},
                                   1,
                                   14801482563747559263u},
                    WholeTableCase{"tinyBall",
                                   {"--increment", "3e-303", "--bar", "1e-300", "--ball", "1e-300",
                                    "--long-dist-per-div", "1e-305", "--cross-dist-per-div",
                                    "1e-305"},
                                   0,
                                   1904728799965391300u}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that must be refused. The complaint is a part of the message, not the whole of
// standard error, because the usage text comes with it.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* complaint;
};

class GlobturnTableUsage : public testing::TestWithParam<UsageCase> {};

// Status 2 means that the command line was refused before any table was begun, so standard output
// must be empty. Status 1 is kept for a table that fails on its way and may have printed lines.
TEST_P(GlobturnTableUsage, errorsGiveStatusTwoAndTheUsage) {
    const TableRun run = RunTable(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: globturn-table"), std::string::npos);
}

// Named, so that CTest lists each case by its name rather than by its bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobturnTableUsage,
    testing::Values(
        UsageCase{"unknownOption", {"--bogus"}, "unknown option '--bogus'"},
        UsageCase{"missingValue", {"--bar"}, "option --bar needs a value"},
        UsageCase{"unknownColumn", {"--columns", "XF,ZZ"}, "unknown column 'ZZ'"},
        UsageCase{"emptyColumnList", {"--columns", ""}, "--columns needs a list"},
        UsageCase{"unknownFormat", {"--format", "pdf"}, "unknown format 'pdf'"},
        UsageCase{"formatWithoutValue", {"--format"}, "--format needs a value"},
        UsageCase{"unknownForm",
                  {"--form", "sphere"},
                  "--form takes ball, shaft, edge, taper, cove or outline, not 'sphere'"},
        UsageCase{"longSeparator", {"--decimal-separator", ",,"}, "takes one character"}),
    [](const auto& info) { return std::string(info.param.name); });

// The decimal separator: one ASCII punctuation character that cannot be part of a number or of a
// field break; a byte outside ASCII would leave the SVG malformed and the CSV no UTF-8.
struct SeparatorCase {
    const char* name;
    // A std::string rather than a C string, so that the NUL case really holds one character
    // instead of looking empty.
    std::string separator;
    bool taken;
    // A printable character or a blank is shown in single quotes, other bytes as 0x and two
    // upper-case hexadecimal digits. It is empty, and not read, where the separator is taken.
    const char* shown; // as the complaint names it
};

class DecimalSeparators : public testing::TestWithParam<SeparatorCase> {};

// Calls the parser in this process instead of running the program, because a program's argument
// can't carry a NUL.
TEST_P(DecimalSeparators, takeOnlyACharacterOutsideNumbers) {
    const SeparatorCase& c = GetParam();
    const std::vector<std::string> arguments{"--decimal-separator", c.separator};
    if (c.taken) {
        const globturn::TableOptions options = globturn::ParseTableOptions(arguments);
        EXPECT_EQ(options.DecimalSeparator, c.separator[0]);
        return;
    }
    try {
        globturn::ParseTableOptions(arguments);
        // Reached only when the parser accepts what it should refuse; without it, such a case
        // would pass in silence.
        ADD_FAILURE() << "taken";
    } catch (const globturn::UsageError& error) {
        // Compares the whole message, so the way the character is shown is checked too.
        EXPECT_EQ(std::string(error.what()),
                  std::string("--decimal-separator takes an ASCII punctuation character other "
                              "than a sign or a quote, not ") +
                      c.shown);
    }
}

// Both sides of the rule are listed. Digits, signs and either E could be part of a number, and the
// other refusals are quotes, letters, blanks, control characters and bytes above 0x7F. The slash
// is taken, although fractions are written with one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalSeparators,
    testing::Values(
        SeparatorCase{"comma", ",", true, ""}, SeparatorCase{"point", ".", true, ""},
        SeparatorCase{"semicolon", ";", true, ""}, SeparatorCase{"slash", "/", true, ""},
        SeparatorCase{"backQuote", "`", true, ""}, SeparatorCase{"letter", "d", false, "'d'"},
        SeparatorCase{"zero", "0", false, "'0'"}, SeparatorCase{"nine", "9", false, "'9'"},
        SeparatorCase{"plus", "+", false, "'+'"}, SeparatorCase{"minus", "-", false, "'-'"},
        SeparatorCase{"lowerE", "e", false, "'e'"}, SeparatorCase{"upperE", "E", false, "'E'"},
        SeparatorCase{"blank", " ", false, "' '"}, SeparatorCase{"tab", "\t", false, "0x09"},
        SeparatorCase{"lineFeed", "\n", false, "0x0A"},
        SeparatorCase{"carriageReturn", "\r", false, "0x0D"},
        SeparatorCase{"nul", std::string(1, '\0'), false, "0x00"},
        SeparatorCase{"delete", "\x7F", false, "0x7F"},
        SeparatorCase{"doubleQuote", "\"", false, "'\"'"},
        SeparatorCase{"singleQuote", "'", false, "'''"},
        SeparatorCase{"latin1EAcute", "\xE9", false, "0xE9"},
        SeparatorCase{"utf8Lead", "\xC3", false, "0xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same refusal through the real program, once for a printable character and once for a control
// character. The increment is valid, so the separator alone accounts for status 2.
TEST(GlobturnTable, aSeparatorOfANumber_isAUsageError) {
    for (const char* separator : {"0", "\n"}) {
        const TableRun run = RunTable({"--decimal-separator", separator, "--increment", "0.05"});
        EXPECT_EQ(run.status, 2) << separator;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("globturn-table: --decimal-separator takes an ASCII punctuation "
                               "character"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("Usage: globturn-table"), std::string::npos);
    }
}

#ifndef _WIN32
// A byte outside ASCII ($'\xe9' in a shell) left the SVG malformed and the CSV no UTF-8. (A
// Windows command line would carry it in the code page of the system.)
TEST(GlobturnTable, aSeparatorOutsideAscii_isAUsageError) {
    // Asks for SVG, yet nothing of the drawing may appear: the separator is refused before any
    // output. The message names the byte in hexadecimal.
    const TableRun run = RunTable({"--decimal-separator", "\xE9", "--format", "svg"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("not 0xE9"), std::string::npos) << run.err;
}
#endif

// A numeric text that gives no number is read as the window reads it, and named on standard
// error. Standard output is what the value read gives.
struct UnreadTextCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> readAs; // the same job with the values read
    std::string err;
};

class UnreadTexts : public testing::TestWithParam<UnreadTextCase> {};

// A misread text is a note and no failure: the status stays 0, and the table is exactly the one
// that the value read would give.
TEST_P(UnreadTexts, areNamedOnStandardError) {
    const UnreadTextCase& c = GetParam();
    const TableRun run = RunTable(c.arguments);
    const TableRun read = RunTable(c.readAs);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
    // Shows that the reference job is silent, so the expected note comes from the misread text
    // alone.
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(run.out, read.out);
}

// The note adds "no table" only where the misread value is what the chosen plan works from: --cuts
// 1e9 stops the cuts plan, but under the default increment plan it merely reads as 0. Notes come
// one to a line. Giving an option again replaces its value and its note, so 1e9 followed by 3 says
// nothing. A dollar sign marks hexadecimal: $14 is 16 + 4 = 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadTexts,
    testing::Values(
        UnreadTextCase{"cutsInItsPlan",
                       {"--plan", "cuts", "--cuts", "1e9"},
                       {"--plan", "cuts", "--cuts", "0"},
                       "globturn-table: --cuts 1e9 reads as 0: no table\n"},
        UnreadTextCase{"cutsInAnotherPlan",
                       {"--cuts", "1e9"},
                       {"--cuts", "0"},
                       "globturn-table: --cuts 1e9 reads as 0\n"},
        UnreadTextCase{"cutsNotWhole",
                       {"--plan", "cuts", "--cuts", "2.5"},
                       {"--plan", "cuts", "--cuts", "0"},
                       "globturn-table: --cuts 2.5 reads as 0: no table\n"},
        UnreadTextCase{"incrementNan",
                       {"--increment", "nan"},
                       {"--increment", "0"},
                       "globturn-table: --increment nan reads as 0: no table\n"},
        UnreadTextCase{"incrementBeyondDoubles",
                       {"--increment", "1e400"},
                       {"--increment", "0"},
                       "globturn-table: --increment 1e400 reads as 0: no table\n"},
        UnreadTextCase{"leftoverInItsPlan",
                       {"--plan", "leftover", "--leftover", "inf"},
                       {"--plan", "leftover", "--leftover", "0"},
                       "globturn-table: --leftover inf reads as 0: no table\n"},
        UnreadTextCase{"leftoverInAnotherPlan",
                       {"--leftover", "inf"},
                       {"--leftover", "0"},
                       "globturn-table: --leftover inf reads as 0\n"},
        UnreadTextCase{"divisionsPerTurn",
                       {"--long-div-per-turn", "abc", "--increment", "1"},
                       {"--long-div-per-turn", "100", "--increment", "1"},
                       "globturn-table: --long-div-per-turn abc reads as 100\n"},
        UnreadTextCase{"twoOfThem",
                       {"--bar", "x", "--increment", "1", "--ball", "-"},
                       {"--bar", "0", "--increment", "1", "--ball", "0"},
                       "globturn-table: --bar x reads as 0\nglobturn-table: --ball - reads as 0\n"},
        UnreadTextCase{"withAComma",
                       {"--decimal-separator", ",", "--increment", "0,5", "--cross-origin", "y"},
                       {"--decimal-separator", ",", "--increment", "0,5", "--cross-origin", "0"},
                       "globturn-table: --cross-origin y reads as 0\n"},
        // Read as written, or left empty on purpose: nothing to say.
        UnreadTextCase{"strayCharacters",
                       {"--bar", " 25 mm", "--increment", "1"},
                       {"--bar", "25", "--increment", "1"},
                       ""},
        UnreadTextCase{"empty", {"--increment", ""}, {"--increment", "0"}, ""},
        UnreadTextCase{"blanks", {"--increment", "  "}, {"--increment", "0"}, ""},
        UnreadTextCase{"emptyNeck", {"--neck", "", "--increment", "1"}, {"--increment", "1"}, ""},
        UnreadTextCase{"hexadecimalCuts",
                       {"--plan", "cuts", "--cuts", "$14"},
                       {"--plan", "cuts", "--cuts", "20"},
                       ""},
        UnreadTextCase{"givenAgain",
                       {"--plan", "cuts", "--cuts", "1e9", "--cuts", "3"},
                       {"--plan", "cuts", "--cuts", "3"},
                       ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The places of the length columns are a spin box's: 1 to 6, nothing else.
TEST(GlobturnTable, placesOutsideOneToSix_isAUsageError) {
    // Unlike the other numeric options, this one has no fallback: an empty or unreadable text is
    // refused, not read as 0. 1e0 fails although its value is 1, because only a whole number's
    // spelling counts, and 2147483648 is one more than a signed 32-bit integer holds.
    for (const char* places : {"0", "7", "-1", "abc", "", "2.5", "1e0", "2147483648"}) {
        const TableRun run = RunTable({"--places", places});
        EXPECT_EQ(run.status, 2) << places;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(std::string("globturn-table: --places takes a whole number from 1 "
                                           "to 6, not '") +
                               places + "'"),
                  std::string::npos)
            << run.err;
    }
    // The ends of the range, a leading blank and the hexadecimal $5 are accepted. An increment of
    // 1 keeps these tables short.
    for (const char* places : {"1", "6", " 4", "$5"}) {
        const TableRun run = RunTable({"--places", places, "--increment", "1"});
        EXPECT_EQ(run.status, 0) << places;
        EXPECT_EQ(run.err, "") << places;
        EXPECT_FALSE(run.out.empty()) << places;
    }
}

// Asking for help is no error: the text goes to standard output with status 0, while a usage error
// writes it to standard error with status 2.
TEST(GlobturnTable, help_goesToStandardOutput) {
    const TableRun run = RunTable({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, globturn::TableUsage());
}

} // namespace

namespace {

// Here the report is 15 + 3 header lines, cuts 0 to 100 and two closing lines. Row n therefore
// stands at index 18 + n, which puts cut 100 at 118. The last line names the cut with the largest
// leftover.
TEST(GlobturnTablePlans, leftoverPlanWithTheLHColumn) {
    const TableRun run =
        RunTable({"--plan", "leftover", "--leftover", "0.05", "--columns", "XF,WD,LH"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 18u + 101u + 2u);
    EXPECT_EQ(lines[3], "Largest Leftover = 0.05");
    EXPECT_EQ(lines[17], "  N       XF       WD       LH");
    EXPECT_EQ(lines[118], "100   10.000   20.000    0.038");
    EXPECT_EQ(lines.back(), "Largest leftover = 0.050 at cut 1");
}

// $14 is hexadecimal for 20, and the header shows it in decimal. Twenty cuts give 21 rows, because
// numbering starts at 0 and ends at 20.
TEST(GlobturnTablePlans, cutsPlanReadsItsNumberAsAnInteger) {
    const TableRun run = RunTable({"--plan", "cuts", "--cuts", "$14", "--columns", "none"});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 15u + 21u);
    EXPECT_EQ(lines[3], "Number of Cuts = 20");
    EXPECT_EQ(lines.back(), " 20");
}

// These values are read correctly and simply ask for no cuts, so there is neither a note nor an
// error. Compare the unread texts above, which come to the same empty output but are named.
TEST(GlobturnTablePlans, aPlanWithoutCutsPrintsNothing) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"--plan", "leftover", "--leftover", "0"},
                                               {"--plan", "leftover", "--leftover", "-1"},
                                               {"--plan", "cuts", "--cuts", "0"}}) {
        const TableRun run = RunTable(arguments);
        EXPECT_EQ(run.status, 0) << arguments.back();
        EXPECT_EQ(run.out, "") << arguments.back();
        EXPECT_EQ(run.err, "") << arguments.back();
    }
}

// The first 50000 rows are still printed, after 15 + 1 header lines, before the run ends with
// status 1. The message names the input of the plan in use, here the leftover.
TEST(GlobturnTablePlans, pastTheCapacityNamesTheFieldToChange) {
    const TableRun run = RunTable({"--plan", "leftover", "--leftover", "1e-6", "--columns", "XF"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Lines().size(), 16u + 50000u);
    EXPECT_EQ(run.err, "The table would hold more than 50000 cuts; enter a larger Largest "
                       "Leftover.\n");
}

// An overflow after the rows (in the band), or in the outline that Whole Divisions measures on,
// ends the table as one among the rows does: the lines so far, the message, status 1.
struct LateFaultCase {
    const char* name;
    std::vector<std::string> arguments;
    // The lines printed before the fault, header included; a change to the header's length changes
    // this count.
    std::size_t lines;
};

class GlobturnTableLateFaults : public testing::TestWithParam<LateFaultCase> {};

// The failure comes late, but it ends like one among the rows: what was written stays, and only
// the message goes to standard error.
TEST_P(GlobturnTableLateFaults, endTheTableWithStatus1) {
    const LateFaultCase& c = GetParam();
    const TableRun run = RunTable(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Floating point overflow.\n");
    EXPECT_EQ(run.Lines().size(), c.lines);
}

// The square of 1e155 is 1e310, beyond the largest double of about 1.8e308. In the band case the
// increment of 1e155 already exceeds the radius of 5e154, so there is one row: 16 header lines and
// 1 make 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobturnTableLateFaults,
    testing::Values(
        LateFaultCase{"band", {"--ball", "1e155", "--increment", "1e155", "--columns", "XF"}, 17},
        LateFaultCase{
            "bandAsSvg", {"--ball", "1e200", "--increment", "1e200", "--format", "svg"}, 30},
        LateFaultCase{
            "shaftAtWholeDivisions",
            {"--form", "shaft", "--ball", "1e155", "--whole-divisions", "--columns", "XF"},
            20},
        LateFaultCase{
            "cornerAtWholeDivisions",
            {"--form", "shaft", "--corner-radius", "1e308", "--whole-divisions", "--columns", "XF"},
            21}),
    [](const auto& info) { return std::string(info.param.name); });

// Plan names are matched exactly, capitals included, so Leftover is refused just as an empty name
// is. Leaving out the value altogether gives status 2 as well.
TEST(GlobturnTablePlans, anUnknownPlanIsAUsageError) {
    for (const char* plan : {"bogus", "", "Leftover"}) {
        const TableRun run = RunTable({"--plan", plan});
        EXPECT_EQ(run.status, 2) << plan;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--plan takes increment, leftover or cuts"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(RunTable({"--plan"}).status, 2);
}

// Checks fragments rather than the whole text, so the wording around them may change. The manual
// is roff, where a hyphen of an option is written as a backslash and a hyphen; the doubled
// backslashes here are C++ escapes for single ones.
TEST(GlobturnTablePlans, helpDescribesThePlansAndTheLHColumn) {
    const std::string usage = globturn::TableUsage();
    for (const char* text :
         {"--plan PLAN", "(default increment)",
          "increment: ", "leftover: ", "cuts: ", "--leftover TEXT", "(default 0.05)", "--cuts TEXT",
          "(default 20)", "XF,DX,YF,DY,WD,LH,XT,YT", "(default: XF,DX,YF,DY,WD,XT,YT)"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
    const std::string manual = globturn::TableManualOptions();
    for (const char* text : {".BI \\-\\-plan \" PLAN\"", "\\fBleftover\\fR", ".BI \\-\\-cuts",
                             "XF,DX,YF,DY,WD,LH,XT,YT"}) {
        EXPECT_NE(manual.find(text), std::string::npos) << text;
    }
}

} // namespace

namespace {

// A job file in the test's temporary folder, removed at the end.
class JobFile {
public:
    // The counter keeps the names apart when one test makes several files with the same name. The
    // temporary stream is closed at the end of its statement, so the text is on disk before a run
    // reads it.
    JobFile(const std::string& name, const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("globturn-table-test-" + std::to_string(Counter()++) + "-" + name)) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    // The file lives as long as the object, which must therefore outlast each run that reads its
    // path.
    ~JobFile() { std::filesystem::remove(path_); }
    // Not copyable, since a copy's destructor would remove the file while the first object still
    // stands for it.
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;
    std::string Path() const { return path_.string(); }

private:
    // One count for the whole process, starting at 0 and moving on with each file made.
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    std::filesystem::path path_;
};

// XT = 0 and YT = 0 switch those columns off, and XD and YD go with them. LongitudinalFeed is what
// the report's header calls Longitudinal Increment.
const std::string InchJob = "[Job]\nVersion = 1\nBarDiameter = 1\nBallDiameter = 0.75\n"
                            "LongitudinalFeed = 0.01\nLongDistPerDiv = 0.001\n"
                            "CrossDistPerDiv = 0.001\nUnits = inch\nXT = 0\nYT = 0\n";

// Options and job are applied in the order given, and the last one to set a value wins. In the
// second run --ball 0,5 stands before the job and loses to its 0.75, while --bar and --units stand
// after it and win.
TEST(GlobturnTableJob, readsTheJob_andTheOptionsAfterItOverride) {
    const JobFile job("inch.globturn", InchJob);
    const TableRun plain = RunTable({"--job", job.Path()});
    EXPECT_EQ(plain.status, 0) << plain.err;
    const auto lines = plain.Lines();
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[1], "Bar diameter = 1");
    EXPECT_EQ(lines[2], "Ball diameter = 0.75");
    EXPECT_EQ(lines[3], "Longitudinal Increment = 0.01");
    EXPECT_EQ(lines[10], "Units = inch");
    // The job's columns, then its decimals in the user's separator.
    const TableRun overridden = RunTable({"--ball", "0,5", "--job", job.Path(), "--bar", "2",
                                          "--units", "mm", "--decimal-separator", ","});
    EXPECT_EQ(overridden.status, 0) << overridden.err;
    const auto again = overridden.Lines();
    ASSERT_GE(again.size(), 20u);
    EXPECT_EQ(again[1], "Bar diameter = 2");
    EXPECT_EQ(again[2], "Ball diameter = 0,75"); // the job's, given after --ball
    EXPECT_EQ(again[3], "Longitudinal Increment = 0,01");
    EXPECT_EQ(again[10], "Units = mm");
    // Looks the heads up by their text, since their position depends on how many header lines and
    // columns the job has. The first line starting with two blanks and N is taken.
    const auto header = std::find_if(again.begin(), again.end(),
                                     [](const std::string& l) { return l.starts_with("  N"); });
    ASSERT_NE(header, again.end());
    EXPECT_EQ(*header, "  N       XF       DX       YF       DY       WD");
}

// Four ways to fail: a later version, a wrong value, a path that doesn't exist and a directory.
// Comparing the whole of standard error shows that the usage text does not follow here, although
// the status is 2 as for a usage error.
TEST(GlobturnTableJob, aJobThatCannotBeRead_saysWhyAndPrintsNothing) {
    const JobFile newer("newer.globturn", "[Job]\nVersion = 7\n");
    const JobFile bad("bad.globturn", "[Job]\nVersion = 1\nUnits = feet\n");
    // Built from a path of this test's own, so that nothing else is likely to have made such a
    // file.
    const std::string missing = newer.Path() + ".missing";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {newer.Path(), "it is of version 7, written by a newer Globturn; this one reads version 1"},
        {bad.Path(), "line 3: Units is none, mm or inch, not 'feet'"},
        {missing, "there is no such file"},
        {std::filesystem::temp_directory_path().string(), "it is not a regular file"},
    };
    for (const auto& [path, why] : cases) {
        const TableRun run = RunTable({"--job", path});
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "globturn-table: cannot read the job " + path + ": " + why + "\n");
    }
}

// A typo in a job file is passed over or read as the window reads it, as an option's is, and
// named on standard error, line by line; an option after the job replaces the text and its note.
TEST(GlobturnTableJob, typos_areNamedLineByLine) {
    const JobFile job("typos.globturn", "[Job]\nVersion = 1\nbardiameter = 25\n"
                                        "PlannerCutPlan = cuts\nPlannerCuts = 1e9\n"
                                        "LongDistPerDiv = abc\n");
    const TableRun run = RunTable({"--job", job.Path()});
    // The cuts read as 0, so there is no table and the status stays 0. With cuts to make, the
    // distance of 0 would have ended in a floating point error.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    const std::string prefix = "globturn-table: " + job.Path() + ": line ";
    EXPECT_EQ(run.err, prefix +
                           "3: no input or column is named bardiameter (BarDiameter is); it "
                           "is passed over\n" +
                           prefix + "5: PlannerCuts = 1e9 reads as 0: no table\n" + prefix +
                           "6: LongDistPerDiv = abc reads as 0\n");
    // Both misread values are replaced by later options, and their notes vanish with them. The
    // misspelt name sets nothing that an option could replace, so its note remains.
    const TableRun replaced =
        RunTable({"--job", job.Path(), "--cuts", "5", "--long-dist-per-div", "0.025"});
    EXPECT_EQ(replaced.status, 0);
    EXPECT_EQ(replaced.err, prefix + "3: no input or column is named bardiameter (BarDiameter "
                                     "is); it is passed over\n");
}

// Longer than the window's field holds, which would cut it short and read the rest: refused in
// both.
TEST(GlobturnTableJob, aValueLongerThanTheWindowsField_isRefused) {
    // The value is 40002 characters long, "0." and 40000 digits, over the limit of 32767. It is
    // refused with its line and name instead of being shortened, as a shortened number would be
    // read without complaint.
    const JobFile job("long.globturn",
                      "[Job]\nVersion = 1\nBallDiameter = 0." + std::string(40000, '5') + "\n");
    const TableRun run = RunTable({"--job", job.Path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "globturn-table: cannot read the job " + job.Path() +
                           ": line 3: the value of BallDiameter is longer than 32767 characters\n");
}

#ifdef __linux__
// The stream's buffer throws where the system's read fails: a file that stat calls regular.
TEST(GlobturnTableJob, aReadError_saysWhyAndPrintsNothing) {
    // The program opens its own memory here, and reading that from address 0 fails. Only the start
    // of the message is compared, because the reason after it is not fixed by this test.
    const TableRun run = RunTable({"--job", "/proc/self/mem"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("globturn-table: cannot read the job /proc/self/mem: "))
        << run.err;
}
#endif

// Naming no units must equal leaving the option out, character for character.
TEST(GlobturnTableJob, unitsNone_leavesTheReportAsItWas) {
    const TableRun plain = RunTable({});
    const TableRun none = RunTable({"--units", "none"});
    EXPECT_EQ(none.out, plain.out);
    const TableRun mm = RunTable({"--units", "mm", "--format", "svg"});
    // The two escaped bytes are the UTF-8 form of the diameter sign. The blank after them also
    // ends the second escape, which would otherwise take in the digits that follow.
    EXPECT_NE(mm.out.find("bar \xC3\x98 20 mm"), std::string::npos);
    EXPECT_NE(mm.out.find("ball \xC3\x98 20 mm"), std::string::npos);
    const TableRun unsaid = RunTable({"--format", "svg"});
    // The opening angle bracket right after the number shows that no unit is written when none was
    // given.
    EXPECT_NE(unsaid.out.find("bar \xC3\x98 20<"), std::string::npos);
}

} // namespace
