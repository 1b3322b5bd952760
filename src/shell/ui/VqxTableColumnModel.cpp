/*
 * Binds the shared job table column model to its own pair of settings-key patterns.
 */
#include "shell/ui/VqxTableColumnModel.h"

namespace kelp::shell {

VqxTableColumnModel::VqxTableColumnModel(AbJobTabler &observer, QObject *parent)
    : AbJobTableColumnModel(observer, QStringLiteral("wVqx%1"), QStringLiteral("cVqx%1"), parent)
{
}

} // namespace kelp::shell
