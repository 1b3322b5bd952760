// Draws a status text with its line break as two lines, in the middle of the row. GUI thread;
// owned by its column model.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace kelp::shell {

class MultiLineCellRenderer final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace kelp::shell
