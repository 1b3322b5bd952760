#include "shell/ui/MultiLineCellRenderer.h"

namespace kelp::shell {

void MultiLineCellRenderer::initStyleOption(QStyleOptionViewItem *option,
                                            const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
    // In the middle of the row, as the other columns' texts.
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option->textElideMode = Qt::ElideNone;
}

} // namespace kelp::shell
