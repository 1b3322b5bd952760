// The columns of the device-profile table: stored widths and positions from the editor window
// settings, one cell renderer and filter editor per column, and the listener that stores the
// widths when a column is resized. The concrete kinds name the settings keys. GUI thread;
// owned by the tabler.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class QTableView;

namespace kelp::gui {
class IfComboBoxItemReplier;
class IfComponentObserver;
} // namespace kelp::gui

namespace kelp::printcondition {

class AbProfileTableModel;

class AbProfileTableColumnModel : public QObject {
    Q_OBJECT

public:
    AbProfileTableColumnModel(QTableView *table, AbProfileTableModel *model,
                              gui::IfComponentObserver *observer,
                              gui::IfComboBoxItemReplier *replier);
    ~AbProfileTableColumnModel() override;

    // Widths, positions, editors, renderers, then the width listener.
    virtual void initTableColumns();
    QString widthKey(int column) const;
    // Whether the editor window settings hold the operator's column widths.
    bool hasStoredWidths() const;
    // Fits the columns to what they show, without taking that for the operator's widths.
    void fitColumns();
    QString positionKey(int column) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    virtual void _setCellWidth();
    virtual void _setCellRenderers();
    virtual void _setCellPosition();
    virtual void _setCellEditors();
    // Sets the two key patterns.
    virtual void _initConcrete() = 0;
    // Stores the width of every column (found by its title) under the width keys; done when the
    // operator has dragged a column's edge.
    void _storeWidths();
    // Shares total out among the columns by the stored widths.
    void _shareWidths(int total);

    QTableView *i_tblProf;
    AbProfileTableModel *i_mdlProf;
    gui::IfComponentObserver *i_obsEditor;
    gui::IfComboBoxItemReplier *i_rplrItem;
    QString i_sWidthPattern;
    QString i_sPositionPattern;
    bool i_bFitting = false;
    // A mouse button went down on the titles and has not come up yet.
    bool i_bTitlePressed = false;
    // The operator has resized a column during that press.
    bool i_bDragged = false;
    // The stored widths are being shared out.
    bool i_bSharing = false;
    // The stored widths, shared out at every width the table gets until the operator drags a
    // column.
    QList<int> i_iShare_l;
};

} // namespace kelp::printcondition
