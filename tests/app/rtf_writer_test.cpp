// The Rich Text writer: its control words and escapes checked on the written text, and whole
// documents read back by unrtf, a reader that shares no code with the writer.
#include "rtf_writer.h"

#include "test_names.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {
namespace {

constexpr std::string_view FontName = "DejaVu Sans Mono";
constexpr int FontPixelHeight = 13;

// The report's first rows as the window shows them, with the blank line after the header.
const std::vector<std::string> ReportLines = {
    "  N       XF       DX       YF       DY", "",
    "  0    0.000    0.000   10.000    0.000", "  1    0.050    0.050    9.950    0.050",
    " 12    1.234    0.103    8.766   12.345",
};

// The lines of the document's body: the header takes the first two lines of the file, then
// each report line has a file line of its own, ending in "\par ".
std::vector<std::string> BodyLines(const std::string& document) {
    std::vector<std::string> fileLines;
    std::istringstream in(document);
    for (std::string fileLine; std::getline(in, fileLine);) {
        fileLines.push_back(fileLine);
    }
    if (fileLines.size() < 3) {
        return {};
    }
    return {fileLines.begin() + 2, fileLines.end() - 1};
}

// How one line is written, without its "\par ".
std::string Written(const std::string& line) {
    const std::vector<std::string> body = BodyLines(RtfDocument({line}, FontName, FontPixelHeight));
    if (body.size() != 1 || !body[0].ends_with("\\par ")) {
        ADD_FAILURE() << "not one paragraph on one file line for '" << line << "'";
        return {};
    }
    return body[0].substr(0, body[0].size() - 5);
}

TEST(RtfDocument, isTheExactDocumentForASmallReport) {
    EXPECT_EQ(RtfDocument({"  X  1", "", "\t{a}"}, "Courier New", 16),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 "
              "Courier New;}}\n"
              "\\f0\\fs24\\uc1 \n"
              "  X  1\\par \n"
              "\\par \n"
              "\\tab \\{a\\}\\par \n"
              "}\n");
}

TEST(RtfDocument, namesTheFixedPitchFontAndItsSize) {
    const std::string document = RtfDocument(ReportLines, FontName, 13);
    EXPECT_TRUE(document.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"
                                     "{\\f0\\fmodern\\fprq1\\fcharset0 DejaVu Sans Mono;}}\n"))
        << document;
    EXPECT_NE(document.find("\n\\f0\\fs20\\uc1 \n"), std::string::npos) << document;
    EXPECT_TRUE(document.ends_with("\\par \n}\n")) << document;
}

TEST(RtfDocument, isPlainAsciiWithoutControlCharactersButLineEnds) {
    const std::string document = RtfDocument(
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x8A", "\x01\x7F\xFF", "\ta"}, "Mon\xC3\xB6", 13);
    for (const char c : document) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte <= 0x7E)) << "byte " << int{byte};
    }
}

TEST(RtfDocument, escapesTheFontName) {
    const std::string document = RtfDocument({}, "Odd;{Name}\\ \xC3\xA9", 13);
    EXPECT_TRUE(document.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"
                                     "{\\f0\\fmodern\\fprq1\\fcharset0 "
                                     "Odd\\'3b\\{Name\\}\\\\ \\u233?;}}\n"))
        << document;
}

TEST(RtfDocument, withoutLinesIsStillAWholeDocument) {
    EXPECT_EQ(BodyLines(RtfDocument({}, FontName, 13)), std::vector<std::string>{});
    EXPECT_TRUE(RtfDocument({}, FontName, 13).ends_with("\\uc1 \n}\n"));
}

struct SizeCase {
    int pixelHeight;
    const char* sizeWord;
};

class FontSize : public testing::TestWithParam<SizeCase> {};

TEST_P(FontSize, isThePixelHeightAt96DotsPerInchInHalfPoints) {
    const SizeCase& c = GetParam();
    const std::string document = RtfDocument({"x"}, FontName, c.pixelHeight);
    EXPECT_NE(document.find(std::string("\n\\f0") + c.sizeWord + "\\uc1 \n"), std::string::npos)
        << "pixel height " << c.pixelHeight << ":\n"
        << document;
}

// 13 px are 9.75 pt, nearest half point 10 pt; 1 px is 0.75 pt, halfway, so 1 pt. Unknown
// sizes (Qt gives -1 for a font sized in points) take 12 pt; huge ones stop at 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontSize,
    testing::Values(SizeCase{13, "\\fs20"}, SizeCase{12, "\\fs18"}, SizeCase{16, "\\fs24"},
                    SizeCase{11, "\\fs17"}, SizeCase{1, "\\fs2"}, SizeCase{3, "\\fs5"},
                    SizeCase{64, "\\fs96"}, SizeCase{0, "\\fs24"}, SizeCase{-1, "\\fs24"},
                    SizeCase{21845, "\\fs32767"}, SizeCase{21844, "\\fs32766"},
                    SizeCase{INT_MAX, "\\fs32767"}),
    [](const auto& info) {
        return CaseName(info.index, std::to_string(info.param.pixelHeight) + "px");
    });

TEST(RtfEscapes, keepLeadingBlanksAndRunsOfBlanksExactly) {
    for (const std::string& line : ReportLines) {
        EXPECT_EQ(Written(line), line);
    }
    EXPECT_EQ(Written(" "), " ");
    EXPECT_EQ(Written("   a   "), "   a   ");
}

TEST(RtfEscapes, quoteBackslashAndBraces) {
    EXPECT_EQ(Written("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(Written("\\par"), "\\\\par");
    EXPECT_EQ(Written("}{"), "\\}\\{");
}

TEST(RtfEscapes, giveATabItsOwnDelimiterBlank) {
    EXPECT_EQ(Written("a\tb"), "a\\tab b");
    EXPECT_EQ(Written("a\t b"), "a\\tab  b");
    EXPECT_EQ(Written("\t\t"), "\\tab \\tab ");
}

TEST(RtfEscapes, writeOtherCharactersAsSignedUtf16Units) {
    EXPECT_EQ(Written("caf\xC3\xA9"), "caf\\u233?");
    EXPECT_EQ(Written("\xE2\x82\xAC"), "\\u8364?");
    EXPECT_EQ(Written("\xC2\xA0"), "\\u160?");
    EXPECT_EQ(Written("\xE7\xBF\xBF"), "\\u32767?");  // U+7FFF, the largest positive unit
    EXPECT_EQ(Written("\xE8\x80\x80"), "\\u-32768?"); // U+8000
    EXPECT_EQ(Written("\xEF\xBF\xBF"), "\\u-1?");     // U+FFFF
    EXPECT_EQ(Written("\xF0\x9F\x98\x8A"), "\\u-10179?\\u-8694?"); // U+1F60A, D83D DE0A
    EXPECT_EQ(Written("\xF0\x90\x80\x80"), "\\u-10240?\\u-9216?"); // U+10000, D800 DC00
    EXPECT_EQ(Written("\xF4\x8F\xBF\xBF"), "\\u-9217?\\u-8193?");  // U+10FFFF, DBFF DFFF
}

TEST(RtfEscapes, letTextFollowAUnitDirectly) {
    // The '?' ends the number, so what follows is text again, digits and letters alike.
    EXPECT_EQ(Written("\xC3\xA9"
                      "1"),
              "\\u233?1");
    EXPECT_EQ(Written("\xE2\x82\xAC"
                      "5 \xCE\x94x"),
              "\\u8364?5 \\u916?x");
    EXPECT_EQ(Written("\xC3\xA9?"), "\\u233??");
}

TEST(RtfEscapes, writeControlCharactersAsUnits) {
    EXPECT_EQ(Written(std::string("a\0b", 3)), "a\\u0?b");
    EXPECT_EQ(Written("\x01\x1F\x7F"), "\\u1?\\u31?\\u127?");
}

TEST(RtfEscapes, writeEachInvalidByteAsTheReplacementCharacter) {
    const std::string replacement = "\\u-3?";
    EXPECT_EQ(Written("a\xFF"
                      "b"),
              "a" + replacement + "b");
    EXPECT_EQ(Written("\x80"), replacement);                   // a continuation byte without a lead
    EXPECT_EQ(Written("\xC0\xAF"), replacement + replacement); // overlong '/'
    EXPECT_EQ(Written("\xE0\x80\xAF"), replacement + replacement + replacement);
    EXPECT_EQ(Written("\xED\xA0\x80"), replacement + replacement + replacement); // a surrogate
    EXPECT_EQ(Written("\xF4\x90\x80\x80"), replacement + replacement + replacement + replacement);
    EXPECT_EQ(Written("\xE2\x82"), replacement + replacement); // cut off at the line's end
    EXPECT_EQ(Written("\xE2\x82x"), replacement + replacement + "x");
    EXPECT_EQ(Written("\xC3\xC3\xA9"), replacement + "\\u233?");
    EXPECT_EQ(Written("\xEF\xBF\xBD"), replacement); // U+FFFD itself
}

// Reading back with unrtf.

// unrtf's own "text" output, except that a character written as \uN comes out as "[U+N]" with N
// the UTF-16 unit it read, instead of the "?" its stock text output prints for every one.
constexpr std::string_view CodeUnitPersonality = "comment_begin\n"
                                                 "\t### \n"
                                                 "comment_end\n"
                                                 "\t\n"
                                                 "\t\n"
                                                 "body_begin\n"
                                                 "\t\n"
                                                 "\t-----------------\n"
                                                 "\t\n"
                                                 "forced_space\n"
                                                 "\t \n"
                                                 "line_break\n"
                                                 "\t\n"
                                                 "\t\n"
                                                 "page_break\n"
                                                 "\t\n"
                                                 "\t\n"
                                                 "fontsize_begin\n"
                                                 "\t\n"
                                                 "fontsize_end\n"
                                                 "\t\n"
                                                 "unisymbol_print\n"
                                                 "\t[U+%]\n";

enum class Personality { StockText, CodeUnits };

std::optional<std::filesystem::path> FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string_view folders = path;
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        folders.remove_prefix(colon + 1);
    }
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of the test's own for the document, the personality and unrtf's messages.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = testing::TempDir() + "rtf_writer_test.XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// unrtf starts its text with comment lines ("### Translation from RTF performed by UnRTF,
// version 0.21.10", "### font table contains 1 fonts total"), an empty line and a line of 17
// dashes; the document's text follows, one line per paragraph.
testing::AssertionResult StripUnrtfHeader(const std::string& output, std::string& body) {
    constexpr std::string_view Dashes = "-----------------\n";
    std::size_t at = 0;
    while (output.compare(at, 4, "### ") == 0) {
        const std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    if (at == 0 || output.compare(at, 1, "\n") != 0 ||
        output.compare(at + 1, Dashes.size(), Dashes) != 0) {
        return testing::AssertionFailure()
               << "unrtf's output does not start with its usual header:\n"
               << output;
    }
    body = output.substr(at + 1 + Dashes.size());
    return testing::AssertionSuccess();
}

// Writes the document to a file, has unrtf turn it into text and returns that text without
// unrtf's header.
testing::AssertionResult ReadWithUnrtf(const std::string& document, Personality personality,
                                       std::string& body) {
    const std::optional<std::filesystem::path> unrtf = FindOnPath("unrtf");
    if (!unrtf) {
        return testing::AssertionFailure() << "unrtf is not on PATH";
    }
    const ScratchFolder scratch;
    if (scratch.Path().empty()) {
        return testing::AssertionFailure() << "cannot make a folder in " << testing::TempDir();
    }
    const std::filesystem::path documentFile = scratch.Path() / "report.rtf";
    const std::filesystem::path messagesFile = scratch.Path() / "unrtf-messages.txt";
    std::ofstream(documentFile, std::ios::binary) << document;
    std::string command = ShellQuoted(unrtf->string());
    if (personality == Personality::CodeUnits) {
        std::ofstream(scratch.Path() / "text.conf", std::ios::binary) << CodeUnitPersonality;
        command += " -P " + ShellQuoted(scratch.Path().string());
    }
    command += " --text " + ShellQuoted(documentFile.string()) + " 2>" +
               ShellQuoted(messagesFile.string());

    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return testing::AssertionFailure() << "cannot run: " << command;
    }
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return testing::AssertionFailure() << command << " failed (status " << status << "):\n"
                                           << FileText(messagesFile) << output;
    }
    return StripUnrtfHeader(output, body);
}

// The text a faithful reader gives back: each line followed by a line end.
std::string AsText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// unrtf's reader squeezes each run of blanks to one blank, in every output it makes, though in
// Rich Text every blank counts. The exact blanks are checked on the written text instead
// (RtfEscapes.keepLeadingBlanksAndRunsOfBlanksExactly).
std::string WithBlankRunsSqueezed(const std::string& text) {
    std::string squeezed;
    for (const char c : text) {
        if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') {
            squeezed += c;
        }
    }
    return squeezed;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Turns the "[U+N]" marks of CodeUnitPersonality back into UTF-8, joining surrogate pairs.
std::string WithCodeUnitsDecoded(const std::string& text) {
    std::string decoded;
    char32_t highSurrogate = 0; // 0: none pending
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find(']', at);
        if (text.compare(at, 3, "[U+") != 0 || end == std::string::npos) {
            decoded += text[at++];
            continue;
        }
        const auto unit = static_cast<char32_t>(std::stoul(text.substr(at + 3, end - at - 3)));
        at = end + 1;
        if (highSurrogate != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(decoded, 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate = 0;
            continue;
        }
        if (highSurrogate != 0) {
            AppendUtf8(decoded, highSurrogate); // unpaired: kept, so the comparison fails
            highSurrogate = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate = unit;
        } else {
            AppendUtf8(decoded, unit);
        }
    }
    if (highSurrogate != 0) {
        AppendUtf8(decoded, highSurrogate);
    }
    return decoded;
}

// These read the documents back with unrtf; without it they are skipped, with the reason.
class UnrtfReadsBack : public testing::Test {
protected:
    void SetUp() override {
        if (!FindOnPath("unrtf")) {
            GTEST_SKIP() << "unrtf is not installed (scripts/install-deps.sh installs it)";
        }
    }
};

TEST_F(UnrtfReadsBack, theReportTableWithItsBlankLine) {
    std::string body;
    ASSERT_TRUE(ReadWithUnrtf(RtfDocument(ReportLines, FontName, FontPixelHeight),
                              Personality::StockText, body));
    EXPECT_EQ(body, WithBlankRunsSqueezed(AsText(ReportLines)));
}

TEST_F(UnrtfReadsBack, singleBlanksExactlyEvenNextToControlWords) {
    // One blank is never squeezed, so here unrtf shows that no delimiter blank became text and
    // no text blank was taken as a delimiter, at the start of a paragraph or after \u.
    const std::vector<std::string> lines = {" N XF DX", " 0 0.000", "a b", " ", "x \xC3\xA9 y"};
    std::string body;
    ASSERT_TRUE(
        ReadWithUnrtf(RtfDocument(lines, FontName, FontPixelHeight), Personality::CodeUnits, body));
    EXPECT_EQ(WithCodeUnitsDecoded(body), AsText(lines));
}

TEST_F(UnrtfReadsBack, backslashAndBraces) {
    const std::vector<std::string> lines = {"a\\b{c}d", "\\par {\\b x} }{ \\", "{", "}", "\\"};
    std::string body;
    ASSERT_TRUE(
        ReadWithUnrtf(RtfDocument(lines, FontName, FontPixelHeight), Personality::StockText, body));
    EXPECT_EQ(body, AsText(lines));
}

TEST_F(UnrtfReadsBack, anEmptyLineInTheMiddle) {
    const std::vector<std::string> lines = {"first", "", "third", "", "", "sixth"};
    std::string body;
    ASSERT_TRUE(
        ReadWithUnrtf(RtfDocument(lines, FontName, FontPixelHeight), Personality::StockText, body));
    EXPECT_EQ(body, AsText(lines));
}

TEST_F(UnrtfReadsBack, nonAsciiCharactersAsTheirUtf16Units) {
    // unrtf's stock text output cannot show a \u character, so the characters are read with the
    // personality that prints each unit unrtf parsed. Once it has printed one, unrtf skips the
    // whole next word instead of the one '?' that \uc1 stands for, so here each of these
    // characters is followed by a blank, another of them or the line end; text right after one
    // is checked on the written text (RtfEscapes.letTextFollowAUnitDirectly).
    const std::vector<std::string> lines = {
        "caf\xC3\xA9 \xE2\x82\xAC 5 \xF0\x9F\x98\x8A",
        "\xC3\x98 20 \xC2\xB1 0,01 \xCE\x94 x = \xE2\x88\x9A 2 \xC3\xA9\xC3\xA8",
        "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBF",
    };
    std::string body;
    ASSERT_TRUE(
        ReadWithUnrtf(RtfDocument(lines, FontName, FontPixelHeight), Personality::CodeUnits, body));
    EXPECT_EQ(WithCodeUnitsDecoded(body), AsText(lines));
}

TEST_F(UnrtfReadsBack, readersWithoutUnicodeSeeOneQuestionMarkPerUtf16Unit) {
    // unrtf's stock text output is such a reader: it shows the '?' written after each \u.
    std::string body;
    ASSERT_TRUE(ReadWithUnrtf(
        RtfDocument({"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x8A."}, FontName, FontPixelHeight),
        Personality::StockText, body));
    EXPECT_EQ(body, "caf? ? ??.\n");
}

TEST_F(UnrtfReadsBack, anInvalidByteAsTheReplacementCharacter) {
    std::string body;
    ASSERT_TRUE(ReadWithUnrtf(RtfDocument({"a\xFF b\xE2\x82"}, FontName, FontPixelHeight),
                              Personality::CodeUnits, body));
    EXPECT_EQ(WithCodeUnitsDecoded(body), "a\xEF\xBF\xBD b\xEF\xBF\xBD\xEF\xBF\xBD\n");
}

TEST_F(UnrtfReadsBack, aTabAsATab) {
    // unrtf shows a tab as blanks up to the next multiple of 8 columns followed by a line end;
    // a blank after the tab is the text's own, since the writer gives \tab its delimiter.
    std::string body;
    ASSERT_TRUE(ReadWithUnrtf(RtfDocument({"ab\tc", "d\t e"}, FontName, FontPixelHeight),
                              Personality::StockText, body));
    EXPECT_EQ(body, "ab      \nc\nd       \n e\n");
}

} // namespace
} // namespace globturn
