/*
 * Default answers for device-adjustment presets when no registry is installed: the printer number
 * is ignored and one preset exists, the localized default. getInstance() picks the object in the
 * atomic slot or a static one of this class.
 */
#include "jobmodel/IfDeviceAdjustPresets.h"

#include "foundation/LiteralLocalizer.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

std::atomic<IfDeviceAdjustPresets *> c_pIfDeviceAdjustPresets{nullptr};

} // namespace

IfDeviceAdjustPresets &IfDeviceAdjustPresets::getInstance()
{
    static IfDeviceAdjustPresets defaultPresets;
    IfDeviceAdjustPresets *installed = c_pIfDeviceAdjustPresets.load();
    return installed ? *installed : defaultPresets;
}

IfDeviceAdjustPresets *IfDeviceAdjustPresets::setInstance(IfDeviceAdjustPresets *presets)
{
    return c_pIfDeviceAdjustPresets.exchange(presets);
}

QString IfDeviceAdjustPresets::getDefaultPresetName(int printerNo) const
{
    (void)printerNo;
    return foundation::LiteralLocalizer::getString(QString::fromLatin1(DEFAULT_PRESET_LITERAL));
}

// The name is compared with the virtual getDefaultPresetName(), so an override of that method also
// moves this check.
bool IfDeviceAdjustPresets::isExistPreset(int printerNo, const QString &name) const
{
    // The registry always creates its default preset, so that one is there without a registry.
    return !name.isEmpty() &&
           name.compare(getDefaultPresetName(printerNo), Qt::CaseInsensitive) == 0;
}

} // namespace kelp::jobmodel
