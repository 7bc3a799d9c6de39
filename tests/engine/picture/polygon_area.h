// The area a picture's polygon encloses, for the picture tests' checks of shapes against the
// schedule.
#pragma once

#include "profile_picture.h"

#include <cstddef>
#include <span>

namespace globturn {

// Twice the signed area of a polygon (the shoelace sum).
inline double TwiceArea(std::span<const PicturePoint> points) {
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PicturePoint& a = points[i];
        const PicturePoint& b = points[(i + 1) % points.size()];
        sum += a.X * b.Y - b.X * a.Y;
    }
    return sum;
}

} // namespace globturn
