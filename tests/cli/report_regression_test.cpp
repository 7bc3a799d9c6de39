// Every job of tests/data/reports gives exactly the report, error text and exit status kept
// there: the tables stay the same, to the character, whatever is built around them.
#include "table_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace globturn {
namespace {

// Holds jobs.txt and, for each job, the expected outcome in a file named after it.
const std::filesystem::path Folder = GLOBTURN_REPORTS_DIR;

struct Job {
    std::string name;
    std::vector<std::string> arguments;
};

// A line "small --bar 25" gives the name small and two arguments. Words split at whitespace with
// no quoting, so an argument cannot contain a space. An unreadable file gives no jobs, which
// holdEveryJob catches.
std::vector<Job> ReadJobs() {
    std::vector<Job> jobs;
    std::ifstream in(Folder / "jobs.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream words(line);
        Job job;
        words >> job.name;
        for (std::string word; words >> word;) {
            job.arguments.push_back(word);
        }
        jobs.push_back(job);
    }
    return jobs;
}

// Binary mode keeps line ends as stored. A missing file reads as empty, which the test below
// reports as missing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextSink : public CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view line) override {
        text.append(line);
        text += '\n';
    }
};

// What globturn-table prints for the job, in the layout of the kept files.
std::string Outcome(const Job& job) {
    // Runs in this process, not through RunTable. A job without an error gives "exit 0", then
    // "---", then the table; the stderr line appears just when there is a message.
    const TableOptions options = ParseTableOptions(job.arguments);
    TextSink out;
    const TableOutcome outcome = PrintTable(options, options.DecimalSeparator.value_or('.'), out);
    std::string result = "exit " + std::to_string(outcome.Status) + "\n";
    if (!outcome.Error.empty()) {
        result += "stderr: " + outcome.Error + "\n";
    }
    return result + "---\n" + out.text;
}

class KeptReports : public testing::TestWithParam<Job> {};

TEST_P(KeptReports, areWrittenAgainToTheCharacter) {
    const std::string expected = ReadFile(Folder / (GetParam().name + ".txt"));
    ASSERT_FALSE(expected.empty()) << "missing " << GetParam().name << ".txt";
    EXPECT_EQ(Outcome(GetParam()), expected);
}

INSTANTIATE_TEST_SUITE_P(Jobs, KeptReports, testing::ValuesIn(ReadJobs()),
                         [](const testing::TestParamInfo<Job>& info) {
                             // GoogleTest takes only letters, digits and underscores here, and
                             // names must be unique: jobs a-b and a_b would collide.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == '-') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// Without this, an unreadable or shortened jobs.txt would merely leave fewer reports to compare.
TEST(KeptReports, holdEveryJob) {
    EXPECT_GE(ReadJobs().size(), 20u);
}

} // namespace
} // namespace globturn
