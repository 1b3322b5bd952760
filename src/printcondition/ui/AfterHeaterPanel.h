// The after-heater tab ("pl___p405", heater 3) of the device-adjust group. GUI thread; owned by the
// group's tabbed pane.
#pragma once

#include "printcondition/ui/AbDeviceHeaterPanel.h"

namespace kelp::printcondition {

class AfterHeaterPanel final : public AbDeviceHeaterPanel {
    Q_OBJECT

public:
    AfterHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane);
    std::optional<foundation::INTEGER> forceGetProfileValue() const override;

protected:
    const char *_minKey() const override { return "MIN_AfterHeaterTemp"; }
    const char *_maxKey() const override { return "MAX_AfterHeaterTemp"; }
};

} // namespace kelp::printcondition
