/*
 * Holds the printer rows behind one lock and presents them to Qt views. getKeys fixes the column
 * order: titles, column search and cell lookup go through it, so a new column starts there and
 * needs its value in PrinterInfo. Changes are announced to Qt while the lock is held, and views
 * may answer by reading back through rowCount and data on the same thread, which is why the mutex
 * must be recursive.
 */
#include "printers/PrinterTableModel.h"

#include "foundation/logging/LiteralLocalizer.h"

namespace kelp::printers {

PrinterTableModel::PrinterTableModel(QObject *parent) : QAbstractTableModel(parent) {}

PrinterTableModel::~PrinterTableModel() = default;

QStringList PrinterTableModel::getKeys()
{
    return {QString::fromLatin1(PrinterInfo::NUMBER), QString::fromLatin1(PrinterInfo::NAME),
            QString::fromLatin1(PrinterInfo::MODEL), QString::fromLatin1(PrinterInfo::COLOR),
            QString::fromLatin1(PrinterInfo::PORT)};
}

QStringList PrinterTableModel::getTitles()
{
    QStringList titles;
    for (const QString &key : getKeys())
        titles << foundation::LiteralLocalizer::getString(key);
    return titles;
}

// An unknown key gives -1, as indexOf does.
int PrinterTableModel::findColumn(const QString &key) const
{
    return int(getKeys().indexOf(key));
}

void PrinterTableModel::addPrinter(const PrinterInfo &row)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The new row's index equals the old size: with three rows, first and last are both 3. Qt
    // needs this announcement before the list changes.
    beginInsertRows(QModelIndex(), int(i_oRow_l.size()), int(i_oRow_l.size()));
    i_oRow_l.append(row);
    endInsertRows();
}

void PrinterTableModel::removePrinter(int index)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (index < 0 || index >= i_oRow_l.size())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    i_oRow_l.removeAt(index);
    endRemoveRows();
}

void PrinterTableModel::updatePrinter(const PrinterInfo &row, int index)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (index < 0 || index >= i_oRow_l.size())
        return;
    i_oRow_l[index] = row;
    // One signal covers the whole row, from column 0 to the last.
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

PrinterInfo PrinterTableModel::getPrinter(int index) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // An index out of range gives an empty row, whose strings are empty and whose integers read 0.
    return index >= 0 && index < i_oRow_l.size() ? i_oRow_l[index] : PrinterInfo();
}

int PrinterTableModel::getPrinterIndex(int number) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    for (int i = 0; i < i_oRow_l.size(); ++i) {
        if (i_oRow_l[i].getInteger(QString::fromLatin1(PrinterInfo::NUMBER)) == number)
            return i;
    }
    return -1;
}

// Names are compared exactly, including case.
int PrinterTableModel::getPrinterIndex(const QString &name) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    for (int i = 0; i < i_oRow_l.size(); ++i) {
        if (i_oRow_l[i].getString(QString::fromLatin1(PrinterInfo::NAME)) == name)
            return i;
    }
    return -1;
}

bool PrinterTableModel::isExistPrinter(int number) const
{
    return getPrinterIndex(number) >= 0;
}

int PrinterTableModel::rowCount(const QModelIndex &parent) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // A table has no child rows, so a valid parent reports 0.
    return parent.isValid() ? 0 : int(i_oRow_l.size());
}

int PrinterTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(getKeys().size());
}

QVariant PrinterTableModel::data(const QModelIndex &index, int role) const
{
    // A text wider than its column stays readable whole as the cell's tip.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // An index kept from before a removal may point past the end; it gets no value.
    if (index.row() >= i_oRow_l.size())
        return QVariant();
    return i_oRow_l[index.row()].get(getKeys().value(index.column()));
}

QVariant PrinterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and the other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return getTitles().value(section);
}

Qt::ItemFlags PrinterTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace kelp::printers
