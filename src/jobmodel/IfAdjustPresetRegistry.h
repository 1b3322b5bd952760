// What the job documents ask of the adjustment preset registries of the print-settings
// subsystem (colour adjustment, separation adjustment, special colour adjustment, colour
// replacement, device adjustment), per printer. That subsystem installs the real registries;
// until then none holds a preset but the device adjustment's default. Tests install their own
// and put the previous one back. Any thread; the installed object must outlive its use.
#pragma once

#include <QtCore/QString>

#include <optional>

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
    // The name of the printer's default device adjust preset; here the text of
    // DEVICE_ADJUST_DEFAULT_LITERAL, which the registry always creates.
    virtual QString getDeviceAdjustDefaultName(int printerNo) const;
    // Whether the printer's device adjust registry holds a preset of that name (letter case
    // ignored); here only the default one.
    virtual bool isExistDeviceAdjust(int printerNo, const QString &name) const;
    // The preset files of the device adjust and print-area controllers (job backup); a null
    // text when there is no controller.
    virtual QString getDeviceAdjustPath(int printerNo, const QString &name) const;
    virtual QString getPrintAreaPath(int printerNo, const QString &name) const;

    // The registries by the folder below "Adjust" that holds their presets.
    enum class PresetKind { ColorAdjust, SeparationAdjust, DeviceAdjust, PrintArea, ColorReplace,
                            SpecialColorAdjust };
    // The kind owning a path relative to the installation's Adjust folder ("Color/0105/x"),
    // by its first component (letter case ignored); none for other folders.
    static std::optional<PresetKind> presetKindOf(const QString &adjustRelative);
    // A restore is about to replace the preset file named (without extension): the printer's
    // registry of that kind drops its loaded copy. Nothing here.
    virtual void disposePreset(int printerNo, PresetKind kind, const QString &name) const;
    // A restore added a preset file: the printer's registry of that kind lists its folder
    // again. Nothing here.
    virtual void listupPresets(int printerNo, PresetKind kind) const;

    static constexpr const char *DEVICE_ADJUST_DEFAULT_LITERAL = "v016";

    // The installed registry, or one that holds no preset.
    static const IfAdjustPresetRegistry &getInstance();
    // Installs registry (nullptr: the empty one); answers the previous one.
    static const IfAdjustPresetRegistry *setInstance(const IfAdjustPresetRegistry *registry);
};

} // namespace kelp::jobmodel
