/*
 * Supplies a fixed five-column layout, each column a JobInfo key paired with its value type, and
 * hands it to the base table model through two chained constructors.
 */
#include "shell/VqxListTableModel.h"

namespace kelp::shell {

namespace {

using VqxListType = JobInfo::ValueType;

const QList<AbJobTableModel::Column> &vqxListColumns()
{
    static const QList<AbJobTableModel::Column> c_aColumn = {
        {JobInfo::FILE, VqxListType::Text},     {JobInfo::STAT, VqxListType::Text},
        {JobInfo::FILESIZE, VqxListType::Long}, {JobInfo::DATE, VqxListType::Date},
        {JobInfo::CYCLE, VqxListType::Integer},
    };
    return c_aColumn;
}

} // namespace

VqxListTableModel::VqxListTableModel(QObject *parent) : VqxListTableModel(vqxListColumns(), parent)
{
}

// Lets a derived class pass its own columns in place of the default list.
VqxListTableModel::VqxListTableModel(const QList<Column> &columns, QObject *parent)
    : AbJobTableModel(columns, parent)
{
}

} // namespace kelp::shell
