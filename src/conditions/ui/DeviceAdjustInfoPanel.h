// The device adjustment set of a job's or condition's print parameters, as stored.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"

namespace kelp::conditions {

class DeviceAdjustInfoPanel : public AbPropertyInfoPanel, public IfPropPrintPanel {
    Q_OBJECT

public:
    DeviceAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~DeviceAdjustInfoPanel() override;

    void forceSetProperty(jobmodel::XmlPrint *document) override;
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    jobmodel::XmlPrint *i_oDocument = nullptr;
};

} // namespace kelp::conditions
