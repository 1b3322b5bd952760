// The print-mode panel of separated jobs: the common rows plus the artwork settings. Serves the
// application- and RIP-separated kinds through its two unchanged subclasses. GUI thread only;
// owned by its parent widget.
#pragma once

#include "conditions/ui/AbPrintModeInfoPanel.h"

namespace kelp::conditions {

class SpPrintModeInfoPanel : public AbPrintModeInfoPanel {
    Q_OBJECT

public:
    SpPrintModeInfoPanel(const QString &key, int printerNo,
                         std::shared_ptr<const settings::AbPropModel> model);
    ~SpPrintModeInfoPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;
};

} // namespace kelp::conditions
