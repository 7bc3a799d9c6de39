// File > Export Picture: the profile picture written as PNG or SVG, chosen by the file's name.
#pragma once

#include "profile_picture.h"

#include <QByteArray>
#include <QString>

namespace globturn {

// SVG when the name ends in ".svg" in any letter case; PNG for every other name.
bool IsSvgPath(const QString& path);

// The picture as a PNG image, drawn as the SVG is laid out at twice its size.
QByteArray PicturePng(const ProfilePicture& picture);

// Writes the picture to `path` as reports are saved: whole or not at all, and only over a regular
// file. Throws AppError "Cannot create file <path>".
void ExportPicture(const QString& path, const ProfilePicture& picture);

} // namespace globturn
