#include "conditions/ui/ApPrintModeInfoPanel.h"

namespace kelp::conditions {

// Built by the base constructor, whose rows are this panel's.
ApPrintModeInfoPanel::ApPrintModeInfoPanel(const QString &key, int printerNo, std::shared_ptr<const settings::AbPropModel> model)
    : SpPrintModeInfoPanel(key, printerNo, std::move(model))
{
}

} // namespace kelp::conditions
