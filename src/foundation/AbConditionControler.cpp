/*
 * Gives each operation of the base controller a default that changes nothing and shows no message.
 * A derived class overrides what it supports; for the rest, callers get false, an empty list or
 * the fixed numbers below.
 */
#include "foundation/AbConditionControler.h"

#include "foundation/values/STRING.h"

namespace kelp::foundation {

int AbConditionControler::getPrinterNo() const
{
    return 0;
}

int AbConditionControler::getMethod() const
{
    return -1;
}

bool AbConditionControler::addCondition(const QString &, bool, QObject *)
{
    return false;
}

bool AbConditionControler::removeCondition(const QString &, QObject *)
{
    return false;
}

bool AbConditionControler::copyCondition(const QString &, const QString &, QObject *)
{
    return false;
}

bool AbConditionControler::renameCondition(const QString &, const QString &, QObject *)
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

bool AbConditionControler::isExistCondition(const QString &)
{
    // Every name counts as absent, in line with the empty list from enumAllCondition.
    return false;
}

QStringList AbConditionControler::enumAllCondition() const
{
    return {};
}

void AbConditionControler::disposeProperty(const QString &) {}

bool AbConditionControler::checkConditionName(const QString &, STRING &) const
{
    // The message is left as the caller passed it, so this refusal brings no text.
    return false;
}

bool AbConditionControler::checkConditionCount() const
{
    // Reads as no room left, so a caller that asks first adds nothing.
    return false;
}

} // namespace kelp::foundation
