// The controller of the device adjust presets of one printer model, flat in
// "Adjust/Device/<code><sub>/", with two read-only default entries: the text of "v016" (every
// item on the printer's own setting, also the default name) and the text of "v017" (every item
// on the device profile's value), recreated at construction when missing. Made and kept by
// DeviceAdjustControlers; thread use as AbAdjustControler.
#pragma once

#include "printsettings/AbDefaultAdjustControler.h"

namespace kelp::printsettings {

class PropDeviceAdjust;

class DeviceAdjustControler final : public AbDefaultAdjustControler {
public:
    static constexpr const char *DEFAULT_PANEL_LITERAL = "v016";
    static constexpr const char *DEFAULT_PROFILE_LITERAL = "v017";

    // Makes the model's folder when missing, lists it and recreates the default entries.
    explicit DeviceAdjustControler(const settings::ModelItem &model);
    ~DeviceAdjustControler() override;

    // A new preset on the printer's own settings, removable, entered but not saved (an existing
    // file of that name is loaded instead); nullptr for a default name or a name that is no
    // single file name.
    std::shared_ptr<PropDeviceAdjust> newProperty(const QString &name);
    // The loaded preset; otherwise a preset made as newProperty makes it (a default name too).
    std::shared_ptr<PropDeviceAdjust> getProperty(const QString &name);

protected:
    void _initConcrete() override;
    std::shared_ptr<settings::AbTextProperty> _createProperty(const QString &name) override;
    void _checkDefaultProperty();
};

} // namespace kelp::printsettings
