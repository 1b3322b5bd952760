// The environment setting "showToolTip" as the component localisation reads it. The settings
// store installs its environment document here once it exists; until then tool tips are shown.
// Read on the GUI thread.
#pragma once

namespace kelp::foundation {

class IfToolTipSetting {
public:
    virtual ~IfToolTipSetting() = default;

    virtual bool isShowToolTip() const = 0;

    // The installed object, or the default (tool tips on) while none is.
    static IfToolTipSetting &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfToolTipSetting *setInstance(IfToolTipSetting *instance);
};

} // namespace kelp::foundation
