// Readable, stable names for the cases of parameterised tests: the case's number and a word made
// of its text ("10_1e_plus_"), so ctest -N lists what each case is about.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace globturn {

// Letters and digits as they are; a few signs by name; any other character as "_".
inline std::string CaseName(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index) + "_";
    for (const char c : text.substr(0, 40)) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += c;
            continue;
        }
        switch (c) {
        case '.':
            name += "_dot_";
            break;
        case '-':
            name += "_minus_";
            break;
        case '+':
            name += "_plus_";
            break;
        case ' ':
            name += "_blank_";
            break;
        default:
            name += '_';
        }
    }
    return name;
}

} // namespace globturn
