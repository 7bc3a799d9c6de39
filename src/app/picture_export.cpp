/*
 * Turns the profile picture into SVG text or PNG bytes, by the file's name, and saves them. The
 * whole content is made before the file is written, so a picture that cannot be encoded leaves the
 * target alone.
 */
#include "picture_export.h"

#include "app_error.h"
#include "picture_painter.h"
#include "picture_svg.h"
#include "picture_view.h"
#include "report_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace globturn {
namespace {

// The SVG's width; the PNG is drawn at twice that, so it stays sharp when printed or enlarged.
constexpr double PictureWidth = 720;
constexpr double PngScale = 2;

} // namespace

bool IsSvgPath(const QString& path) {
    return QFileInfo(path).fileName().endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

QByteArray PicturePng(const ProfilePicture& picture) {
    // 2 * 720 gives 1440 pixels.
    const int width = static_cast<int>(PngScale * PictureWidth);
    // Rounded up so the bottom edge is not cut off: a fitted height of 300.3 gives 600.6, hence
    // 601 rows.
    const int height = static_cast<int>(std::ceil(PngScale * FittedHeight(picture, PictureWidth)));
    // The image starts with undefined pixels; the painting covers it all with the paper's colour.
    QImage image(width, height, QImage::Format_RGB32);
    {
        // The painter must be finished with the image before it is saved, hence the block.
        QPainter painter(&image);
        PaintProfilePicture(painter, picture, QRectF(0, 0, width, height), PngScale);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw AppError("The picture could not be made into a PNG image");
    }
    return bytes;
}

void ExportPicture(const QString& path, const ProfilePicture& picture) {
    if (IsSvgPath(path)) {
        const std::string svg = ProfileSvg(picture, PictureWidth);
        SaveFileBytes(path, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    } else {
        SaveFileBytes(path, PicturePng(picture));
    }
}

} // namespace globturn
