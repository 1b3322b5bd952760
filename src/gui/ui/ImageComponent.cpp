/*
 * Draws an image scaled to fit its area. paintImage is static and keeps no state, so it can serve
 * other painters, while paintEvent applies it to the stored image, which setImage replaces before
 * it asks for a repaint.
 */
#include "gui/ui/ImageComponent.h"

#include <QtGui/QPainter>

namespace kelp::gui {

ImageComponent::ImageComponent(QWidget *parent) : QFrame(parent) {}

ImageComponent::ImageComponent(const QImage &image, QWidget *parent)
    : QFrame(parent), i_oImage(image)
{
}

ImageComponent::~ImageComponent() = default;

void ImageComponent::setImage(const QImage &image)
{
    i_oImage = image;
    update();
}

QImage ImageComponent::getImage() const
{
    return i_oImage;
}

QRect ImageComponent::paintImage(QPainter &painter, const QRect &area, const QImage &image)
{
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    painter.fillRect(area, Qt::yellow);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    // A 200 x 100 image in a 100 x 100 area gets min(0.5, 1.0) = 0.5 and is drawn 100 x 50, 25
    // pixels below the top.
    const double scale = std::min(static_cast<double>(area.width()) / image.width(),
                                  static_cast<double>(area.height()) / image.height());
    const int width = static_cast<int>(image.width() * scale);
    const int height = static_cast<int>(image.height() * scale);
    // A very flat image can truncate to nothing: 1000 x 1 in 100 x 100 has scale 0.1 and height 0.
    if (width <= 0 || height <= 0)
        return {};
    const QRect target((area.width() - width) / 2 + area.left(),
                       (area.height() - height) / 2 + area.top(), width, height);
    painter.drawImage(target, image);
    return target;
}

void ImageComponent::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (i_oImage.isNull())
        return;
    // The inner area stays one pixel short of the frame on the right and bottom.
    const QRect inside = contentsRect();
    QPainter painter(this);
    paintImage(painter, QRect(inside.left(), inside.top(), inside.width() - 1, inside.height() - 1),
               i_oImage);
}

} // namespace kelp::gui
