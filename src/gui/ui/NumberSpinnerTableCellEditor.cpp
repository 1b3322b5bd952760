/*
 * Lets a table edit whole numbers with one spinner that is moved into the view for each edit. The
 * view calls createEditor and setEditorData to open it; focus loss or Enter then goes through
 * eventFilter to stopCellEditing, whose commitData signal makes the view call setModelData. The
 * stored value is read back from the field's text, not from the spinner's number. Both widgets are
 * held by guarded pointers, since the spinner may be deleted before this object.
 */
#include "gui/ui/NumberSpinnerTableCellEditor.h"

#include "foundation/lang/JavaMath.h"
#include "gui/ui/NumberSpinner.h"

#include <QtCore/QLocale>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace kelp::gui {

namespace {

// Reads text by the default locale's rules, so "2,5" is 2.5 under a German locale. Empty text does
// not parse, and the finite check rejects "inf" and "nan", which QLocale accepts as numbers.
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
    : AbReusedCellEditor(parent), i_cmpEdtr(spinner)
{
    // Without a spinner the object stays inert: createEditor gives null, stopCellEditing gives
    // false and the value is 1.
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
    // Once the spinner is hidden, its late focus and key events no longer end an edit here.
    if (mine && i_cmpEdtr->isVisible()) {
        if (event->type() == QEvent::FocusOut) {
            // Focus lost to a popup, such as a context menu, keeps the edit open. Returning false
            // lets the widget handle its own focus loss, yet skips the base filter, which would
            // commit without the parse check.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                stopCellEditing();
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning true consumes the key, so neither the field nor the base filter acts on it
            // again.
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
    // The typed text is committed first because commitData leads to setModelData, which reads that
    // text. On failure only closeEditor is sent, so the model is not written.
    const bool committed = i_cmpEdtr->commitEdit();
    if (committed)
        emit commitData(i_cmpEdtr);
    emit closeEditor(i_cmpEdtr);
    i_bStopping = false;
    return committed;
}

void NumberSpinnerTableCellEditor::cancelCellEditing()
{
    if (i_cmpEdtr)
        emit closeEditor(i_cmpEdtr);
}

// For a shown 12.7 this gives 12.
qlonglong NumberSpinnerTableCellEditor::getCellEditorValue() const
{
    if (!i_cmpEdtr)
        return 1;
    const auto value = parseNumber(i_cmpEdtr->getTextField()->text());
    return value ? wholePart(*value) : 1;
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

// Sets the spinner only when the whole part differs: at 7, a cell value of 7.4 changes nothing,
// while 8 is set. Text is cut to its whole part before it is set; a number keeps its fraction
// until getCellEditorValue drops it.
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
    // Reparenting hides the widget, and the view shows it again when the edit starts. It also
    // makes the view's widget the spinner's owner, so deleting the table deletes the spinner.
    i_cmpEdtr->setParent(parent);
    return i_cmpEdtr;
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

} // namespace kelp::gui
