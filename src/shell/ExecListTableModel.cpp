/*
 * Binds the grouped job table to a fixed set of five columns and to one printer number, which
 * cannot change after construction.
 */
#include "shell/ExecListTableModel.h"

namespace kelp::shell {

namespace {

using ExecListType = JobInfo::ValueType;

const QList<AbJobTableModel::Column> &execListColumns()
{
    // Shared by the models of all printers and never destroyed before them, as it is a
    // function-local static.
    static const QList<AbJobTableModel::Column> c_aColumn = {
        {JobInfo::FILE, ExecListType::Text},   {JobInfo::THUMB, ExecListType::Image},
        {JobInfo::STAT, ExecListType::Text},   {JobInfo::DATE, ExecListType::Date},
        {JobInfo::METHOD, ExecListType::Text},
    };
    return c_aColumn;
}

} // namespace

ExecListTableModel::ExecListTableModel(int printerNo, QObject *parent)
    : AbGroupJobTableModel(execListColumns(), parent), i_nmPrn(printerNo)
{
}

} // namespace kelp::shell
