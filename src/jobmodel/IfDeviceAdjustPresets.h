// The printer's device-adjustment presets as the print parameters use them: the default
// preset's name and whether a preset exists. The print-settings subsystem installs its preset
// registry here; until then only the default preset exists. Process-wide, any thread; the
// installed object must outlive its use.
#pragma once

#include <QtCore/QString>

namespace kelp::jobmodel {

class IfDeviceAdjustPresets {
public:
    // The default preset's name is the text of this literal.
    static constexpr const char *DEFAULT_PRESET_LITERAL = "v016";

    virtual ~IfDeviceAdjustPresets() = default;

    static IfDeviceAdjustPresets &getInstance();
    // Installs presets (nullptr puts the default back) and answers the previous one.
    static IfDeviceAdjustPresets *setInstance(IfDeviceAdjustPresets *presets);

    virtual QString getDefaultPresetName(int printerNo) const;
    // Whether the printer's registry holds a preset of that name (letter case ignored).
    virtual bool isExistPreset(int printerNo, const QString &name) const;
};

} // namespace kelp::jobmodel
