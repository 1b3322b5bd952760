// The pre-heater tab ("pl___p403", heater 1) of the device-adjust group. GUI thread; owned by the
// group's tabbed pane.
#pragma once

#include "printcondition/ui/AbDeviceHeaterPanel.h"

namespace kelp::printcondition {

class PreHeaterPanel final : public AbDeviceHeaterPanel {
    Q_OBJECT

public:
    PreHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane);
    std::optional<foundation::INTEGER> forceGetProfileValue() const override;

protected:
    const char *_minKey() const override { return "MIN_PreHeaterTemp"; }
    const char *_maxKey() const override { return "MAX_PreHeaterTemp"; }
};

} // namespace kelp::printcondition
