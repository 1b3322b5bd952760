// Base of the heater tabs of the device-adjust group (pre, print and after heater): the
// item's source and value plus the off box, which sets the user value to 0 (heater off).
// GUI thread; owned by the group's tabbed pane.
#pragma once

#include "printcondition/ui/AbDeviceAdjustContent.h"

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::printcondition {

class AbDeviceHeaterPanel : public AbDeviceAdjustContent {
    Q_OBJECT

public:
    static constexpr const char *CHK_OFF = "cb603s041";

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    int getHeaterNumber() const { return i_nmHeater; }

protected:
    AbDeviceHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane,
                  int heater);
    void _createComponents() override;
    void _addUserRowExtras(QGridLayout *grid, int row) override;
    virtual void _processHeaterOnOff(gui::StoppableCheckBox *box);
    void _setEnabled() override;
    void _dispUserValue() override;
    void _dispProfileValue() override;
    int _whichOf(const printsettings::PropDeviceAdjust &preset) const override;
    int _valueOf(const printsettings::PropDeviceAdjust &preset) const override;
    void _storeWhich(printsettings::PropDeviceAdjust &preset, int which) const override;
    void _storeValue(printsettings::PropDeviceAdjust &preset, int value) const override;
    const char *_unit() const override { return "u021"; }

    int i_nmHeater;
    gui::StoppableCheckBox *i_cbOff = nullptr;
};

} // namespace kelp::printcondition
