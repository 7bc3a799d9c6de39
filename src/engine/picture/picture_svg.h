// The profile picture as an SVG document, for globturn-table and File > Export Picture.
#pragma once

#include "profile_picture.h"

#include <string>

namespace globturn {

// A standalone SVG document `width` pixels wide and as high as the picture needs, with its title
// and description for assistive technology. Steps finer than a quarter of a pixel are merged, so
// the file stays small at any table size and still bears enlarging.
std::string ProfileSvg(const ProfilePicture& picture, double width = 720);

} // namespace globturn
