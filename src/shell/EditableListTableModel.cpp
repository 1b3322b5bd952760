/*
 * Supplies the column set of an editable job list and two bulk edits over given rows. Both edits
 * go row by row through the inherited changeJob, handing it a small function that alters that
 * row's JobInfo.
 */
#include "shell/EditableListTableModel.h"

namespace kelp::shell {

namespace {

using EditableListType = JobInfo::ValueType;

const QList<AbJobTableModel::Column> &editableListColumns()
{
    // Built once on the first call and kept until the program ends, so the reference returned
    // stays valid for every model.
    static const QList<AbJobTableModel::Column> c_aColumn = {
        {JobInfo::GROUP, EditableListType::Text},    {JobInfo::FILE, EditableListType::Text},
        {JobInfo::FORMAT, EditableListType::Text},   {JobInfo::THUMB, EditableListType::Image},
        {JobInfo::STAT, EditableListType::Text},     {JobInfo::FILESIZE, EditableListType::Long},
        {JobInfo::RIPDATA, EditableListType::Text},  {JobInfo::DATE, EditableListType::Date},
        {JobInfo::CYCLE, EditableListType::Integer},
    };
    return c_aColumn;
}

} // namespace

EditableListTableModel::EditableListTableModel(int method, QObject *parent)
    : EditableListTableModel(method, editableListColumns(), parent)
{
}

EditableListTableModel::EditableListTableModel(int method, const QList<Column> &columns,
                                               QObject *parent)
    : AbGroupJobTableModel(columns, parent), i_idxMethod(method)
{
}

void EditableListTableModel::updateGroupPrinter(const QList<int> &rows, int printerNo,
                                                const QString &printerName)
{
    // Number and name are set within one changeJob call, so they change together. The lambda
    // captures the parameters by reference, so it must run before changeJob returns.
    for (const int row : rows)
        changeJob(row, [&](JobInfo &info) {
            info.setPrinterNo(printerNo);
            info.put(QString::fromLatin1(JobInfo::PRINTER), printerName);
        });
}

void EditableListTableModel::updateGroupCycle(const QList<int> &rows, int cycle)
{
    // Rows {2, 5} with cycle 3 give two separate changes, each putting 3 under CYCLE; an empty
    // list changes nothing.
    for (const int row : rows)
        changeJob(row,
                  [&](JobInfo &info) { info.put(QString::fromLatin1(JobInfo::CYCLE), cycle); });
}

} // namespace kelp::shell
