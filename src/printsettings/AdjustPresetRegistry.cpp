#include "printsettings/AdjustPresetRegistry.h"

#include "printsettings/ClColorAdjustControlers.h"
#include "printsettings/ColorReplaceControlers.h"
#include "printsettings/DeviceAdjustControlers.h"
#include "printsettings/PrintAreaControlers.h"
#include "printsettings/SpColorAdjustControlers.h"
#include "printsettings/SpecialColorAdjustControlers.h"

#include "settings/SpecialInksetItem.h"

namespace kelp::printsettings {

AdjustPresetRegistry &AdjustPresetRegistry::getInstance()
{
    static AdjustPresetRegistry c_snglThis;
    return c_snglThis;
}

void AdjustPresetRegistry::install()
{
    jobmodel::IfAdjustPresetRegistry::setInstance(&getInstance());
    PrintAreaControlers::install();
    ClColorAdjustControlers::registerClass();
    SpColorAdjustControlers::registerClass();
}

QString AdjustPresetRegistry::getColorAdjustPath(int printerNo, const QString &deviceProfile,
                                                 const QString &name) const
{
    const auto controler = ClColorAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(deviceProfile, name) : QString();
}

bool AdjustPresetRegistry::isExistColorAdjust(int printerNo, const QString &deviceProfile,
                                              const QString &name) const
{
    const auto controler = ClColorAdjustControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(deviceProfile, name);
}

QString AdjustPresetRegistry::getSeparationAdjustPath(int printerNo, const QString &deviceProfile,
                                                      const QString &name) const
{
    const auto controler = SpColorAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(deviceProfile, name) : QString();
}

bool AdjustPresetRegistry::isExistSeparationAdjust(int printerNo, const QString &deviceProfile,
                                                   const QString &name) const
{
    const auto controler = SpColorAdjustControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(deviceProfile, name);
}

namespace {

// The sub-folders of special colour presets are keyed by the set's code only.
std::optional<settings::SpecialInksetItem> presetInksetOf(int code)
{
    return settings::SpecialInksetItem(code, QString(), {});
}

} // namespace

QString AdjustPresetRegistry::getSpecialColorAdjustPath(int printerNo, int specialColorset,
                                                        const QString &name) const
{
    const auto controler = SpecialColorAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(presetInksetOf(specialColorset), name)
                     : QString();
}

bool AdjustPresetRegistry::isExistSpecialColorAdjust(int printerNo, int specialColorset,
                                                     const QString &name) const
{
    const auto controler = SpecialColorAdjustControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(presetInksetOf(specialColorset), name);
}

QString AdjustPresetRegistry::getColorReplacePath(int printerNo, const QString &deviceProfile,
                                                  int inkset, const QString &name) const
{
    const auto controler = ColorReplaceControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(deviceProfile, inkset, name) : QString();
}

bool AdjustPresetRegistry::isExistColorReplace(int printerNo, const QString &deviceProfile,
                                               int inkset, const QString &name) const
{
    const auto controler = ColorReplaceControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(deviceProfile, inkset, name);
}

QString AdjustPresetRegistry::getDeviceAdjustDefaultName(int printerNo) const
{
    const auto controler = DeviceAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getDefaultPropertyName()
                     : IfAdjustPresetRegistry::getDeviceAdjustDefaultName(printerNo);
}

bool AdjustPresetRegistry::isExistDeviceAdjust(int printerNo, const QString &name) const
{
    const auto controler = DeviceAdjustControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(name);
}

} // namespace kelp::printsettings
