/*
 * Holds the rows of a replacement table and tells attached views about each change. The target
 * fixes the column keys once in the constructor, and parallel lists then describe the columns, so
 * a cell is found by taking its row and asking it for the column's key. Changes to the row list
 * are bracketed by matching begin and end calls or followed by a change signal. Sorting reorders
 * the stored rows themselves, so a row number may name another row after a sort, insertion or
 * removal.
 */
#include "color/ReplaceTableModel.h"

#include "color/ReplaceComparator.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <algorithm>

namespace kelp::color {

ReplaceTableModel::ReplaceTableModel(int target, QObject *parent)
    : QAbstractTableModel(parent), i_iTarget(target)
{
    _setColumnInfo();
}

ReplaceTableModel::~ReplaceTableModel() = default;

void ReplaceTableModel::_setColumnInfo()
{
    // The order of the keys is the order of the columns, and the width keys are numbered by the
    // same position.
    if (i_iTarget == TARGET_GRADATION)
        i_sKey_a = {QString::fromLatin1(ReplaceInfo::SPOT), QString::fromLatin1(ReplaceInfo::INPUT),
                    QString::fromLatin1(ReplaceInfo::OUTPUT_UPPER),
                    QString::fromLatin1(ReplaceInfo::OUTPUT_LOWER)};
    else
        i_sKey_a = {QString::fromLatin1(ReplaceInfo::SPOT), QString::fromLatin1(ReplaceInfo::INPUT),
                    QString::fromLatin1(ReplaceInfo::OUTPUT)};
    i_sClm_a.clear();
    i_cClm_a.clear();
    i_bDrc_a.clear();
    // Title, type and direction are appended together so that one column number indexes all the
    // lists.
    for (const QString &key : i_sKey_a) {
        i_sClm_a.append(foundation::LiteralLocalizer::getString(key));
        i_cClm_a.append(QMetaType::fromType<QString>());
        i_bDrc_a.append(true);
    }
}

int ReplaceTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent, meaning a cell, has no children.
    return parent.isValid() ? 0 : getRowCount();
}

int ReplaceTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : getColumnCount();
}

QVariant ReplaceTableModel::data(const QModelIndex &index, int role) const
{
    // A value cut short by its column's width shows whole as the cell's tool tip.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid())
        return {};
    return getValueAt(index.row(), index.column());
}

QVariant ReplaceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles get Qt's default.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return getColumnName(section);
}

QString ReplaceTableModel::getColumnName(int column) const
{
    return column >= 0 && column < i_sClm_a.size() ? i_sClm_a.at(column) : QString();
}

QMetaType ReplaceTableModel::getColumnClass(int column) const
{
    return column >= 0 && column < i_cClm_a.size() ? i_cClm_a.at(column) : QMetaType();
}

int ReplaceTableModel::findColumn(const QString &title) const
{
    return int(i_sClm_a.indexOf(title));
}

QVariant ReplaceTableModel::getValueAt(int row, int column) const
{
    if (row < 0 || row >= i_infRep_l.size() || column < 0 || column >= i_sKey_a.size())
        return {};
    return i_infRep_l.at(row).get(i_sKey_a.at(column));
}

void ReplaceTableModel::setValueAt(const QVariant &value, int row, int column)
{
    if (row < 0 || row >= i_infRep_l.size() || column < 0 || column >= i_sKey_a.size())
        return;
    // put adds the cell if the row lacks it.
    i_infRep_l[row].put(i_sKey_a.at(column), value);
    emit dataChanged(index(row, column), index(row, column));
}

QString ReplaceTableModel::getCellPrefix() const
{
    return i_iTarget == TARGET_GRADATION
               ? QStringLiteral("ColorReplaceGradationTableW{0,number,##00}")
               : QStringLiteral("ColorReplaceTableW{0,number,##00}");
}

QString ReplaceTableModel::getWidthKey(int column) const
{
    // The pattern's "##00": at least two digits, no grouping below a thousand columns.
    QString key = getCellPrefix();
    // Column 7 ends the key with 07, column 12 with 12.
    return key.replace(QStringLiteral("{0,number,##00}"),
                       QStringLiteral("%1").arg(column, 2, 10, QLatin1Char('0')));
}

void ReplaceTableModel::addReplace(const ReplaceInfo &info)
{
    // Qt must be told the new row's number before the list grows. As rows are added at the end,
    // the current row count is that number.
    const int row = getRowCount();
    beginInsertRows(QModelIndex(), row, row);
    i_infRep_l.append(info);
    endInsertRows();
}

void ReplaceTableModel::updateReplace(const ReplaceInfo &info, int row)
{
    if (row < 0 || row >= i_infRep_l.size())
        return;
    i_infRep_l[row] = info;
    emit dataChanged(index(row, 0), index(row, getColumnCount() - 1));
}

void ReplaceTableModel::removeReplace(const ReplaceInfo &info)
{
    // When no row is equal, indexOf gives -1 and the overload below returns without a signal.
    removeReplace(int(i_infRep_l.indexOf(info)));
}

void ReplaceTableModel::removeReplace(int row)
{
    if (row < 0 || row >= i_infRep_l.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    i_infRep_l.removeAt(row);
    endRemoveRows();
}

void ReplaceTableModel::clearReplace()
{
    beginResetModel();
    i_infRep_l.clear();
    endResetModel();
}

void ReplaceTableModel::clearInkData()
{
    // The cells are dropped in place and the rows stay, so a data change is enough and no reset is
    // needed.
    for (ReplaceInfo &row : i_infRep_l)
        row.clearInkData();
    fireTableDataChanged();
}

void ReplaceTableModel::setReplaces(const QList<ReplaceInfo> &rows)
{
    beginResetModel();
    i_infRep_l = rows;
    endResetModel();
}

std::optional<ReplaceInfo> ReplaceTableModel::getReplace(int row) const
{
    if (row < 0 || row >= i_infRep_l.size())
        return std::nullopt;
    return i_infRep_l.at(row);
}

std::optional<ReplaceInfo> ReplaceTableModel::getReplace(std::optional<int> spotIndex,
                                                         std::optional<std::int32_t> kcmy) const
{
    // A failed search gives -1, which the row overload turns into none.
    return getReplace(getReplaceIndex(spotIndex, kcmy));
}

bool ReplaceTableModel::isExistReplace(std::optional<int> spotIndex,
                                       std::optional<std::int32_t> kcmy) const
{
    return getReplaceIndex(spotIndex, kcmy) >= 0;
}

int ReplaceTableModel::getReplaceIndex(std::optional<int> spotIndex,
                                       std::optional<std::int32_t> kcmy) const
{
    for (qsizetype row = 0; row < i_infRep_l.size(); ++row) {
        if (i_infRep_l.at(row).isMatch(spotIndex, kcmy))
            return int(row);
    }
    return -1;
}

void ReplaceTableModel::sortColumn(int column)
{
    if (column < 0 || column >= getColumnCount())
        return;
    const ReplaceComparator comparator(i_sKey_a.at(column), i_cClm_a.at(column),
                                       i_bDrc_a.at(column));
    emit layoutAboutToBeChanged();
    // Rows that tie keep their earlier order in both directions: sorting by column 1 and then by
    // column 0 leaves rows with the same column 0 text in their column 1 order.
    std::stable_sort(i_infRep_l.begin(), i_infRep_l.end(), comparator);
    emit layoutChanged();
    // The flag turns after the sort, for this column alone. It starts as true, so the first click
    // sorts forward and the second backward.
    i_bDrc_a[column] = !i_bDrc_a.at(column);
}

void ReplaceTableModel::fireTableDataChanged()
{
    // Without rows the last index would be row -1, so no signal is sent.
    if (i_infRep_l.isEmpty() || i_sKey_a.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(getRowCount() - 1, getColumnCount() - 1));
}

} // namespace kelp::color
