// Base of the print-mode panels: the print parameters' mode values (direction, margins, layers,
// drying, cutting, form feed, vacuum fan, feed, heaters, head units, dot size) in the rows the
// printer model offers. Colour and separated kinds add their own rows. GUI thread only; owned
// by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"

#include <functional>

namespace kelp::settings {
class AbDeviceProfileControler;
class DeviceProfile;
class PrinterEnv;
}

namespace kelp::printsettings {
class AbProcessUseHeadunit;
}

namespace kelp::conditions {

class AbPrintModeInfoPanel : public AbPropertyInfoPanel, public IfPropPrintPanel {
    Q_OBJECT

public:
    ~AbPrintModeInfoPanel() override;

    void forceSetProperty(jobmodel::XmlPrint *print) override { i_prmPrint = print; }
    void forceDisp() override;

protected:
    AbPrintModeInfoPanel(const QString &key, int printerNo,
                         std::shared_ptr<const settings::AbPropModel> model);

    void _createComponents() override;
    void _dispProperty() override;

    // The common rows from direction to dot size, from grid row `row` on; the next free row.
    int _layoutCommonRows(int row, bool formFeedAlways, bool fastPrint,
                          const std::function<int(int)> &artwork);
    // The device profile the print parameters name; null when the printer has none so named.
    virtual std::shared_ptr<const settings::DeviceProfile> _getProfileInfo() const;
    int _getHeadunitCount();
    bool _isRoll() const;

    int i_nmPrn;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<const settings::PrinterEnv> i_envPrn;
    std::shared_ptr<settings::AbDeviceProfileControler> i_ctlrProf;
    int i_iHeadunit = 0;
    std::unique_ptr<printsettings::AbProcessUseHeadunit> i_procHeadunit;
};

} // namespace kelp::conditions
