/*
 * Gives the base model its fixed columns for printer-command jobs; unlike the editable list, it
 * has no group, format, thumbnail or RIP data column.
 */
#include "shell/MpVqxListTableModel.h"

namespace kelp::shell {

namespace {

using MpVqxType = JobInfo::ValueType;

const QList<AbJobTableModel::Column> &mpVqxListColumns()
{
    // Built once, on first use; PRINTER leads the order.
    static const QList<AbJobTableModel::Column> c_aColumn = {
        {JobInfo::PRINTER, MpVqxType::Text}, {JobInfo::FILE, MpVqxType::Text},
        {JobInfo::STAT, MpVqxType::Text},    {JobInfo::FILESIZE, MpVqxType::Long},
        {JobInfo::DATE, MpVqxType::Date},    {JobInfo::CYCLE, MpVqxType::Integer},
    };
    return c_aColumn;
}

} // namespace

MpVqxListTableModel::MpVqxListTableModel(QObject *parent)
    : VqxListTableModel(mpVqxListColumns(), parent)
{
}

} // namespace kelp::shell
