// A widget that paints one image scaled to fit, centred on a yellow ground; also the painter
// of the image-list thumbnails. GUI thread only; owned by its container.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QFrame>

class QPainter;

namespace kelp::gui {

class ImageComponent : public QFrame {
    Q_OBJECT

public:
    explicit ImageComponent(QWidget *parent = nullptr);
    explicit ImageComponent(const QImage &image, QWidget *parent = nullptr);
    ~ImageComponent() override;

    // A null image shows only the frame.
    virtual void setImage(const QImage &image);
    QImage getImage() const;

    // Fills area yellow and draws image into it, scaled by the smaller of the two ratios
    // (small images are enlarged), truncated to whole pixels and centred. Returns where the
    // image went; an empty rectangle when there was nothing to draw.
    static QRect paintImage(QPainter &painter, const QRect &area, const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage i_oImage;
};

} // namespace kelp::gui
