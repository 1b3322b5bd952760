// Base of the separation-setup panel of RIP-separated jobs and conditions: creates the dot
// shape, screen ruling, screen angle per process colour and printed-plate items. GUI thread
// only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"

namespace kelp::conditions {

class AbSeparationSetupInfoPanel : public AbPropertyInfoPanel, public IfPropPrintPanel {
    Q_OBJECT

public:
    ~AbSeparationSetupInfoPanel() override;

    void forceSetProperty(jobmodel::XmlPrint *print) override { i_prmPrint = print; }
    void forceDisp() override;

protected:
    AbSeparationSetupInfoPanel(const QString &key,
                               std::shared_ptr<const settings::AbPropModel> model);

    void _createComponents() override;

    jobmodel::XmlPrint *i_prmPrint = nullptr;
};

} // namespace kelp::conditions
