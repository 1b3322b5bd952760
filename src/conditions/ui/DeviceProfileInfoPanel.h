// The device profile of a job's or condition's print parameters: ink set, media, resolution,
// version, other conditions and name, looked up among the printer's profiles of the job kind.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"

namespace kelp::settings {
class AbDeviceProfileControler;
class DeviceProfile;
}

namespace kelp::conditions {

class DeviceProfileInfoPanel : public AbPropertyInfoPanel, public IfPropPrintPanel {
    Q_OBJECT

public:
    // method: the print method index, which chooses the colour or separation profiles.
    DeviceProfileInfoPanel(const QString &key, int printerNo,
                           std::shared_ptr<const settings::AbPropModel> model, int method);
    ~DeviceProfileInfoPanel() override;

    void forceSetProperty(jobmodel::XmlPrint *print) override { i_prmPrint = print; }
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;
    // The profile of that name; null when the printer has none so named.
    virtual std::shared_ptr<const settings::DeviceProfile> _getProfileInfo(
        const QString &name) const;

    settings::AbDeviceProfileControler *i_ctlrProf = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
};

} // namespace kelp::conditions
