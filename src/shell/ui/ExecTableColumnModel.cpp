/*
 * Differs from the other job-table column models only in its settings-key patterns.
 */
#include "shell/ui/ExecTableColumnModel.h"

namespace kelp::shell {

ExecTableColumnModel::ExecTableColumnModel(AbJobTabler &observer, QObject *parent)
    : AbJobTableColumnModel(observer, QStringLiteral("wExc%1"), QStringLiteral("cExc%1"), parent)
{
}

} // namespace kelp::shell
