// The print-mode panel of application-separated jobs ("rip.info.ApPrintModeInfoPanel").
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/SpPrintModeInfoPanel.h"

namespace kelp::conditions {

class ApPrintModeInfoPanel : public SpPrintModeInfoPanel {
    Q_OBJECT
public:
    ApPrintModeInfoPanel(const QString &key, int printerNo, std::shared_ptr<const settings::AbPropModel> model);
};

} // namespace kelp::conditions
