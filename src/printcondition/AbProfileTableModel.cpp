#include "printcondition/AbProfileTableModel.h"

#include "printcondition/ProfileComparator.h"

#include "settings/DeviceProfile.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QMutexLocker>

#include <algorithm>

namespace kelp::printcondition {

AbProfileTableModel::AbProfileTableModel(QObject *parent) : QAbstractTableModel(parent) {}
AbProfileTableModel::~AbProfileTableModel() = default;

void AbProfileTableModel::_initColumns()
{
    i_sKey_a = {QLatin1String(KEY_INKSET), QLatin1String(KEY_MEDIA),
                QLatin1String(KEY_RESOLUTION), QLatin1String(KEY_VERSION),
                QLatin1String(KEY_OTHER)};
    i_sTitle_a.clear();
    for (const QString &key : std::as_const(i_sKey_a))
        i_sTitle_a.append(foundation::LiteralLocalizer::getString(key));
    i_eClass_a = QList<QMetaType::Type>(i_sKey_a.size(), QMetaType::QString);
    i_bDirection_a = QList<bool>(i_sKey_a.size(), true);
    i_bFilter_a = {true, true, true, true, false};
    i_sLimit_a.clear();
    i_sCurrentLimit_a.clear();
    for (int c = 0; c < i_sKey_a.size(); ++c) {
        i_sLimit_a.append(i_bFilter_a.value(c) ? std::set<QString>{_getAllName()}
                                               : std::set<QString>{});
        i_sCurrentLimit_a.append(_getAllName());
    }
}

QString AbProfileTableModel::_getAllName() const
{
    return QLatin1Char(' ') + foundation::LiteralLocalizer::getString(QStringLiteral("v001"));
}

QVariant AbProfileTableModel::getValueAt(int row, int column) const
{
    QMutexLocker guard(&i_oLock);
    if (column < 0 || column >= getColumnCount())
        return {};
    if (row == 0)
        return i_sCurrentLimit_a.value(column);
    if (row < 0 || row > i_infDisp_l.size())
        return {};
    return i_infDisp_l.at(row - 1).get(i_sKey_a.at(column));
}

bool AbProfileTableModel::isCellEditable(int row, int column) const
{
    return row == 0 && i_bFilter_a.value(column);
}

void AbProfileTableModel::setValueAt(const QVariant &value, int row, int column)
{
    QMutexLocker guard(&i_oLock);
    if (column < 0 || column >= getColumnCount())
        return;
    if (row == 0) {
        if (!value.isNull())
            i_sCurrentLimit_a[column] = value.toString();
    } else if (row > 0 && row <= i_infDisp_l.size()) {
        i_infDisp_l[row - 1].put(i_sKey_a.at(column), value);
    }
}

void AbProfileTableModel::sort(int column)
{
    QMutexLocker guard(&i_oLock);
    if (column < 0 || column >= getColumnCount())
        return;
    const ProfileComparator comparator(i_sKey_a.at(column), i_eClass_a.at(column),
                                       i_bDirection_a.at(column));
    std::stable_sort(i_infDisp_l.begin(), i_infDisp_l.end(), comparator);
    i_bDirection_a[column] = !i_bDirection_a.at(column);
}

void AbProfileTableModel::setLimitItem(const QString &key, const QString &item)
{
    QMutexLocker guard(&i_oLock);
    const int column = int(i_sKey_a.indexOf(key));
    if (column >= 0)
        i_sCurrentLimit_a[column] = item;
}

void AbProfileTableModel::setCurrentProfile(const std::optional<ProfileInfo> &profile)
{
    QMutexLocker guard(&i_oLock);
    i_infCurrent = profile;
}

void AbProfileTableModel::limit()
{
    QMutexLocker guard(&i_oLock);
    const QString all = _getAllName();
    i_infDisp_l.clear();
    for (const ProfileInfo &row : std::as_const(i_infAll_l)) {
        bool pass = true;
        for (int c = 0; c < getColumnCount() && pass; ++c) {
            if (!i_bFilter_a.value(c))
                continue;
            const QString &item = i_sCurrentLimit_a.at(c);
            pass = item == all || item == row.getString(i_sKey_a.at(c));
        }
        if (pass)
            i_infDisp_l.append(row);
    }
}

void AbProfileTableModel::widenLimit(const QString &key)
{
    QMutexLocker guard(&i_oLock);
    const QString all = _getAllName();
    for (int c = getColumnCount() - 1; c >= 0 && i_infDisp_l.isEmpty(); --c) {
        if (!i_bFilter_a.value(c) || i_sKey_a.at(c) == key || i_sCurrentLimit_a.at(c) == all)
            continue;
        i_sCurrentLimit_a[c] = all;
        limit();
    }
}

bool AbProfileTableModel::isSelectionChanged(const QString &key, const QString &item) const
{
    QMutexLocker guard(&i_oLock);
    const int column = int(i_sKey_a.indexOf(key));
    if (column < 0)
        return false;
    return i_sCurrentLimit_a.at(column) != item;
}

bool AbProfileTableModel::isExistProfile(const QString &name) const
{
    QMutexLocker guard(&i_oLock);
    return std::any_of(i_infAll_l.begin(), i_infAll_l.end(), [&name](const ProfileInfo &row) {
        return row.getName().compare(name, Qt::CaseInsensitive) == 0;
    });
}

void AbProfileTableModel::initialLimit(const settings::DeviceProfile &profile)
{
    QMutexLocker guard(&i_oLock);
    i_sCurrentLimit_a[0] = profile.getInksetName();
    i_sCurrentLimit_a[1] = profile.getMediaName();
    i_sCurrentLimit_a[2] = _getAllName();
    i_sCurrentLimit_a[3] = profile.getVersionName();
    limit();
}

int AbProfileTableModel::getProfileIndex(const QString &name) const
{
    QMutexLocker guard(&i_oLock);
    for (int i = 0; i < i_infDisp_l.size(); ++i)
        if (i_infDisp_l.at(i).getName().compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    return -1;
}

std::optional<ProfileInfo> AbProfileTableModel::getProfile(int row) const
{
    QMutexLocker guard(&i_oLock);
    if (row <= 0 || row > i_infDisp_l.size())
        return std::nullopt;
    return i_infDisp_l.at(row - 1);
}

std::optional<QStringList> AbProfileTableModel::getLimitItems(const QString &key) const
{
    QMutexLocker guard(&i_oLock);
    const int column = int(i_sKey_a.indexOf(key));
    if (column < 0 || !i_bFilter_a.value(column))
        return std::nullopt;
    QStringList items;
    for (const QString &item : i_sLimit_a.at(column))
        items.append(item);
    return items;
}

void AbProfileTableModel::addProfile(const ProfileInfo &row)
{
    QMutexLocker guard(&i_oLock);
    i_infAll_l.append(row);
    i_infDisp_l.append(row);
}

void AbProfileTableModel::addLimitItem(const ProfileInfo &row)
{
    QMutexLocker guard(&i_oLock);
    for (int c = 0; c < getColumnCount(); ++c)
        if (i_bFilter_a.value(c))
            i_sLimit_a[c].insert(row.getString(i_sKey_a.at(c)));
}

void AbProfileTableModel::fireTableDataChanged()
{
    beginResetModel();
    endResetModel();
}

int AbProfileTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : getRowCount();
}

int AbProfileTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : getColumnCount();
}

QVariant AbProfileTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return getValueAt(index.row(), index.column());
}

bool AbProfileTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isCellEditable(index.row(), index.column()))
        return false;
    setValueAt(value, index.row(), index.column());
    emit dataChanged(index, index);
    return true;
}

QVariant AbProfileTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return getColumnName(section);
}

Qt::ItemFlags AbProfileTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isCellEditable(index.row(), index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

} // namespace kelp::printcondition
