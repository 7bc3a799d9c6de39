/*
 * Converts between the typed outline and its points, both ways. Reading cuts the text at each ";",
 * then each part into words, and turns each word into a number; the first part that fails ends the
 * reading. Writing joins the points again with the same decimal separator.
 */
#include "outline_text.h"

#include "number_text.h"

#include <charconv>

namespace globturn {
namespace {

// Empty parts are kept, so "a;;b" gives three parts and an empty text gives one. The parts are
// views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') {
            ++at;
        }
        // Blanks at the end leave no word to add; without this test "0 10 " would count as three
        // numbers.
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
    }
    return words;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string Number(double value, char separator) {
    char buffer[32];
    // With no precision given, to_chars writes the shortest text that reads back to the same
    // double, with "." in any locale. It adds no terminator, so the string ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return text;
}

} // namespace

OutlineTextRead ReadOutlineText(std::string_view text, char decimalSeparator) {
    OutlineTextRead read;
    std::vector<std::string_view> parts = Split(text, ';');
    // A ";" after the last point ends the list rather than opening an empty point.
    if (parts.size() > 1 && IsBlank(parts.back())) {
        parts.pop_back();
    }
    // A lone ";" also ends here: it gives two blank parts, and one was dropped above.
    if (parts.size() == 1 && IsBlank(parts.front())) {
        return read;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string where = "point " + std::to_string(i + 1);
        const std::vector<std::string_view> words = Words(parts[i]);
        // A blank part between two points has 0 words, so "0 10;;20 10" is reported at point 2.
        if (words.size() < 2 || words.size() > 3) {
            read.Problem = where + " has " + std::to_string(words.size()) +
                           (words.size() == 1 ? " number" : " numbers") +
                           "; a point is X D or X D R";
            // Points before the bad one were already added; clearing them keeps a failed read from
            // returning part of an outline.
            read.Points.clear();
            return read;
        }
        double values[3] = {0, 0, 0};
        for (std::size_t w = 0; w < words.size(); ++w) {
            const std::optional<double> value = StrToFloat(words[w], decimalSeparator);
            if (!value) {
                read.Problem = where + ": " + std::string(words[w]) + " is not a number";
                read.Points.clear();
                return read;
            }
            values[w] = *value;
        }
        OutlinePointInput point{values[0], values[1], std::nullopt};
        // A typed radius of 0 stays distinct from no radius.
        if (words.size() == 3) {
            point.Radius = values[2];
        }
        read.Points.push_back(point);
    }
    return read;
}

std::string OutlineTextOf(const std::vector<OutlinePointInput>& points, char decimalSeparator) {
    std::string text;
    for (const OutlinePointInput& point : points) {
        if (!text.empty()) {
            text += "; ";
        }
        text += Number(point.X, decimalSeparator) + " " + Number(point.Diameter, decimalSeparator);
        if (point.Radius) {
            text += " " + Number(*point.Radius, decimalSeparator);
        }
    }
    return text;
}

} // namespace globturn
