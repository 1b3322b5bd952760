// Sets up the columns of job tables from their keys: widths as saved proportions (while nothing
// is saved, as wide as their titles and values), the saved column order, the printer and copies
// cell editors and the renderers by key and value type; then keeps the widths of every table it
// set up in "MainWindow.properties" as the operator drags them. One per kind of table, shared by
// all tables of that kind. GUI thread; owned by the main window (or whoever owns the tables).
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <optional>

class QTableView;

namespace kelp::gui {
class IfComboBoxItemReplier;
}

namespace kelp::shell {

class AbJobTableModel;
class AbJobTabler;

class AbJobTableColumnModel : public QObject {
    Q_OBJECT

public:
    ~AbJobTableColumnModel() override;

    // Sets up the table, which must show a model of this kind: widths, order, editors,
    // renderers, then the width listener.
    void initTableColumns(QTableView *table);

    // The settings keys of a model column's width and position ("wEdt00", "cEdt00", ...).
    QString queryWidthKey(int column) const;
    QString queryPositionKey(int column) const;
    // Saved widths as proportions of the current total: saved_i / S × total, truncated; none
    // when any saved width is 0 or missing (the widths then stay as they are).
    static std::optional<QList<int>> queryProportionalWidths(const QList<int> &saved, int total);
    // The width a column of the table needs: its title, the rows it shows, and the values a
    // column of its kind typically shows (a file name of 28 characters, the longest status).
    int queryNeededWidth(QTableView *table, int column) const;
    // Has the table's pane ask for the width in which every column fits beside the vertical
    // scroll bar at the width it needs: a window opened at its content's size shows every column
    // of a table sharing it with other panes. The width is asked for, not kept: in a narrower
    // window the table scrolls sideways inside itself, and the window never grows for it.
    void keepRoomForColumns(QTableView *table) const;

protected:
    // observer: the job tabler, which offers the printer names and hears the cell edits through
    // the model. The patterns take the column index with at least two digits.
    AbJobTableColumnModel(AbJobTabler &observer, const QString &widthPattern,
                          const QString &positionPattern, QObject *parent);

private:
    void _setCellWidth(QTableView *table) const;
    void _setCellPosition(QTableView *table) const;
    void _setCellEditors(QTableView *table);
    void _setCellRenderers(QTableView *table);
    void _saveWidths(QTableView *table) const;
    static QString _format(const QString &pattern, int column);

    AbJobTabler &i_obsvrEditor;
    const QString i_sPropWidth;
    const QString i_sPropPos;
    std::unique_ptr<gui::IfComboBoxItemReplier> i_rplrPrinter;
};

} // namespace kelp::shell
