/*
 * Paints a borrowed picture and turns a left click on it into a table row. Painting and clicking
 * both start from Paper(), so a click is measured against the drawing as it lies on screen. The
 * picture must stay alive until ShowPicture replaces it, and a change to it shows after Refresh.
 */
#include "profile_picture_view.h"

#include "picture_painter.h"
#include "picture_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace globturn {
namespace {

// How far from a step a click still picks it, in pixels.
constexpr double ClickReach = 8;

} // namespace

ProfilePictureView::ProfilePictureView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt no longer clears the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Click a step to find its row in the table"));
    setAccessibleName(QStringLiteral("Profile picture"));
}

void ProfilePictureView::ShowPicture(const ProfilePicture* picture) {
    picture_ = picture;
    Refresh();
}

void ProfilePictureView::Refresh() {
    if (picture_ != nullptr) {
        setAccessibleName(QString::fromStdString(picture_->Name));
        setAccessibleDescription(QString::fromStdString(picture_->Description));
    }
    update();
}

QSize ProfilePictureView::sizeHint() const {
    return {300, 260};
}

QSize ProfilePictureView::minimumSizeHint() const {
    return {160, 120};
}

// A drawing that needs 210.4 at this width gets 211, or 180 in a widget only 180 high; without a
// picture the height is 0.
QRectF ProfilePictureView::Paper() const {
    const double fitted = picture_ != nullptr ? FittedHeight(*picture_, width()) : 0;
    return {0, 0, static_cast<double>(width()), std::min<double>(height(), std::ceil(fitted))};
}

void ProfilePictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (picture_ != nullptr) {
        PaintProfilePicture(painter, *picture_, Paper());
    }
}

void ProfilePictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || picture_ == nullptr || !CutClicked) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QRectF paper = Paper();
    // The paper starts at the widget's origin, so the click position needs no shift.
    const PictureView view = FitPicture(*picture_, {0, 0, paper.width(), paper.height()});
    const QPointF at = event->position();
    if (const auto row = NearestCut(*picture_, view, {at.x(), at.y()}, ClickReach)) {
        CutClicked(*row);
    }
}

} // namespace globturn
