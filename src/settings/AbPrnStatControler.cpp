#include "settings/AbPrnStatControler.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

AbPrnStatControler::~AbPrnStatControler() = default;

std::shared_ptr<const AbPrnStat> AbPrnStatControler::getStatus() const
{
    return nullptr;
}

int AbPrnStatControler::getValidInktype(int slot) const
{
    const std::shared_ptr<AbPropPrnSetup> setup = getSetupProperty();
    if (!setup || setup->getBoolean(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_INKSET)))
        return _getStatusInktype(slot);
    return setup->getInktype(slot);
}

int AbPrnStatControler::getValidColorset(int slot) const
{
    const std::shared_ptr<AbPropPrnSetup> setup = getSetupProperty();
    if (!setup || setup->getBoolean(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_INKSET)))
        return _getStatusColorset(slot);
    return setup->getColorset(slot);
}

} // namespace kelp::settings
