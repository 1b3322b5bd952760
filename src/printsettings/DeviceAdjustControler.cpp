/*
 * Supplies the folder, the preset class and the two default entries to the shared preset handling
 * of the base. User presets and the panel default are of TYPE_OPNL, the profile default of
 * TYPE_PROF.
 */
#include "printsettings/DeviceAdjustControler.h"

#include "printsettings/PropDeviceAdjust.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/LiteralLocalizer.h"

namespace kelp::printsettings {

DeviceAdjustControler::DeviceAdjustControler(const settings::ModelItem &model)
    : AbDefaultAdjustControler(model)
{
    // Run here and not in the base constructor, because virtual calls reach this class's overrides
    // only once the base is built.
    _initialize();
    _checkDefaultProperty();
}

DeviceAdjustControler::~DeviceAdjustControler() = default;

void DeviceAdjustControler::_initConcrete()
{
    i_sDirProp = i_envApp->queryDeviceAdjustDir();
}

std::shared_ptr<PropDeviceAdjust> DeviceAdjustControler::newProperty(const QString &name)
{
    // The cast is unchecked; it relies on _createProperty and both default makers producing
    // nothing but PropDeviceAdjust.
    return std::static_pointer_cast<PropDeviceAdjust>(_newUserProperty(name));
}

std::shared_ptr<PropDeviceAdjust> DeviceAdjustControler::getProperty(const QString &name)
{
    return std::static_pointer_cast<PropDeviceAdjust>(_openProperty(name));
}

std::shared_ptr<settings::AbTextProperty>
DeviceAdjustControler::_createProperty(const QString &name)
{
    return std::make_shared<PropDeviceAdjust>(this, name, PropDeviceAdjust::TYPE_OPNL, true);
}

void DeviceAdjustControler::_checkDefaultProperty()
{
    using foundation::LiteralLocalizer;
    const QString panel = LiteralLocalizer::getString(QString::fromLatin1(DEFAULT_PANEL_LITERAL));
    _ensureDefault(panel, [this, panel] {
        return std::make_shared<PropDeviceAdjust>(this, panel, PropDeviceAdjust::TYPE_OPNL, false);
    });
    {
        // The lock covers only the name's assignment; _ensureDefault is called outside it.
        std::scoped_lock guard(i_oLock);
        i_sPropDefault = panel;
    }
    const QString profile =
        LiteralLocalizer::getString(QString::fromLatin1(DEFAULT_PROFILE_LITERAL));
    _ensureDefault(profile, [this, profile] {
        return std::make_shared<PropDeviceAdjust>(this, profile, PropDeviceAdjust::TYPE_PROF,
                                                  false);
    });
}

} // namespace kelp::printsettings
