// The print-mode panel of RIP-separated jobs ("rip.info.RpPrintModeInfoPanel").
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/SpPrintModeInfoPanel.h"

namespace kelp::conditions {

class RpPrintModeInfoPanel : public SpPrintModeInfoPanel {
    Q_OBJECT
public:
    RpPrintModeInfoPanel(const QString &key, int printerNo, std::shared_ptr<const settings::AbPropModel> model);
};

} // namespace kelp::conditions
