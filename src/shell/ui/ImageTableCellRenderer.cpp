/*
 * Paints a thumbnail cell in two layers: first the style's normal item background, then the scaled
 * image with its frame. queryImageBounds() does the geometry alone, without a painter.
 */
#include "shell/ui/ImageTableCellRenderer.h"

#include "shell/AbJobTableModel.h"
#include "shell/JobThumbnail.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace kelp::shell {

QRect ImageTableCellRenderer::queryImageBounds(const QRect &cell, const QSize &image)
{
    // With a 64x64 cell at (0,0) the room is 61x61 from (1,1). A 122x61 image gets the factor
    // min(0.5, 1) = 0.5, is drawn 61x30 and sits at (1,16).
    const QRect room = cell.adjusted(1, 1, -2, -2);
    if (image.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return QRect();
    const double factor =
        std::min(double(room.width()) / image.width(), double(room.height()) / image.height());
    // A very long or narrow image would round down to 0 pixels on one side; it keeps at least 1.
    const QSize drawn(std::max(1, int(image.width() * factor)),
                      std::max(1, int(image.height() * factor)));
    return QRect(QPoint(room.x() + (room.width() - drawn.width()) / 2,
                        room.y() + (room.height() - drawn.height()) / 2),
                 drawn);
}

void ImageTableCellRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Icon and text are removed so that the style draws just the background, including the
    // selection.
    background.icon = QIcon();
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QImage image = JobThumbnail::toImage(index.data(AbJobTableModel::RAW_ROLE));
    const QRect bounds = queryImageBounds(option.rect, image.size());
    if (bounds.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(bounds, image);
    painter->setPen(option.palette.color(QPalette::Mid));
    // A one-pixel pen draws a rectangle one pixel wider and higher than given, so it is shrunk to
    // stay on the image's edge.
    painter->drawRect(bounds.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace kelp::shell
