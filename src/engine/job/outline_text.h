// The outline a machinist types: points from the end of the bar towards the chuck, each
// "X D" (along the bed from the end face, diameter) or "X D R", R the radius of the arc from that
// point to the next (the shorter arc; positive bulging outwards, negative a cove), separated by
// ";". The same text in the window's table, globturn-table's --outline and the job file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {

struct OutlinePointInput {
    double X = 0;
    double Diameter = 0;
    std::optional<double> Radius; // of the arc to the next point; none: a straight span
    friend bool operator==(const OutlinePointInput&, const OutlinePointInput&) = default;
};

struct OutlineTextRead {
    std::vector<OutlinePointInput> Points;
    // Empty when every point reads; else what is wrong and where, for the "No table: " line
    // ("point 2 has 4 numbers; a point is X D or X D R").
    std::string Problem;
};

// Reads the text, each number by the strict syntax in the user's separator. Blanks around the
// numbers and a ";" after the last point are allowed; an empty text has no points.
OutlineTextRead ReadOutlineText(std::string_view text, char decimalSeparator);

// The text of the points, each number in its shortest exact form: what ReadOutlineText reads
// back to the same points.
std::string OutlineTextOf(const std::vector<OutlinePointInput>& points, char decimalSeparator);

} // namespace globturn
