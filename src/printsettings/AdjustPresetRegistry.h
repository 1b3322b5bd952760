// The job documents' view of the adjustment presets (jobmodel::IfAdjustPresetRegistry),
// answered by the colour, separation, special colour, colour replace and device adjust
// registries: where a named preset of a printer lies and whether it exists, and the printer's
// default device adjust preset. Process-wide; any thread.
#pragma once

#include "jobmodel/IfAdjustPresetRegistry.h"

namespace kelp::printsettings {

class AdjustPresetRegistry final : public jobmodel::IfAdjustPresetRegistry {
public:
    static AdjustPresetRegistry &getInstance();
    // Installs this registry for the job documents, the print-area registry for the flatbed
    // documents, and lets the class-by-name factory hand out the colour and separation adjust
    // controllers. Start-up calls it once.
    static void install();

    QString getColorAdjustPath(int printerNo, const QString &deviceProfile,
                               const QString &name) const override;
    bool isExistColorAdjust(int printerNo, const QString &deviceProfile,
                            const QString &name) const override;
    QString getSeparationAdjustPath(int printerNo, const QString &deviceProfile,
                                    const QString &name) const override;
    bool isExistSeparationAdjust(int printerNo, const QString &deviceProfile,
                                 const QString &name) const override;
    QString getSpecialColorAdjustPath(int printerNo, int specialColorset,
                                      const QString &name) const override;
    bool isExistSpecialColorAdjust(int printerNo, int specialColorset,
                                   const QString &name) const override;
    QString getColorReplacePath(int printerNo, const QString &deviceProfile, int inkset,
                                const QString &name) const override;
    bool isExistColorReplace(int printerNo, const QString &deviceProfile, int inkset,
                             const QString &name) const override;
    // The controller's default name; the interface's answer when the printer has none.
    QString getDeviceAdjustDefaultName(int printerNo) const override;
    bool isExistDeviceAdjust(int printerNo, const QString &name) const override;
    QString getDeviceAdjustPath(int printerNo, const QString &name) const override;
    QString getPrintAreaPath(int printerNo, const QString &name) const override;
    void disposePreset(int printerNo, PresetKind kind, const QString &name) const override;
    void listupPresets(int printerNo, PresetKind kind) const override;

private:
    AdjustPresetRegistry() = default;
};

} // namespace kelp::printsettings
