#include "gui/ui/NumberSpinnerTableCellEditor.h"

#include "foundation/JavaMath.h"
#include "gui/ui/NumberSpinner.h"

#include <QtCore/QLocale>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace kelp::gui {

namespace {

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qlonglong wholePart(double value)
{
    return foundation::JavaMath::toLong(value);
}

} // namespace

NumberSpinnerTableCellEditor::NumberSpinnerTableCellEditor(NumberSpinner *spinner,
                                                           QObject *parent)
    : QStyledItemDelegate(parent), i_cmpEdtr(spinner)
{
    if (!spinner)
        return;
    i_txtField = spinner->getTextField();
    i_txtField->installEventFilter(this);
    connect(spinner, &NumberSpinner::disposing, this, &NumberSpinnerTableCellEditor::_release);
}

NumberSpinnerTableCellEditor::~NumberSpinnerTableCellEditor()
{
    if (i_txtField)
        i_txtField->removeEventFilter(this);
}

void NumberSpinnerTableCellEditor::_release()
{
    // The spinner is going (its table, or its owner, deletes it): stop filtering both it (the
    // view installed us on its editor) and its text field, and forget it.
    if (i_txtField)
        i_txtField->removeEventFilter(this);
    if (i_cmpEdtr)
        i_cmpEdtr->removeEventFilter(this);
    i_txtField = nullptr;
    i_cmpEdtr = nullptr;
}

bool NumberSpinnerTableCellEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The view also routes the spinner's own events here; both it and its text field end the
    // edit through stopCellEditing, so unparsable text cancels instead of storing a guess.
    const bool mine = i_cmpEdtr && (watched == i_cmpEdtr.data() || watched == i_txtField.data());
    if (mine && i_cmpEdtr->isVisible()) {
        if (event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                stopCellEditing();
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                stopCellEditing();
                return true;
            }
            if (key == Qt::Key_Escape) {
                cancelCellEditing();
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool NumberSpinnerTableCellEditor::stopCellEditing()
{
    if (!i_cmpEdtr || i_bStopping)
        return false;
    i_bStopping = true;
    const bool committed = i_cmpEdtr->commitEdit();
    if (committed)
        emit commitData(i_cmpEdtr);
    emit closeEditor(i_cmpEdtr);
    i_bStopping = false;
    return committed;
}

bool NumberSpinnerTableCellEditor::shouldSelectCell(const QEvent *) const
{
    return true;
}

bool NumberSpinnerTableCellEditor::isCellEditable(const QEvent *event) const
{
    if (!event)
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return 1 >= i_cntClickStart;
    case QEvent::MouseButtonDblClick:
        return 2 >= i_cntClickStart;
    default:
        return true;
    }
}

void NumberSpinnerTableCellEditor::cancelCellEditing()
{
    if (i_cmpEdtr)
        emit closeEditor(i_cmpEdtr);
}

qlonglong NumberSpinnerTableCellEditor::getCellEditorValue() const
{
    if (!i_cmpEdtr)
        return 1;
    const auto value = parseNumber(i_cmpEdtr->getTextField()->text());
    return value ? wholePart(*value) : 1;
}

void NumberSpinnerTableCellEditor::setClickCountToStart(int count)
{
    i_cntClickStart = count;
}

int NumberSpinnerTableCellEditor::getClickCountToStart() const
{
    return i_cntClickStart;
}

QWidget *NumberSpinnerTableCellEditor::getTableCellEditorComponent(QWidget *,
                                                                   const QVariant &value)
{
    _setValue(value);
    return i_cmpEdtr;
}

NumberSpinner *NumberSpinnerTableCellEditor::getComponent() const
{
    return i_cmpEdtr;
}

void NumberSpinnerTableCellEditor::_setValue(const QVariant &value) const
{
    if (!i_cmpEdtr || !value.isValid() || value.isNull())
        return;
    const qlonglong current = wholePart(i_cmpEdtr->getNumber());
    if (value.typeId() == QMetaType::QString) {
        const auto number = parseNumber(value.toString());
        if (number && wholePart(*number) != current)
            i_cmpEdtr->setValue(static_cast<double>(wholePart(*number)));
        return;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok && std::isfinite(number) && wholePart(number) != current)
        i_cmpEdtr->setValue(number);
}

QWidget *NumberSpinnerTableCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                    const QModelIndex &) const
{
    if (!i_cmpEdtr)
        return nullptr;
    i_cmpEdtr->setParent(parent);
    return i_cmpEdtr;
}

void NumberSpinnerTableCellEditor::destroyEditor(QWidget *editor, const QModelIndex &) const
{
    // The spinner serves the next cell too, so it is only put away.
    if (editor)
        editor->hide();
}

void NumberSpinnerTableCellEditor::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (editor == i_cmpEdtr)
        _setValue(index.data(Qt::EditRole));
}

void NumberSpinnerTableCellEditor::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                const QModelIndex &index) const
{
    if (editor == i_cmpEdtr && model)
        model->setData(index, getCellEditorValue(), Qt::EditRole);
}

void NumberSpinnerTableCellEditor::updateEditorGeometry(QWidget *editor,
                                                        const QStyleOptionViewItem &option,
                                                        const QModelIndex &) const
{
    if (editor)
        editor->setGeometry(option.rect);
}

bool NumberSpinnerTableCellEditor::editorEvent(QEvent *event, QAbstractItemModel *model,
                                               const QStyleOptionViewItem &option,
                                               const QModelIndex &index)
{
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        isCellEditable(event) && (index.flags() & Qt::ItemIsEditable)) {
        auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget));
        if (view) {
            view->setCurrentIndex(index);
            view->edit(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace kelp::gui
