// The live picture of the profile at the top of the planner panel: it paints the window's picture
// and tells the window which cut a click lands near.
#pragma once

#include "profile_picture.h"

#include <QWidget>

#include <cstddef>
#include <functional>

namespace globturn {

class ProfilePictureView : public QWidget {
public:
    explicit ProfilePictureView(QWidget* parent = nullptr);

    // Shows `picture`, which the window keeps, until the next call; nothing for none.
    void ShowPicture(const ProfilePicture* picture);
    // Draws the shown picture again after the window changed it (its selection, say).
    void Refresh();

    // Called with the row of the step or contact point a click lands near.
    std::function<void(std::size_t row)> CutClicked;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The paper: the whole width, as high as the drawing needs at that width (or all there is).
    QRectF Paper() const;

    const ProfilePicture* picture_ = nullptr;
};

} // namespace globturn
