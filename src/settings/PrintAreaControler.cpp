/*
 * Answers every preset query as if none existed, whatever name is asked for: null, false and an
 * empty string.
 */
#include "settings/PrintAreaControler.h"

#include "settings/AbPropArea.h"

namespace kelp::settings {

std::shared_ptr<AbPropArea> PrintAreaControler::getProperty(const QString &)
{
    return nullptr;
}

bool PrintAreaControler::isExistProperty(const QString &) const
{
    return false;
}

QString PrintAreaControler::getDefaultPropertyName() const
{
    return QString();
}

} // namespace kelp::settings
