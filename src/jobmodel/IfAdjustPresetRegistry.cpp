#include "jobmodel/IfAdjustPresetRegistry.h"

#include "foundation/LiteralLocalizer.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {
std::atomic<const IfAdjustPresetRegistry *> c_pIfAdjustPresetRegistryInstalled{nullptr};
}

QString IfAdjustPresetRegistry::getColorAdjustPath(int, const QString &, const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistColorAdjust(int, const QString &, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getSeparationAdjustPath(int, const QString &,
                                                        const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistSeparationAdjust(int, const QString &, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getSpecialColorAdjustPath(int, int, const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistSpecialColorAdjust(int, int, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getColorReplacePath(int, const QString &, int,
                                                    const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistColorReplace(int, const QString &, int, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getDeviceAdjustDefaultName(int) const
{
    return foundation::LiteralLocalizer::getString(
        QString::fromLatin1(DEVICE_ADJUST_DEFAULT_LITERAL));
}

bool IfAdjustPresetRegistry::isExistDeviceAdjust(int printerNo, const QString &name) const
{
    return !name.isEmpty() &&
           name.compare(getDeviceAdjustDefaultName(printerNo), Qt::CaseInsensitive) == 0;
}

const IfAdjustPresetRegistry &IfAdjustPresetRegistry::getInstance()
{
    static const IfAdjustPresetRegistry empty;
    const IfAdjustPresetRegistry *installed = c_pIfAdjustPresetRegistryInstalled.load();
    return installed ? *installed : empty;
}

const IfAdjustPresetRegistry *
IfAdjustPresetRegistry::setInstance(const IfAdjustPresetRegistry *registry)
{
    return c_pIfAdjustPresetRegistryInstalled.exchange(registry);
}

} // namespace kelp::jobmodel
