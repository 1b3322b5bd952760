// Draws a job's thumbnail scaled by one factor to fit the cell less a one-pixel margin,
// centred and framed by a one-pixel line; an empty cell for a job without one. GUI thread;
// owned by its column model.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace kelp::shell {

class ImageTableCellRenderer final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // Where an image of that size is drawn in the cell: the whole image, scaled by the smaller
    // of the two ratios and centred; empty when nothing fits.
    static QRect queryImageBounds(const QRect &cell, const QSize &image);
};

} // namespace kelp::shell
