// One image scaled to fit its component, centred on yellow.
#include "gui/ui/ImageComponent.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

// Paints solid test images through the image component and checks single pixels or the returned
// rectangle. Colour decides the outcome: red is the image, yellow the area around it. grab()
// renders the component without showing it.
QImage filled(int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

TEST(ImageComponent, SmallImageIsEnlargedToTouchTwoEdges)
{
    // Inner area 100 x 40 (one pixel short of the component): a 10 x 10 image grows to 40 x 40,
    // centred from x = 30 on yellow.
    ImageComponent component(filled(10, 10, Qt::red));
    component.resize(101, 41);
    const QImage shown = component.grab().toImage();

    EXPECT_EQ(at(shown, 30, 0), QColor(Qt::red));
    EXPECT_EQ(at(shown, 69, 39), QColor(Qt::red));
    EXPECT_EQ(at(shown, 29, 20), QColor(Qt::yellow));
    EXPECT_EQ(at(shown, 70, 20), QColor(Qt::yellow));
    // Row 40 is the last row of the component and lies outside the inner area, so the image must
    // not reach it.
    EXPECT_NE(at(shown, 50, 40), QColor(Qt::red));
}

// The smaller of the two scale factors applies and fractions are cut off. An image of 3 x 7 in 10
// x 10 grows by 10/7 to a width of 4.28, drawn as 4, and starts at (10 - 4) / 2 = 3.
TEST(ImageComponent, ScaledRectangleIsTruncatedAndCentred)
{
    struct Case {
        const char *name;
        QSize area;
        QSize image;
        QRect drawn;
    };
    const Case cases[] = {
        {"WideAreaLimitsHeight", {100, 40}, {10, 10}, {30, 0, 40, 40}},
        {"TallAreaLimitsWidth", {40, 100}, {20, 10}, {0, 40, 40, 20}},
        {"LargeImageShrinks", {30, 30}, {300, 100}, {0, 10, 30, 10}},
        {"FractionTruncated", {10, 10}, {3, 7}, {3, 0, 4, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage canvas(c.area, QImage::Format_RGB32);
        QPainter painter(&canvas);
        const QRect drawn =
            ImageComponent::paintImage(painter, QRect(QPoint(0, 0), c.area),
                                       filled(c.image.width(), c.image.height(), Qt::red));
        EXPECT_EQ(drawn, c.drawn);
    }
}

// The centre must not be yellow while there is no image, so the background belongs to painting an
// image. Setting one afterwards on the same component must show at the next grab.
TEST(ImageComponent, WithoutImageOnlyTheFrameIsPainted)
{
    ImageComponent component;
    component.resize(50, 50);
    const QImage shown = component.grab().toImage();
    EXPECT_NE(at(shown, 25, 25), QColor(Qt::yellow));

    component.setImage(filled(5, 5, Qt::red));
    EXPECT_EQ(at(component.grab().toImage(), 25, 25), QColor(Qt::red));
}

} // namespace
} // namespace kelp::gui
