// The settings file: reading values as Windows would, and rewriting one key without disturbing
// the rest of the user's file.
#include "profile_file.h"

#include "test_names.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

namespace globturn {
namespace {

// A file as a user might have edited it: comments, blank lines, odd spacing, a stray line, a key
// before any section, and a repeated section.
constexpr std::string_view SampleFile = "; Globturn settings\n"
                                        "orphan=outside any section\n"
                                        "\n"
                                        "[Settings]\n"
                                        "Units=mm\n"
                                        "  Feed   =   0.05  \n"
                                        "Title=Ball  of  20 = 0.787 in\n"
                                        "Empty=\n"
                                        "Blank=   \n"
                                        "Padded=\"  20  \"\n"
                                        "HalfQuoted=\"20\n"
                                        "Units=inch\n"
                                        "# Hidden=commented out\n"
                                        "stray line without equals\n"
                                        "\n"
                                        "[Window]\n"
                                        "Left=10\n"
                                        "\n"
                                        "[settings]\n"
                                        "Extra=second section\n";

// One lookup in SampleFile and the text it should give. The test passes "<default>" as the
// fallback, so that text in `expected` means the key was not found, while "" means it was found
// with an empty value.
struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    const char* expected;
};

// GoogleTest finds this overload through the namespace of ReadCase, so it must stay beside the
// struct. Without it a failing case would be printed as the raw bytes of its pointers.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadSampleFile : public testing::TestWithParam<ReadCase> {};

// The fallback "<default>" occurs nowhere in SampleFile, so a key stored empty can be told from a
// missing one: "Empty" gives "", "Speed" gives "<default>".
TEST_P(ReadSampleFile, givesStoredValueOrDefault) {
    const ReadCase& c = GetParam();
    const ProfileFile file = ProfileFile::Parse(SampleFile);
    EXPECT_EQ(file.ReadString(c.section, c.key, "<default>"), c.expected);
}

// Several cases lean on the layout of SampleFile: "Units" stands twice in [Settings], and the
// first, mm, must win over inch; "Extra" stands only under the later [settings], which counts as
// the same name without regard to case, so the search must end at the first section. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSampleFile,
    testing::Values(
        ReadCase{"missingSection_givesDefault", "Printer", "Units", "<default>"},
        ReadCase{"missingKey_givesDefault", "Settings", "Speed", "<default>"},
        ReadCase{"keyInOtherSection_givesDefault", "Window", "Units", "<default>"},
        ReadCase{"keyBeforeAnySection_isUnreachable", "", "orphan", "<default>"},
        ReadCase{"commentedKey_givesDefault", "Settings", "# Hidden", "<default>"},
        ReadCase{"lineWithoutEquals_isNoKey", "Settings", "stray line without equals", "<default>"},
        ReadCase{"sectionAndKey_ignoreCase", "SETTINGS", "uNITS", "mm"},
        ReadCase{"firstKey_wins", "Settings", "Units", "mm"},
        ReadCase{"firstSection_wins", "Settings", "Extra", "<default>"},
        ReadCase{"blanksAroundKeyAndValue_areTrimmed", "Settings", "Feed", "0.05"},
        ReadCase{"blanksAroundRequestedNames_areTrimmed", " Settings ", " Feed ", "0.05"},
        ReadCase{"innerSpacesAndEquals_areKept", "Settings", "Title", "Ball  of  20 = 0.787 in"},
        ReadCase{"emptyValue_givesEmptyText", "Settings", "Empty", ""},
        ReadCase{"blankValue_givesEmptyText", "Settings", "Blank", ""},
        ReadCase{"quotedValue_losesItsQuotes", "Settings", "Padded", "  20  "},
        ReadCase{"loneQuote_isKept", "Settings", "HalfQuoted", "\"20"},
        ReadCase{"keyOfOtherSection_isRead", "Window", "Left", "10"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Empty text stands in for a file that does not exist. Reading from it adds nothing, so the text
// stays empty too, without even a line end.
TEST(ProfileFile, missingFile_givesDefaultAndEmptyText) {
    const ProfileFile file = ProfileFile::Parse("");
    EXPECT_EQ(file.ReadString("Settings", "Units", "mm"), "mm");
    EXPECT_EQ(file.Text(), "");
}

// The marks on both sides of the limit catch a cut that is one off: a character too many would end
// the text in 'C', one too few would lose the 'L'.
TEST(ProfileFile, longValue_isCutTo2047Characters) {
    std::string value(3000, 'x');
    value[2046] = 'L'; // the last character kept
    value[2047] = 'C'; // the first character cut
    const ProfileFile file = ProfileFile::Parse("[S]\nK=" + value + "\n");
    const std::string read = file.ReadString("S", "K", "");
    ASSERT_EQ(read.size(), 2047u);
    EXPECT_EQ(read, value.substr(0, 2047));
    // A value of exactly 2047 characters comes back whole, so the limit itself is still allowed.
    // This line also ends without a line feed, and its value must be read all the same.
    EXPECT_EQ(ProfileFile::Parse("[S]\nK=" + value.substr(0, 2047)).ReadString("S", "K", ""),
              value.substr(0, 2047));
}

// The same content with each line-end convention, including a last line without any.
class LineEnds : public testing::TestWithParam<const char*> {};

// The parameter is the line end itself. The text leaves it off after "Left=10", and Text() must
// supply it; the doubled one in the middle is a blank line that has to survive. A carriage return
// left on the line would show up as part of "mm".
TEST_P(LineEnds, areAllRead_andWrittenAsCrLf) {
    const std::string text = std::string("[Settings]") + GetParam() + "Units=mm" + GetParam() +
                             GetParam() + "[Window]" + GetParam() + "Left=10";
    const ProfileFile file = ProfileFile::Parse(text);
    EXPECT_EQ(file.ReadString("Settings", "Units", ""), "mm");
    EXPECT_EQ(file.ReadString("Window", "Left", ""), "10");
    EXPECT_EQ(file.Text(), "[Settings]\r\nUnits=mm\r\n\r\n[Window]\r\nLeft=10\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds, testing::Values("\n", "\r\n"), [](const auto& info) {
    // The parameter is a plain character pointer, so it is made a string first: == on the pointers
    // would compare addresses, not characters. The line ends cannot name the tests themselves, as
    // test names take no control characters.
    return std::string(info.param) == "\n" ? "LF" : "CRLF";
});

// Each line end is judged by itself, not by the first one in the file: the lone line feed after
// x=1 still ends its line, and is written out as CR LF like the others.
TEST(ProfileFile, mixedLineEnds_areRead) {
    const ProfileFile file = ProfileFile::Parse("[A]\r\nx=1\ny=2\r\n");
    EXPECT_EQ(file.ReadString("A", "x", ""), "1");
    EXPECT_EQ(file.ReadString("A", "y", ""), "2");
    EXPECT_EQ(file.Text(), "[A]\r\nx=1\r\ny=2\r\n");
}

// Only the line of the first matching key is rewritten, and that one whole: "  units =  inch "
// becomes "Units=mm", with the caller's spelling of the key and no spacing. The header keeps its
// own spelling although the call says "SETTINGS", and "Left = 10" keeps its blanks, as no other
// line is tidied. The only change elsewhere is the line ends.
TEST(ProfileFile, replaceInPlace_keepsEverythingElseExactly) {
    ProfileFile file = ProfileFile::Parse("; Globturn settings\n"
                                          "\n"
                                          "[Window]\n"
                                          "Left = 10\n"
                                          "\n"
                                          "[Settings]\n"
                                          "# units of the dials\n"
                                          "  units =  inch \n"
                                          "Feed=0.05\n"
                                          "Units=second, never read\n"
                                          "\n");
    file.WriteString("SETTINGS", "Units", "mm");
    EXPECT_EQ(file.Text(), "; Globturn settings\r\n"
                           "\r\n"
                           "[Window]\r\n"
                           "Left = 10\r\n"
                           "\r\n"
                           "[Settings]\r\n"
                           "# units of the dials\r\n"
                           "Units=mm\r\n"
                           "Feed=0.05\r\n"
                           "Units=second, never read\r\n"
                           "\r\n");
    // Had the write gone to the later duplicate, this would still read the old value from the
    // earlier line.
    EXPECT_EQ(file.ReadString("Settings", "units", ""), "mm");
}

// The new line follows the last line that holds a key, not the last line of the section. So Feed
// lands right after Divisions=100, ahead of the stray line, the blank line and the comment that
// introduces [Window].
TEST(ProfileFile, newKey_goesAfterLastKeyOfItsSection) {
    ProfileFile file = ProfileFile::Parse("[Settings]\n"
                                          "Units=mm\n"
                                          "; the dial\n"
                                          "Divisions=100\n"
                                          "stray line\n"
                                          "\n"
                                          "; the window\n"
                                          "[Window]\n"
                                          "Left=10\n"
                                          "\n"
                                          "[Empty]\n"
                                          "\n");
    file.WriteString("Settings", "Feed", "0.05");
    // The name differs from [Window] in case only; if the match minded that, a second section
    // would be added at the end of the file.
    file.WriteString("window", "Top", "20");
    // With no key to follow, the new line goes directly under the header, before the blank line.
    file.WriteString("Empty", "First", "1");
    EXPECT_EQ(file.Text(), "[Settings]\r\n"
                           "Units=mm\r\n"
                           "; the dial\r\n"
                           "Divisions=100\r\n"
                           "Feed=0.05\r\n"
                           "stray line\r\n"
                           "\r\n"
                           "; the window\r\n"
                           "[Window]\r\n"
                           "Left=10\r\n"
                           "Top=20\r\n"
                           "\r\n"
                           "[Empty]\r\n"
                           "First=1\r\n"
                           "\r\n");
}

// The second section already holds y=2, but reading stops at the first section of a name. Changing
// that line in place would leave the new value unreachable, so y=3 is added after x=1 in the first
// section and the second stays as it was.
TEST(ProfileFile, newKey_goesToFirstOfRepeatedSections) {
    ProfileFile file = ProfileFile::Parse("[A]\nx=1\n[B]\n[a]\ny=2\n");
    file.WriteString("A", "y", "3");
    EXPECT_EQ(file.Text(), "[A]\r\nx=1\r\ny=3\r\n[B]\r\n[a]\r\ny=2\r\n");
    EXPECT_EQ(file.ReadString("A", "y", ""), "3");
}

// `before` is parsed as it stands, `after` is the whole text expected once a single key has been
// written to a section that `before` lacks.
struct NewSectionCase {
    const char* name;
    const char* before;
    const char* after;
};

void PrintTo(const NewSectionCase& c, std::ostream* out) {
    *out << c.name;
}

class NewSection : public testing::TestWithParam<NewSectionCase> {};

// The blanks around both names must be trimmed before writing: the expected texts hold "[Window]"
// and "Left=10", not "[ Window ]".
TEST_P(NewSection, isAppendedAtEndAfterOneBlankLine) {
    ProfileFile file = ProfileFile::Parse(GetParam().before);
    file.WriteString(" Window ", " Left ", "10");
    EXPECT_EQ(file.Text(), GetParam().after);
}

// The separating blank line is added only where it is needed: "[A]\nx=1" gets one, "[A]\nx=1\n\n"
// already ends in one and gets no second, and an empty file starts with the header itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewSection,
    testing::Values(NewSectionCase{"emptyFile", "", "[Window]\r\nLeft=10\r\n"},
                    NewSectionCase{"afterSection", "[A]\nx=1",
                                   "[A]\r\nx=1\r\n\r\n[Window]\r\nLeft=10\r\n"},
                    NewSectionCase{"afterComment", "; only a comment\n",
                                   "; only a comment\r\n\r\n[Window]\r\nLeft=10\r\n"},
                    NewSectionCase{"afterTrailingBlankLine", "[A]\nx=1\n\n",
                                   "[A]\r\nx=1\r\n\r\n[Window]\r\nLeft=10\r\n"}),
    [](const testing::TestParamInfo<NewSectionCase>& info) {
        return std::string(info.param.name);
    });

// The three bytes are the UTF-8 byte order mark. Taken as part of the first line they would stand
// before the bracket and hide the [Settings] header, so they are set aside for reading and put
// back, once, by Text().
TEST(ProfileFile, byteOrderMark_isKeptAndNotPartOfTheFirstSection) {
    ProfileFile file = ProfileFile::Parse("\xEF\xBB\xBF[Settings]\nUnits=inch\n");
    EXPECT_EQ(file.ReadString("Settings", "Units", ""), "inch");
    file.WriteString("Settings", "Units", "mm");
    EXPECT_EQ(file.Text(), "\xEF\xBB\xBF[Settings]\r\nUnits=mm\r\n");
}

// The views refer to string literals, which last as long as the program. Each case spoils one of
// the three arguments and leaves the other two valid, so the exception can be put down to that
// one.
struct RejectedCase {
    const char* name;
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

void PrintTo(const RejectedCase& c, std::ostream* out) {
    *out << c.name;
}

class RejectedWrite : public testing::TestWithParam<RejectedCase> {};

// The text already uses CR LF and ends with a line end, because Text() would otherwise differ from
// it even with nothing written.
TEST_P(RejectedWrite, throwsAndLeavesFileUnchanged) {
    const RejectedCase& c = GetParam();
    const std::string text = "[Settings]\r\nUnits=mm\r\n";
    ProfileFile file = ProfileFile::Parse(text);
    EXPECT_THROW(file.WriteString(c.section, c.key, c.value), std::invalid_argument);
    EXPECT_EQ(file.Text(), text);
}

// Written as they are, these texts would be read back as something else: "Un=its" would become the
// key "Un" with the value "its=mm", ";Units" would be a comment, and a line feed would split the
// line in two. The key " [Units" shows that a leading blank does not hide the bracket from the
// check. A carriage return at the end is refused, not trimmed like a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedWrite,
    testing::Values(RejectedCase{"sectionWithClosingBracket", "Set]tings", "Units", "mm"},
                    RejectedCase{"sectionWithLineFeed", "Set\ntings", "Units", "mm"},
                    RejectedCase{"sectionWithCarriageReturn", "Settings\r", "Units", "mm"},
                    RejectedCase{"keyWithEquals", "Settings", "Un=its", "mm"},
                    RejectedCase{"keyStartingWithBracket", "Settings", " [Units", "mm"},
                    RejectedCase{"keyStartingWithSemicolon", "Settings", ";Units", "mm"},
                    RejectedCase{"keyStartingWithHash", "Settings", "#Units", "mm"},
                    RejectedCase{"keyWithLineFeed", "Settings", "Un\nits", "mm"},
                    RejectedCase{"valueWithLineFeed", "Settings", "Units", "m\nm"},
                    RejectedCase{"valueWithCarriageReturn", "Settings", "Units", "mm\r"}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

// The limits of the refusals above: a section may hold "[", just not "]", and a key may hold
// brackets and comment marks after its first character. It also shows that a default-constructed
// file takes writes.
TEST(ProfileFile, bracketsAndCommentMarksInsideNames_areAccepted) {
    ProfileFile file;
    file.WriteString("[Dial [X", "Dial[1];#", "ok");
    EXPECT_EQ(file.ReadString("[Dial [X", "Dial[1];#", ""), "ok");
}

// Writes the value into a new and an existing key of a file with other content, then checks it
// reads back, also from the file parsed again, and that parsing again changes nothing.
void ExpectRoundTrip(const std::string& value) {
    // substr leaves a shorter value whole and cuts a longer one, so the same check serves values
    // over the limit: they must come back cut, not refused.
    const std::string expected = value.substr(0, ProfileFile::MaxValueLength);
    ProfileFile file = ProfileFile::Parse("; settings\n[Other]\nK=other\n\n[S]\nK=old\n");
    // The three writes take the three ways a line can enter the file: K replaces the old value in
    // place, New is added to a section that exists, and Fresh needs a section of its own at the
    // end.
    file.WriteString("S", "K", value);
    file.WriteString("S", "New", value);
    file.WriteString("Fresh", "K", value);
    const ProfileFile again = ProfileFile::Parse(file.Text());
    // The cast gives both pointers one type; without it the list would mix a pointer to const with
    // one to non-const and its type could not be deduced.
    for (const ProfileFile* f : {static_cast<const ProfileFile*>(&file), &again}) {
        EXPECT_EQ(f->ReadString("S", "K", "<default>"), expected);
        EXPECT_EQ(f->ReadString("S", "New", "<default>"), expected);
        EXPECT_EQ(f->ReadString("Fresh", "K", "<default>"), expected);
        // The same key name in another section must not be touched by the writes to [S] or
        // [Fresh].
        EXPECT_EQ(f->ReadString("Other", "K", "<default>"), "other");
    }
    EXPECT_EQ(again.Text(), file.Text());
}

class RoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(RoundTrip, writeThenRead_givesSameValue) {
    ExpectRoundTrip(GetParam());
}

// Reading trims outer blanks and takes off a pair of quotes, so values such as " leading" or
// "\"quoted\"" come back only if writing guards them. The lengths 2047 and 2048 stand on both
// sides of the cut, and the last value is cut so that its leading blank stays while its trailing
// one goes.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip,
                         testing::Values("", "mm", "0.05", "Ball of 20", " leading", "trailing ",
                                         "  both  ", " ", "\t", "a=b", "=", "==x==", "\"", "\"\"",
                                         "\"quoted\"", "\"half", "half\"", "\" x \"",
                                         "; not a comment", "[not a section]", "x ; y", "#",
                                         std::string(2047, 'w'), std::string(2048, 'w'),
                                         " " + std::string(3000, 'w') + " "),
                         [](const auto& info) { return CaseName(info.index, info.param); });

// Values drawn from the characters that matter to the file's syntax, with a fixed seed so that
// a failure can be reproduced.
TEST(ProfileFile, saveThenLoad_roundTripForRandomValues) {
    // No line feed or carriage return here, as WriteString throws on those.
    constexpr std::string_view Alphabet = " \t\v\f=\"[];#aZ0";
    // The standard fixes the numbers of this generator but not how the distributions use them, so
    // another standard library may draw other values from the same seed.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    // Both bounds are included, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
    for (int i = 0; i < 2000; ++i) {
        std::string value(length(random), ' ');
        for (char& c : value) {
            c = Alphabet[pick(random)];
        }
        // The checks sit in a helper shared by all the values, so the trace is what tells which
        // value failed. The quotes make blanks at its ends visible.
        SCOPED_TRACE("value: '" + value + "'");
        ExpectRoundTrip(value);
        // EXPECT_EQ does not end the test, so without this stop one fault could be reported for up
        // to 2000 values.
        if (HasFailure()) {
            break;
        }
    }
}

} // namespace
} // namespace globturn
