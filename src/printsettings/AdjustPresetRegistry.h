// The job documents' view of the adjustment presets (jobmodel::IfAdjustPresetRegistry),
// answered by the colour and separation adjust registries: where a named preset of a printer's
// device profile lies and whether it exists. The special colour and colour replace kinds keep
// the interface's answers (no preset) until their registries exist. Process-wide; any thread.
#pragma once

#include "jobmodel/IfAdjustPresetRegistry.h"

namespace kelp::printsettings {

class AdjustPresetRegistry final : public jobmodel::IfAdjustPresetRegistry {
public:
    static AdjustPresetRegistry &getInstance();
    // Installs this registry for the job documents and lets the class-by-name factory hand out
    // the colour and separation adjust controllers. Start-up calls it once.
    static void install();

    QString getColorAdjustPath(int printerNo, const QString &deviceProfile,
                               const QString &name) const override;
    bool isExistColorAdjust(int printerNo, const QString &deviceProfile,
                            const QString &name) const override;
    QString getSeparationAdjustPath(int printerNo, const QString &deviceProfile,
                                    const QString &name) const override;
    bool isExistSeparationAdjust(int printerNo, const QString &deviceProfile,
                                 const QString &name) const override;

private:
    AdjustPresetRegistry() = default;
};

} // namespace kelp::printsettings
