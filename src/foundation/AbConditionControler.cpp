#include "foundation/AbConditionControler.h"

namespace kelp::foundation {

bool AbConditionControler::addCondition(const QString &, int, QObject *)
{
    return false;
}

bool AbConditionControler::forcePort(const QString &, bool, QObject *)
{
    return false;
}

bool AbConditionControler::removeAllHotFolderFiles(QObject *)
{
    return false;
}

bool AbConditionControler::removeAllCondition(QObject *)
{
    return false;
}

} // namespace kelp::foundation
