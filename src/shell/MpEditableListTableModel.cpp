/*
 * Defines the columns of the editable job list and hands them to the base model, which gets
 * nothing else but the method and the parent.
 */
#include "shell/MpEditableListTableModel.h"

namespace kelp::shell {

namespace {

using MpEditableType = JobInfo::ValueType;

const QList<AbJobTableModel::Column> &mpEditableListColumns()
{
    // Built on the first call and then shared by all instances; list order is column order, so
    // PRINTER must stay first.
    static const QList<AbJobTableModel::Column> c_aColumn = {
        {JobInfo::PRINTER, MpEditableType::Text},  {JobInfo::GROUP, MpEditableType::Text},
        {JobInfo::FILE, MpEditableType::Text},     {JobInfo::FORMAT, MpEditableType::Text},
        {JobInfo::THUMB, MpEditableType::Image},   {JobInfo::STAT, MpEditableType::Text},
        {JobInfo::FILESIZE, MpEditableType::Long}, {JobInfo::RIPDATA, MpEditableType::Text},
        {JobInfo::DATE, MpEditableType::Date},     {JobInfo::CYCLE, MpEditableType::Integer},
    };
    return c_aColumn;
}

} // namespace

MpEditableListTableModel::MpEditableListTableModel(int method, QObject *parent)
    : EditableListTableModel(method, mpEditableListColumns(), parent)
{
}

} // namespace kelp::shell
