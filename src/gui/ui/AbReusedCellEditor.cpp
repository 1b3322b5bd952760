#include "gui/ui/AbReusedCellEditor.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>

namespace kelp::gui {

AbReusedCellEditor::AbReusedCellEditor(QObject *parent) : QStyledItemDelegate(parent) {}

void AbReusedCellEditor::setClickCountToStart(int count)
{
    i_cntClickStart = count;
}

int AbReusedCellEditor::getClickCountToStart() const
{
    return i_cntClickStart;
}

bool AbReusedCellEditor::shouldSelectCell(const QEvent *) const
{
    return true;
}

bool AbReusedCellEditor::isCellEditable(const QEvent *event) const
{
    if (!event)
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return 1 >= i_cntClickStart;
    case QEvent::MouseButtonDblClick:
        return 2 >= i_cntClickStart;
    default:
        return true;
    }
}

void AbReusedCellEditor::destroyEditor(QWidget *editor, const QModelIndex &) const
{
    // The widget serves the next cell too, so it is only put away.
    if (editor)
        editor->hide();
}

void AbReusedCellEditor::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    if (editor)
        editor->setGeometry(option.rect);
}

bool AbReusedCellEditor::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        isCellEditable(event) && (index.flags() & Qt::ItemIsEditable)) {
        auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget));
        if (view) {
            // The click selects the cell's row as any click does, then opens the editor,
            // unless making the cell current opened it already (a view that edits on a change
            // of the current cell).
            view->setCurrentIndex(index);
            if (!view->indexWidget(index))
                view->edit(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace kelp::gui
