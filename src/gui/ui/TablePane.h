// A scrolled table with whole-row selection, whose columns share the width: widening a column
// takes the width from its right neighbour only. GUI thread only; owned by its panel.
#pragma once

#include <QtWidgets/QWidget>

class QTableView;

namespace kelp::gui {

class TablePane : public QWidget {
    Q_OBJECT

public:
    // The table starts with an empty model of the pane's own; callers may set theirs.
    explicit TablePane(QWidget *parent = nullptr);
    ~TablePane() override;

    virtual QTableView *getTable() const;

    // The key travels with the table, which fires the events (setObjectName does the same).
    void setName(const QString &key);
    QString getName() const;

    // The width the pane asks for, at least what its table asks for. It is no minimum: in a
    // narrower place the table scrolls sideways inside itself.
    void setWidthHint(int width);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _resizeNeighbour(int logicalIndex, int oldSize, int newSize);

    QTableView *i_oTable;
    int i_iWidthHint = 0;
    bool i_bResizing = false;
    // The operator is dragging a column border in the header.
    bool i_bDragging = false;
};

} // namespace kelp::gui
