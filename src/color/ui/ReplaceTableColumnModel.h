// The columns of a colour replacement table: sets each column's width from the editor window
// settings (the model's cell prefix and the column index, "ColorReplaceTableW00", ...; default by
// column key) and, through its listener, stores the widths there whenever the operator changes
// one (memory only; the settings save themselves). One per row table; GUI thread; owned by the
// table panel.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QTableView;

namespace kelp::color {

class ReplaceTableModel;

class ReplaceTableColumnModel : public QObject {
    Q_OBJECT

public:
    // Stores the widths of the table's columns whenever one changes.
    class ReplaceTableColumnModelListener : public QObject {
    public:
        ReplaceTableColumnModelListener(ReplaceTableColumnModel &owner, QObject *parent)
            : QObject(parent), i_oOwner(owner)
        {
        }
        void columnMarginChanged();

    private:
        ReplaceTableColumnModel &i_oOwner;
    };

    explicit ReplaceTableColumnModel(ReplaceTableModel *model, QObject *parent = nullptr);
    ~ReplaceTableColumnModel() override;

    // The default width of a column key: "r104" 70, "c815" 150, "c816" 170, any other 150.
    static int getDefaultWidth(const QString &key);

    // Shows the columns of the model in table with the stored widths (written back to the
    // settings), with the listener detached meanwhile and attached afterwards.
    void initTableColumns(QTableView *table);
    ReplaceTableModel *getModel() const { return i_tmdRep; }
    QString getCellPrefix() const { return i_sCellPrefix; }

private:
    void _setCellWidth(QTableView *table);

    ReplaceTableModel *i_tmdRep;
    ReplaceTableColumnModelListener *i_lsnrTableColumnModel;
    QString i_sCellPrefix;
    QPointer<QTableView> i_oTable;
    QMetaObject::Connection i_oListening;
};

} // namespace kelp::color
