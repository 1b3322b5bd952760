#include "gui/ui/ColumnTextField.h"

namespace kelp::gui {

ColumnTextField::ColumnTextField(QWidget *parent) : QLineEdit(parent) {}

void ColumnTextField::setColumns(int columns)
{
    if (columns < 0)
        columns = 0;
    if (columns == i_iColumns)
        return;
    i_iColumns = columns;
    updateGeometry();
}

QSize ColumnTextField::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    if (i_iColumns > 0) {
        // As wide as that many of the widest ordinary character, plus the frame and margins.
        const QMargins margins = textMargins();
        size.setWidth(i_iColumns * fontMetrics().horizontalAdvance(QLatin1Char('m')) +
                      margins.left() + margins.right() + 8);
    }
    return size;
}

QSize ColumnTextField::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    if (i_iColumns > 0)
        size.setWidth(sizeHint().width());
    return size;
}

} // namespace kelp::gui
