/*
 * Hands the common job-table column model its own pair of settings-key patterns.
 */
#include "shell/ui/EditableTableColumnModel.h"

namespace kelp::shell {

EditableTableColumnModel::EditableTableColumnModel(AbJobTabler &observer, QObject *parent)
    : AbJobTableColumnModel(observer, QStringLiteral("wEdt%1"), QStringLiteral("cEdt%1"), parent)
{
}

} // namespace kelp::shell
