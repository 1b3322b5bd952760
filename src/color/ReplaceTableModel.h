// The rows of one colour replacement table (the multi-colour table, or with target 2 the
// gradation table) as an item model: one row per colour, one column per cell key, every cell a
// text. Keeps the sort direction of each column for the header clicks. Created, filled and read
// on the GUI thread only (the table's worker hands it finished rows); owned by its tabler.
#pragma once

#include "color/ReplaceInfo.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::color {

class ReplaceTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int TARGET_GRADATION = 2;

    explicit ReplaceTableModel(int target, QObject *parent = nullptr);
    ~ReplaceTableModel() override;

    int getTarget() const { return i_iTarget; }

    // Item model.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Table model in the desktop kit's terms.
    int getRowCount() const { return int(i_infRep_l.size()); }
    int getColumnCount() const { return int(i_sKey_a.size()); }
    QString getColumnName(int column) const;
    QMetaType getColumnClass(int column) const;
    // The column with that title; -1 when none.
    int findColumn(const QString &title) const;
    // The row's cell under the column's key; an invalid variant beyond the last row.
    QVariant getValueAt(int row, int column) const;
    void setValueAt(const QVariant &value, int row, int column);

    // "ColorReplaceTableW{0,number,##00}", or "ColorReplaceGradationTableW{0,number,##00}".
    QString getCellPrefix() const;
    // The settings key of a column's width under the cell prefix ("ColorReplaceTableW00").
    QString getWidthKey(int column) const;
    QStringList getKeys() const { return i_sKey_a; }
    // Per column, whether its next sort goes forward.
    QList<bool> getDirections() const { return i_bDrc_a; }

    void addReplace(const ReplaceInfo &info);
    // Replaces the row when the index is inside the list.
    void updateReplace(const ReplaceInfo &info, int row);
    // Removes the first row equal to info, or the row at the index; nothing outside the list.
    void removeReplace(const ReplaceInfo &info);
    void removeReplace(int row);
    void clearReplace();
    // Every row drops its replacement cells.
    void clearInkData();
    // All rows at once (a finished listing), announced as one reset.
    void setReplaces(const QList<ReplaceInfo> &rows);
    QList<ReplaceInfo> getReplaces() const { return i_infRep_l; }
    // None outside the list.
    std::optional<ReplaceInfo> getReplace(int row) const;
    // The first row that matches (ReplaceInfo::isMatch).
    std::optional<ReplaceInfo> getReplace(std::optional<int> spotIndex,
                                          std::optional<std::int32_t> kcmy) const;
    bool isExistReplace(std::optional<int> spotIndex, std::optional<std::int32_t> kcmy) const;
    // The index of the first matching row; -1 when none.
    int getReplaceIndex(std::optional<int> spotIndex, std::optional<std::int32_t> kcmy) const;

    // A header click: a stable sort by the column in its stored direction, which then turns
    // round, so the next click sorts the other way.
    void sortColumn(int column);
    // Tells the views that every cell may have changed.
    void fireTableDataChanged();

private:
    void _setColumnInfo();

    QList<ReplaceInfo> i_infRep_l;
    int i_iTarget;
    QStringList i_sKey_a;
    QStringList i_sClm_a;
    QList<QMetaType> i_cClm_a;
    QList<bool> i_bDrc_a;
};

} // namespace kelp::color
