// A table cell editor for a whole number, edited with the caller's number spinner; Enter or the
// spinner's text losing focus ends the edit and stores the whole-number value. The spinner is
// reused for every cell. GUI thread only; owned by the table it is set on (or its parent).
#pragma once

#include "gui/ui/AbReusedCellEditor.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QEvent;
class QLineEdit;

namespace kelp::gui {

class NumberSpinner;

class NumberSpinnerTableCellEditor : public AbReusedCellEditor {
    Q_OBJECT

public:
    explicit NumberSpinnerTableCellEditor(NumberSpinner *spinner, QObject *parent = nullptr);
    ~NumberSpinnerTableCellEditor() override;
    // Takes the typed text and ends editing; false (editing cancelled, the cell keeps its
    // value) when the text does not parse.
    virtual bool stopCellEditing();
    virtual void cancelCellEditing();
    // The whole-number part of the shown text; 1 when the text does not parse.
    virtual qlonglong getCellEditorValue() const;
    // Fills the spinner from the cell value (a number or its text) and returns it.
    virtual QWidget *getTableCellEditorComponent(QWidget *table, const QVariant &value);
    virtual NumberSpinner *getComponent() const;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _setValue(const QVariant &value) const;
    void _release();
    QPointer<NumberSpinner> i_cmpEdtr;
    // Kept apart from the spinner so the event filter never calls into it to recognise events.
    QPointer<QLineEdit> i_txtField;
    // Set while a stop is under way, so the focus loss that closing the editor causes does
    // not stop the edit a second time.
    bool i_bStopping = false;
};

} // namespace kelp::gui
