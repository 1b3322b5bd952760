/*
 * Chooses the text and colours of a profile table cell and paints it; combo-box editing comes from
 * the base class. paint has initStyleOption prepare a copy of the option, fills the background of
 * unselected cells and leaves the rest to the style. Row 0 is treated as the filter row
 * throughout.
 */
#include "printcondition/ui/ProfileItemCellRenderer.h"

#include "foundation/lang/JavaMessageFormat.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace kelp::printcondition {

ProfileItemCellRenderer::ProfileItemCellRenderer(QComboBox *comboBox,
                                                 gui::IfComboBoxItemReplier *replier,
                                                 const QString &allName, QObject *parent)
    : gui::ComboBoxTableCellEditor(comboBox, replier, parent), i_sAllName(allName)
{
}

// With value "Matte", row 0 gives ">> Matte <<" and row 3 gives plain "Matte"; in row 0, allName
// itself stays unframed.
QString ProfileItemCellRenderer::displayText(int row, const QString &value,
                                             const QString &allName)
{
    if (row != 0 || value.isEmpty() || value == allName)
        return value;
    return foundation::JavaMessageFormat::format(QStringLiteral(">> {0} <<"), {value});
}

void ProfileItemCellRenderer::initStyleOption(QStyleOptionViewItem *option,
                                              const QModelIndex &index) const
{
    // Has to run first: it fills the option from the index, and the text and colours below then
    // replace its choices.
    gui::ComboBoxTableCellEditor::initStyleOption(option, index);
    option->text = displayText(index.row(), index.data(Qt::DisplayRole).toString(), i_sAllName);
    // Copied before the text colour is changed, so the focused cell can get the table's own
    // colours back.
    const QPalette table = option->palette;
    const bool filterRow = index.row() == 0;
    // Dropping the flag keeps the filter row out of the selection colours and sends it into the
    // branch below.
    if (filterRow)
        option->state &= ~QStyle::State_Selected;
    if (!(option->state & QStyle::State_Selected)) {
        option->backgroundBrush = filterRow ? QColor(120, 188, 188) : QColor(231, 231, 231);
        option->palette.setColor(QPalette::Text, Qt::black);
    }
    // The focused cell that can be edited is drawn in the table's own colours; the style draws
    // the focus frame of any focused cell.
    if ((option->state & QStyle::State_HasFocus) && (index.flags() & Qt::ItemIsEditable)) {
        option->backgroundBrush = table.brush(QPalette::Base);
        option->palette.setColor(QPalette::Text, table.color(QPalette::Text));
    }
}

void ProfileItemCellRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!(cell.state & QStyle::State_Selected))
        painter->fillRect(cell.rect, cell.backgroundBrush);
    const QWidget *widget = cell.widget;
    // An option without a widget is drawn in the application's style.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

} // namespace kelp::printcondition
