/*
 * Holds the rows of a job table and serves them to Qt's views, with the column's key picking the
 * value out of the row's JobInfo. Changes to the rows take the row lock just around the list
 * itself and announce themselves outside it, because a view may answer a signal by calling
 * rowCount() or data(), which take the same non-recursive lock. Keys, titles and types are set in
 * the constructor and stay fixed, so they are read without the lock.
 */
#include "shell/AbJobTableModel.h"

#include "shell/JobComparator.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QThread>

#include <algorithm>
#include <numeric>

namespace kelp::shell {

namespace {

constexpr int JOB_TABLE_MIN_CYCLE = 1;
constexpr int JOB_TABLE_MAX_CYCLE = 999;

} // namespace

AbJobTableModel::AbJobTableModel(const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent)
{
    for (const Column &column : columns) {
        const QString key = QString::fromLatin1(column.sKey);
        i_sKey_a.append(key);
        i_sClm_a.append(foundation::LiteralLocalizer::getString(key));
        i_cClm_a.append(column.cType);
        i_bDrc_a.append(true);
    }
}

AbJobTableModel::~AbJobTableModel() = default;

bool AbJobTableModel::_isOwnThread() const
{
    return QThread::currentThread() == thread();
}

int AbJobTableModel::rowCount(const QModelIndex &parent) const
{
    // Table cells have no children, so a valid parent has no rows.
    if (parent.isValid())
        return 0;
    QMutexLocker guard(&i_oRowLock);
    return int(i_infJob_l.size());
}

int AbJobTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(i_sKey_a.size());
}

QVariant AbJobTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= i_sKey_a.size())
        return QVariant();
    // The row is not checked above: getValueAt() does that under the lock and returns an invalid
    // value for a row that is gone.
    const QVariant value = getValueAt(index.row(), index.column());
    const JobInfo::ValueType type = i_cClm_a.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // An image is handed out as decoration only, and other types as display text only, so a
        // cell never offers its value in both roles.
        return type == JobInfo::ValueType::Image ? QVariant() : value;
    case Qt::DecorationRole:
        return type == JobInfo::ValueType::Image ? value : QVariant();
    case Qt::ToolTipRole:
        // A text cut short by its column's width shows whole as the cell's tool tip.
        return type == JobInfo::ValueType::Text ? value : QVariant();
    case Qt::EditRole:
    case RAW_ROLE:
        return value;
    default:
        return QVariant();
    }
}

QVariant AbJobTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= i_sKey_a.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return i_sClm_a.at(section);
    if (role == RAW_ROLE)
        return i_sKey_a.at(section);
    return QVariant();
}

Qt::ItemFlags AbJobTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && isCellEditable(index.row(), index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

bool AbJobTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isCellEditable(index.row(), index.column()))
        return false;
    const QString key = i_sKey_a.at(index.column());
    if (key == QLatin1String(JobInfo::CYCLE)) {
        bool ok = false;
        const int cycle = value.toInt(&ok);
        if (!ok || cycle < JOB_TABLE_MIN_CYCLE || cycle > JOB_TABLE_MAX_CYCLE)
            return false;
        // The parsed number is stored, not the editor's value: the text "12" becomes 12, while
        // "0", "1000" and "abc" were refused above and leave the cell as it was. Storing comes
        // before the signal, so a listener that reads the row finds the new number.
        setValueAt(cycle, index.row(), index.column());
        emit cellEdited(index.row(), key, cycle);
        return true;
    }
    emit cellEdited(index.row(), key, value);
    return true;
}

QString AbJobTableModel::getColumnName(int column) const
{
    return column >= 0 && column < i_sClm_a.size() ? i_sClm_a.at(column) : QString();
}

JobInfo::ValueType AbJobTableModel::getColumnClass(int column) const
{
    return column >= 0 && column < i_cClm_a.size() ? i_cClm_a.at(column) : JobInfo::ValueType::Text;
}

int AbJobTableModel::findColumn(const QString &key) const
{
    return int(i_sKey_a.indexOf(key));
}

QVariant AbJobTableModel::getValueAt(int row, int column) const
{
    if (column < 0 || column >= i_sKey_a.size())
        return QVariant();
    // The range check and the read share one lock, so the row cannot be removed between them.
    QMutexLocker guard(&i_oRowLock);
    if (row < 0 || row >= i_infJob_l.size())
        return QVariant();
    return i_infJob_l.at(row).get(i_sKey_a.at(column));
}

void AbJobTableModel::setValueAt(const QVariant &value, int row, int column)
{
    if (!value.isValid() || column < 0 || column >= i_sKey_a.size())
        return;
    const QString key = i_sKey_a.at(column);
    changeJob(row, [&](JobInfo &info) { info.put(key, value); });
}

bool AbJobTableModel::isCellEditable(int, int column) const
{
    const QString key = column >= 0 && column < i_sKey_a.size() ? i_sKey_a.at(column) : QString();
    return key == QLatin1String(JobInfo::CYCLE) || key == QLatin1String(JobInfo::PRINTER);
}

void AbJobTableModel::addJob(const JobInfo &info)
{
    addJobs({info});
}

void AbJobTableModel::addJobs(const QList<JobInfo> &infos)
{
    Q_ASSERT(_isOwnThread());
    // Qt needs a last row that is not before the first. With 5 rows present, adding 3 announces 5
    // to 7, but adding none would announce 5 to 4.
    if (infos.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(infos.size()) - 1);
    {
        QMutexLocker guard(&i_oRowLock);
        i_infJob_l.append(infos);
    }
    endInsertRows();
}

void AbJobTableModel::removeJob(int index)
{
    Q_ASSERT(_isOwnThread());
    if (index < 0 || index >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    {
        QMutexLocker guard(&i_oRowLock);
        i_infJob_l.removeAt(index);
    }
    endRemoveRows();
}

void AbJobTableModel::updateJob(int index, const JobInfo &info)
{
    changeJob(index, [&](JobInfo &row) { row = info; });
}

// Single-row edits go through here. The callback runs while the row lock is held, so it must not
// call this model's locking readers such as getJob() or rowCount(), or the thread would block on
// itself; it should work on the JobInfo it is given. The announcement waits until the lock is
// released.
bool AbJobTableModel::changeJob(int index, const std::function<void(JobInfo &)> &change)
{
    Q_ASSERT(_isOwnThread());
    {
        QMutexLocker guard(&i_oRowLock);
        if (index < 0 || index >= i_infJob_l.size())
            return false;
        change(i_infJob_l[index]);
    }
    _announceRow(index);
    return true;
}

void AbJobTableModel::_announceRow(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

std::optional<JobInfo> AbJobTableModel::getJob(int index) const
{
    QMutexLocker guard(&i_oRowLock);
    if (index < 0 || index >= i_infJob_l.size())
        return std::nullopt;
    return i_infJob_l.at(index);
}

// Linear search. The index holds only until rows are next sorted or removed, so a caller on
// another thread should keep the folder name rather than the number.
int AbJobTableModel::getJobIndex(const QString &subDir) const
{
    QMutexLocker guard(&i_oRowLock);
    for (int i = 0; i < i_infJob_l.size(); ++i)
        if (i_infJob_l.at(i).getSubDir() == subDir)
            return i;
    return -1;
}

bool AbJobTableModel::isExistJob(const QString &subDir) const
{
    return getJobIndex(subDir) >= 0;
}

QList<JobInfo> AbJobTableModel::getJobs() const
{
    QMutexLocker guard(&i_oRowLock);
    return i_infJob_l;
}

QList<bool> AbJobTableModel::getDirections() const
{
    // Unlike the other column lists, the directions change after construction, as sort() flips
    // them under this lock.
    QMutexLocker guard(&i_oRowLock);
    return i_bDrc_a;
}

void AbJobTableModel::sort(int column)
{
    Q_ASSERT(_isOwnThread());
    if (column < 0 || column >= i_sKey_a.size())
        return;
    // Must come before the rows move, so that views can save what they hold as persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> newRowOf;
    {
        QMutexLocker guard(&i_oRowLock);
        const JobComparator comparator(i_sKey_a.at(column), i_cClm_a.at(column),
                                       i_bDrc_a.at(column));
        // Row numbers are sorted instead of the rows, which records where each row went. order[i]
        // is the old row that lands at i, and newRowOf is its inverse: if rows C, A, B are to
        // become A, B, C, order is 1, 2, 0 and newRowOf is 2, 0, 1.
        std::vector<int> order(i_infJob_l.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return comparator(i_infJob_l.at(a), i_infJob_l.at(b));
        });
        QList<JobInfo> sorted;
        sorted.reserve(i_infJob_l.size());
        newRowOf.resize(i_infJob_l.size());
        for (int i = 0; i < int(order.size()); ++i) {
            sorted.append(i_infJob_l.at(order[i]));
            newRowOf[order[i]] = i;
        }
        i_infJob_l = std::move(sorted);
        // Flipped only after the comparator took the old value, so sorting the same column twice
        // runs once each way.
        i_bDrc_a[column] = !i_bDrc_a.at(column);
    }
    // Selections survive only if each persistent index is moved to its row's new place before
    // layoutChanged is sent. This runs after the lock is released because index() checks its
    // arguments through rowCount(), which takes that lock.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after.append(index(newRowOf.value(old.row()), old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void AbJobTableModel::fireTableStatusChanged()
{
    const int rows = rowCount();
    // An empty table has no last cell to name; its row would be -1.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

} // namespace kelp::shell
