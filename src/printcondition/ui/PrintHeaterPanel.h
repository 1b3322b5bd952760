// The print-heater tab ("pl___p404", heater 2) of the device-adjust group. GUI thread; owned by the
// group's tabbed pane.
#pragma once

#include "printcondition/ui/AbDeviceHeaterPanel.h"

namespace kelp::printcondition {

class PrintHeaterPanel final : public AbDeviceHeaterPanel {
    Q_OBJECT

public:
    PrintHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane);
    std::optional<foundation::INTEGER> forceGetProfileValue() const override;

protected:
    const char *_minKey() const override { return "MIN_PrintHeaterTemp"; }
    const char *_maxKey() const override { return "MAX_PrintHeaterTemp"; }
};

} // namespace kelp::printcondition
