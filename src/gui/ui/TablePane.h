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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _resizeNeighbour(int logicalIndex, int oldSize, int newSize);

    QTableView *i_oTable;
    bool i_bResizing = false;
    // The operator is dragging a column border in the header.
    bool i_bDragging = false;
};

} // namespace kelp::gui
