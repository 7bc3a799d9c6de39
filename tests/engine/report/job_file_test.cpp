// Job files: a job written and read back is the same job, in either decimal separator; a text
// that is no job says why; the units show in the report's header only when chosen.
#include "cut_report.h"
#include "job_file.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {
namespace {

// Every field at a text other than its start text, as a user of `separator` types it.
CutInputs EveryFieldChanged(char separator) {
    // Goes by each field's kind and not by its name, so a field added to InputFields is covered by
    // the round trip without a change here.
    CutInputs inputs(separator);
    const std::string half = std::string("0") + separator + "5";
    for (const InputField& field : InputFields()) {
        switch (field.Kind) {
        case InputKind::Decimal:
        case InputKind::OptionalDecimal:
            inputs.Set(field.Name, "1" + std::string(1, separator) + "25");
            break;
        case InputKind::Points:
            // Blanks part the numbers of a point and semicolons part the points, which leaves the
            // comma free to be the decimal separator.
            inputs.Set(field.Name, "0 5; 12" + std::string(1, separator) + "5 18 -20; 20 18");
            break;
        case InputKind::Flag:
            // The opposite of the flag's start text, so a flag lost on the way would come back
            // with the wrong value.
            inputs.SetFlag(field.Name, field.DefaultText != "1");
            break;
        case InputKind::Choice:
            inputs.Set(field.Name, std::string(field.Choices.back().Text));
            break;
        case InputKind::Ranged:
            inputs.Set(field.Name, std::to_string(field.Maximum));
            break;
        case InputKind::DivisionsPerTurn:
        case InputKind::Count:
            inputs.Set(field.Name, "48");
            break;
        }
    }
    // Texts kept as typed, however odd: blanks at either end, a quote, the other separator.
    inputs.Set("BarDiameter", " 25" + std::string(1, separator) + "4 ");
    inputs.Set("BallDiameter", "\"20\"");
    // Gives "0.5," or "0,5.": the separator that isn't the user's must come back unchanged
    // although the file's decimals are written with the point.
    inputs.Set("LongOrigin", half + (separator == '.' ? "," : "."));
    // An emptied field must come back empty. These special texts are set after the loop, which
    // would otherwise overwrite them.
    inputs.Set("NeckDiameter", "");
    return inputs;
}

// Some columns shown and the rest hidden, so that both states have to survive the round trip.
ShownColumns SomeColumns() {
    ShownColumns columns = ShownColumns::None();
    columns.Show("XF");
    columns.Show("YT");
    return columns;
}

void ExpectSameJob(const CutInputs& read, const CutInputs& written) {
    for (const InputField& field : InputFields()) {
        // Compares the texts as typed and not the numbers they give, so a lost blank or quote
        // counts as a difference.
        EXPECT_EQ(read.Text(field.Name), written.Text(field.Name)) << field.Name;
    }
}

void ExpectSameColumns(const ShownColumns& read, const ShownColumns& written) {
    for (const ReportColumn& column : ReportColumns()) {
        EXPECT_EQ(read.IsShown(column.Name), written.IsShown(column.Name)) << column.Name;
    }
}

class JobRoundTrip : public testing::TestWithParam<char> {};

TEST_P(JobRoundTrip, writeThenRead_givesEveryFieldAndColumnBack) {
    const char separator = GetParam();
    const CutInputs written = EveryFieldChanged(separator);
    const std::string text = WriteJobText(written, SomeColumns(), separator);
    const JobContents read = ReadJobText(text);
    // The text read back has its decimals with the point, so InputsIn must put them into the
    // user's separator before they can equal what was typed.
    ExpectSameJob(InputsIn(read.Inputs, separator), written);
    ExpectSameColumns(read.Columns, SomeColumns());
    // Written again, the same bytes.
    EXPECT_EQ(WriteJobText(InputsIn(read.Inputs, separator), read.Columns, separator), text);
}

// The separators themselves can't stand in a test's name, which takes only letters, digits and
// underscores, so each is spelled out.
INSTANTIATE_TEST_SUITE_P(Separators, JobRoundTrip, testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

TEST(JobFile, decimalsAreWrittenWithPoint_whateverTheUsersSeparator) {
    CutInputs comma(',');
    comma.Set("BarDiameter", "25,4");
    const std::string text = WriteJobText(comma, ShownColumns(), ',');
    // The line breaks on both sides make this match a whole line, so neither a longer key nor a
    // longer value can pass for it.
    EXPECT_NE(text.find("\nBarDiameter = 25.4\n"), std::string::npos) << text;
    EXPECT_TRUE(text.starts_with("[Job]\nVersion = 1\n")) << text;
    // Read where the separator is the point, the same number.
    EXPECT_EQ(InputsIn(ReadJobText(text).Inputs, '.').Text("BarDiameter"), "25.4");
}

std::string Repeated(std::string_view text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(JobFile, aValueAsLongAsTheWindowsField_isRead) {
    // Two characters and 32765 more make exactly 32767, the longest value accepted; the malformed
    // cases below hold the same text with one digit more.
    const std::string value = "0." + std::string(32765, '5');
    EXPECT_EQ(ReadJobText("[Job]\nVersion = 1\nBallDiameter = " + value + "\n")
                  .Inputs.Text("BallDiameter"),
              value);
}

// A typo is passed over or read as the window reads it, but the user hears of it, line by line.
TEST(JobFile, notes_nameTheKeysPassedOver_andTheValuesThatGiveNoNumber) {
    const JobContents read = ReadJobText("[Job]\nVersion = 1\nbardiameter = 25\n"
                                         "PlannerCutPlan = cuts\nPlannerCuts = 1e9\n"
                                         "LongDistPerDiv = abc\nBallDiameter = 18\nFuture = 1\n"
                                         "CrossDistPerDiv =\n[Notes]\nmine = 1\n");
    std::vector<std::string> texts;
    for (const JobNote& note : JobNotes(read)) {
        texts.push_back(note.Text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "line 3: no input or column is named bardiameter (BarDiameter is); it is "
                         "passed over",
                         "line 5: PlannerCuts = 1e9 reads as 0: no table",
                         "line 6: LongDistPerDiv = abc reads as 0",
                         "line 8: no input or column is named Future; it is passed over"}));
    // A job written from the start texts must raise no note, or every untouched job would open
    // with complaints.
    EXPECT_TRUE(JobNotes(ReadJobText(WriteJobText(CutInputs(), ShownColumns(), '.'))).empty());
}

TEST(JobFile, missingKeys_takeTheirStartTexts_andUnknownOnesArePassedOver) {
    // Everything a hand-edited file may bring at once: a UTF-8 byte order mark, a comment line,
    // Windows line ends, another section ahead of [Job], a key without blanks around its equals
    // sign, and an unknown key.
    const JobContents read = ReadJobText("\xEF\xBB\xBF; my inch job\r\n[Notes]\r\nwho = me\r\n"
                                         "[Job]\r\nVersion=1\r\nBallDiameter = 0.75\r\n"
                                         "FutureInput = 3\r\nYT = 0\r\n");
    const CutInputs start('.');
    for (const InputField& field : InputFields()) {
        EXPECT_EQ(read.Inputs.Text(field.Name),
                  field.Name == "BallDiameter" ? "0.75" : start.Text(field.Name))
            << field.Name;
    }
    EXPECT_FALSE(read.Columns.IsShown("YT"));
    // XF has no key in this text, so it keeps its default and is shown; only the column given as 0
    // is hidden.
    EXPECT_TRUE(read.Columns.IsShown("XF"));
}

struct Malformed {
    // A string and not a plain pointer, because the cases with overlong values are put together
    // when the program starts.
    std::string text;
    const char* why;
};

class MalformedJob : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedJob, saysWhy) {
    try {
        ReadJobText(GetParam().text);
        // Reached only when nothing was thrown. FAIL records the failure and returns, so the
        // handler below doesn't see it.
        FAIL() << "read as a job";
    } catch (const JobFileError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().why);
    }
}

// Each message is compared whole, line number included. In the last case each four-byte character
// counts as two, so 16384 of them make 32768, one over the limit, though a count of characters
// would let them pass. Its text is no valid unit either, so the case also fixes that the length is
// checked before the choice.
const Malformed MalformedCases[] = {
    {"", "it is not a Globturn job: it has no [Job] section"},
    {"BarDiameter = 25\n", "it is not a Globturn job: it has no [Job] section"},
    {"[Settings]\nVersion = 1\n", "it is not a Globturn job: it has no [Job] section"},
    {"[Job]\nBarDiameter = 25\n", "its [Job] section has no Version"},
    {"[Job]\nVersion = 2\n",
     "it is of version 2, written by a newer Globturn; this one reads version 1"},
    {"[Job]\nVersion = one\n", "line 2: the version is not a whole number from 1 on"},
    {"[Job]\nVersion = 0\n", "line 2: the version is not a whole number from 1 on"},
    {"[Job]\nVersion = 1\nBarDiameter 25\n", "line 3 is not of the form key = value"},
    {"[Job\nVersion = 1\n", "line 1 opens a section without closing it"},
    {"[Job]\nVersion = 1\nBarDiameter = 25\nBarDiameter = 30\n",
     "line 4 gives BarDiameter a second time"},
    {"[Job]\nVersion = 1\n[Job]\n", "line 3 opens [Job] a second time"},
    {"[Job]\nVersion = 1\nUnits = cm\n", "line 3: Units is none, mm or inch, not 'cm'"},
    {"[Job]\nVersion = 1\nPlannerCutPlan = fast\n",
     "line 3: PlannerCutPlan is increment, leftover or cuts, not 'fast'"},
    {"[Job]\nVersion = 1\nXF = yes\n", "line 3: the column XF is 1 (shown) or 0, not 'yes'"},
    {"[Job]\nVersion = 1\nBarDiameter = 25\xB0\n", "it is not UTF-8 text"},
    {"\x89PNG\r\n\x1A\n", "it is not UTF-8 text"},
    // Longer than the window's field holds, which would cut it short: counted as the field
    // counts, a character beyond the first plane as two.
    {"[Job]\nVersion = 1\nBallDiameter = 0." + std::string(32766, '5') + "\n",
     "line 3: the value of BallDiameter is longer than 32767 characters"},
    {"[Job]\nVersion = 1\nUnits = \"" + Repeated("\xF0\x9D\x9F\x93", 16384) + "\"\n",
     "line 3: the value of Units is longer than 32767 characters"},
};

// The cases carry no name of their own, and their texts hold brackets and line breaks that a
// test's name can't, so CaseName makes one from the index and the text.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedJob, testing::ValuesIn(MalformedCases),
                         [](const auto& info) { return CaseName(info.index, info.param.text); });

TEST(JobFile, aValueWithALineBreak_isNotWritten) {
    CutInputs inputs;
    // Written as it stands, the value would spill onto a second line, "30", which is not of the
    // form key = value and couldn't be read back. The writer must therefore refuse it.
    inputs.Set("BarDiameter", "25\n30");
    EXPECT_THROW(WriteJobText(inputs, ShownColumns(), '.'), JobFileError);
}

// The header's last line before the blank that ends it.
std::vector<std::string> HeaderLines(const CutInputs& inputs) {
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, '.'));
    const std::string text = CutReportText(schedule, ShownColumns(), '.');
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        // The first blank line closes the title and parameters, ahead of the legend. The loop has
        // no other way out, so it may be used only for jobs whose report has that header.
        if (line.empty()) {
            return lines;
        }
        lines.push_back(line);
        at = end + 1;
    }
}

TEST(Units, theHeaderSaysTheUnit_onlyWhenOneIsChosen) {
    CutInputs inputs;
    const std::vector<std::string> unsaid = HeaderLines(inputs);
    for (const auto& [unit, line] : {std::pair{"mm", "Units = mm"}, {"inch", "Units = inch"}}) {
        inputs.Set("Units", unit);
        std::vector<std::string> expected = unsaid;
        // The unit's line comes last among the parameters, and every line before it must stay as
        // it was without a unit.
        expected.push_back(line);
        EXPECT_EQ(HeaderLines(inputs), expected);
    }
    // With no unit chosen the header must not mention one at all, not even as none.
    EXPECT_EQ(std::count_if(unsaid.begin(), unsaid.end(),
                            [](const std::string& l) { return l.starts_with("Units"); }),
              0);
}

} // namespace
} // namespace globturn
