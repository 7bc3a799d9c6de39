// The settings file (Data.ini) held in memory: "[Section]" headers and "key=value" lines, read
// and rewritten the way Windows reads and writes a private profile, keeping the user's comments,
// blank lines and layout.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {

class ProfileFile {
public:
    // A value read back is cut to this many characters, as Windows does with its 2048-byte
    // buffer.
    static constexpr std::size_t MaxValueLength = 2047;

    // The file as read from disk, with LF or CR LF line ends; a missing file is the empty text.
    static ProfileFile Parse(std::string_view text);

    // The value of the first matching key in the first matching section, both names compared
    // without regard to ASCII case; nothing when either is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // The value, or the default when the section or key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Sets the key, in place when it exists, otherwise at the end of its section, or in a new
    // section at the end of the file. Throws std::invalid_argument for a name or value that
    // could not be read back.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The whole file, each line ended by CR LF.
    std::string Text() const;

private:
    // Lines [header + 1, end) belong to the section opened on line header.
    struct SectionLines {
        std::size_t header;
        std::size_t end;
    };

    std::optional<SectionLines> FindSection(std::string_view name) const;
    std::optional<std::size_t> FindKey(const SectionLines& section, std::string_view name) const;

    std::vector<std::string> lines_;
    bool byteOrderMark_ = false;
};

} // namespace globturn
