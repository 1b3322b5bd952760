// The separation adjustment preset of an application- or RIP-separated job or condition.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbColorAdjustInfoPanel.h"

namespace kelp::conditions {

class SpColorAdjustInfoPanel : public AbColorAdjustInfoPanel {
    Q_OBJECT

public:
    SpColorAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);

protected:
    void _dispProperty() override;
};

} // namespace kelp::conditions
