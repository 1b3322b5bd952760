// What the job documents ask of the adjustment preset registries of the print-settings
// subsystem (colour adjustment, separation adjustment, special colour adjustment, colour
// replacement), per printer. That subsystem installs the real registries; until then none
// holds a preset. Tests install their own and put the previous one back. Any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::jobmodel {

class IfAdjustPresetRegistry {
public:
    virtual ~IfAdjustPresetRegistry() = default;

    // The preset file of the printer's colour (separation) adjustment controller, in the folder
    // of the device profile; a null text when there is no controller.
    virtual QString getColorAdjustPath(int printerNo, const QString &deviceProfile,
                                       const QString &name) const;
    virtual bool isExistColorAdjust(int printerNo, const QString &deviceProfile,
                                    const QString &name) const;
    virtual QString getSeparationAdjustPath(int printerNo, const QString &deviceProfile,
                                            const QString &name) const;
    virtual bool isExistSeparationAdjust(int printerNo, const QString &deviceProfile,
                                         const QString &name) const;
    // Special colour presets are kept for each special colour set.
    virtual QString getSpecialColorAdjustPath(int printerNo, int specialColorset,
                                              const QString &name) const;
    virtual bool isExistSpecialColorAdjust(int printerNo, int specialColorset,
                                           const QString &name) const;
    // Colour replacement presets are kept per device profile and special ink set.
    virtual QString getColorReplacePath(int printerNo, const QString &deviceProfile, int inkset,
                                        const QString &name) const;
    virtual bool isExistColorReplace(int printerNo, const QString &deviceProfile, int inkset,
                                     const QString &name) const;

    // The installed registry, or one that holds no preset.
    static const IfAdjustPresetRegistry &getInstance();
    // Installs registry (nullptr: the empty one); answers the previous one.
    static const IfAdjustPresetRegistry *setInstance(const IfAdjustPresetRegistry *registry);
};

} // namespace kelp::jobmodel
