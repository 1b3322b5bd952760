// The colour adjustment preset of a colour job or condition.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbColorAdjustInfoPanel.h"

namespace kelp::conditions {

class ClColorAdjustInfoPanel : public AbColorAdjustInfoPanel {
    Q_OBJECT

public:
    ClColorAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);

protected:
    void _dispProperty() override;
};

} // namespace kelp::conditions
