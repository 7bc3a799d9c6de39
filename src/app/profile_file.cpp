// The settings file in memory. Lines are kept verbatim so that a rewrite changes only the one
// line it must; each lookup parses the lines afresh, which is cheap for a file of a few dozen.
#include "profile_file.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

namespace globturn {

namespace {

// Notepad may save the file as UTF-8 with this mark; it is kept so a rewrite leaves it in place.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

// The name between "[" and "]" (or the line end, when the user left out the "]").
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    return Trim(line.substr(0, line.find(']')));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && (line.front() == ';' || line.front() == '#');
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Only the first "=" separates, so a value may hold more of them. A line without one is not a
// key: Windows gives no value for it, so the caller's default stands.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    if (SectionName(line) || IsComment(line)) {
        return std::nullopt;
    }
    const std::size_t equals = line.find('=');
    if (equals == line.npos) {
        return std::nullopt;
    }
    return KeyLine{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

bool IsQuoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// Quotes are what let blanks at either end survive the trimming on reading.
bool NeedsQuotes(std::string_view value) {
    return !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
}

void CheckSection(std::string_view section) {
    if (section.find(']') != section.npos || HasLineBreak(section)) {
        throw std::invalid_argument(
            "A settings section name cannot hold \"]\" or a line break: \"" + std::string(section) +
            "\"");
    }
}

// A key starting with "[" would be read as a section, one starting with ";" or "#" as a comment.
void CheckKey(std::string_view key) {
    const std::string_view name = Trim(key);
    if (key.find('=') != key.npos || HasLineBreak(key) ||
        (!name.empty() && (name.front() == '[' || name.front() == ';' || name.front() == '#'))) {
        throw std::invalid_argument("A settings key cannot hold \"=\" or a line break, nor start "
                                    "with \"[\", \";\" or \"#\": \"" +
                                    std::string(key) + "\"");
    }
}

void CheckValue(std::string_view value) {
    if (HasLineBreak(value)) {
        throw std::invalid_argument("A settings value cannot hold a line break");
    }
}

} // namespace

ProfileFile ProfileFile::Parse(std::string_view text) {
    ProfileFile file;
    if (text.starts_with(ByteOrderMark)) {
        file.byteOrderMark_ = true;
        text.remove_prefix(ByteOrderMark.size());
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        file.lines_.emplace_back(line);
        if (end == text.npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return file;
}

std::optional<std::string> ProfileFile::Value(std::string_view section,
                                              std::string_view key) const {
    const std::optional<SectionLines> lines = FindSection(Trim(section));
    if (!lines) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = FindKey(*lines, Trim(key));
    if (!index) {
        return std::nullopt;
    }
    std::string_view value = ParseKeyLine(lines_[*index])->value;
    if (IsQuoted(value)) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, MaxValueLength));
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    return Value(section, key).value_or(std::string(defaultValue));
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    CheckSection(section);
    CheckKey(key);
    CheckValue(value);
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    std::string keyLine = std::string(keyName) + '=';
    if (NeedsQuotes(value)) {
        keyLine.append(1, '"').append(value).append(1, '"');
    } else {
        keyLine.append(value);
    }

    if (const std::optional<SectionLines> lines = FindSection(sectionName)) {
        if (const std::optional<std::size_t> index = FindKey(*lines, keyName)) {
            lines_[*index] = std::move(keyLine);
            return;
        }
        // After the last key rather than at the section's end, so that blank lines and a comment
        // introducing the next section stay with that section.
        std::size_t insertAt = lines->header + 1;
        for (std::size_t i = lines->header + 1; i < lines->end; ++i) {
            if (ParseKeyLine(lines_[i])) {
                insertAt = i + 1;
            }
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(keyLine));
        return;
    }

    if (!lines_.empty() && !Trim(lines_.back()).empty()) {
        lines_.emplace_back();
    }
    lines_.push_back("[" + std::string(sectionName) + "]");
    lines_.push_back(std::move(keyLine));
}

std::string ProfileFile::Text() const {
    std::string text = byteOrderMark_ ? std::string(ByteOrderMark) : std::string();
    for (const std::string& line : lines_) {
        text.append(line).append("\r\n");
    }
    return text;
}

std::optional<ProfileFile::SectionLines> ProfileFile::FindSection(std::string_view name) const {
    for (std::size_t header = 0; header < lines_.size(); ++header) {
        const std::optional<std::string_view> found = SectionName(lines_[header]);
        if (!found || !EqualIgnoringCase(*found, name)) {
            continue;
        }
        std::size_t end = header + 1;
        while (end < lines_.size() && !SectionName(lines_[end])) {
            ++end;
        }
        return SectionLines{header, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileFile::FindKey(const SectionLines& section,
                                                std::string_view name) const {
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        const std::optional<KeyLine> line = ParseKeyLine(lines_[i]);
        if (line && EqualIgnoringCase(line->key, name)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace globturn
