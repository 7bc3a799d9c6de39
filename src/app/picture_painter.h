// The profile picture drawn with QPainter: on screen, on the printed page and into a PNG.
#pragma once

#include "profile_picture.h"

class QPainter;
class QRectF;

namespace globturn {

// Paints the picture on white paper filling `frame`. `unit` is the device's pixels per pixel at
// 96 dots per inch: 1 on screen, more on a printer, so lines and words keep their sizes.
void PaintProfilePicture(QPainter& painter, const ProfilePicture& picture, const QRectF& frame,
                         double unit = 1);

} // namespace globturn
