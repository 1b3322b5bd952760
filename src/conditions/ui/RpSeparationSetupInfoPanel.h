// The separation setup of a RIP-separated job or condition: dot shape, screen ruling, the four
// screen angles and which process-colour plates are printed. GUI thread only; owned by its
// parent widget.
#pragma once

#include "conditions/ui/AbSeparationSetupInfoPanel.h"

namespace kelp::conditions {

class RpSeparationSetupInfoPanel : public AbSeparationSetupInfoPanel {
    Q_OBJECT

public:
    RpSeparationSetupInfoPanel(const QString &key,
                               std::shared_ptr<const settings::AbPropModel> model);
    ~RpSeparationSetupInfoPanel() override;

protected:
    void _layoutComponents() override;
    void _dispProperty() override;
};

} // namespace kelp::conditions
