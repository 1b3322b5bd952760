#include "shell/ui/MultiLineCellRenderer.h"

namespace kelp::shell {

void MultiLineCellRenderer::initStyleOption(QStyleOptionViewItem *option,
                                            const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
    option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    option->textElideMode = Qt::ElideNone;
}

} // namespace kelp::shell
