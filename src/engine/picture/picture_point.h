// A point of the picture, in the job's units: X along the axis from the end face, Y the radius
// above it (see profile_picture.h).
#pragma once

namespace globturn {

struct PicturePoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

} // namespace globturn
