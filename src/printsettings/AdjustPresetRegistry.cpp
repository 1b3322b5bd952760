#include "printsettings/AdjustPresetRegistry.h"

#include "printsettings/ClColorAdjustControlers.h"
#include "printsettings/SpColorAdjustControlers.h"

namespace kelp::printsettings {

AdjustPresetRegistry &AdjustPresetRegistry::getInstance()
{
    static AdjustPresetRegistry c_snglThis;
    return c_snglThis;
}

void AdjustPresetRegistry::install()
{
    jobmodel::IfAdjustPresetRegistry::setInstance(&getInstance());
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

} // namespace kelp::printsettings
