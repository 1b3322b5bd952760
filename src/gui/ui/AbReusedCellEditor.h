// Base of the table cell editors that show one widget of the caller's over every cell they edit:
// the click count that starts an edit, the widget placed over the cell, and put away (not
// deleted) when the edit ends. GUI thread only; owned by the table it is set on (or its parent).
#pragma once

#include <QtWidgets/QStyledItemDelegate>

class QEvent;

namespace kelp::gui {

class AbReusedCellEditor : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Clicks needed to start editing with the mouse; 1 at first.
    virtual void setClickCountToStart(int count);
    virtual int getClickCountToStart() const;
    virtual bool shouldSelectCell(const QEvent *event) const;
    // False only for a mouse event with fewer clicks than the click count to start.
    virtual bool isCellEditable(const QEvent *event) const;

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    explicit AbReusedCellEditor(QObject *parent = nullptr);

private:
    int i_cntClickStart = 1;
};

} // namespace kelp::gui
