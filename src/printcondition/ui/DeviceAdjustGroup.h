// The adjustment group of the device-adjust tab: one tab per adjustment item the model offers,
// the button that sends the heater temperatures to the printer now, and the update button that
// saves the open preset. The heater command runs on a worker, as a port can take its write
// time-out; the apply button stays disabled until the printer answered. GUI thread; owned by
// the device-adjust tab.
#pragma once

#include "printcondition/ui/IfDeviceAdjustColleague.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>

class QPushButton;
class QTabWidget;

namespace kelp::printcondition {

class AbDeviceAdjustContent;
class DeviceAdjustPanel;

class DeviceAdjustGroup : public gui::AbMappablePanel, public IfDeviceAdjustColleague {
    Q_OBJECT

public:
    static constexpr const char *TAB_ITEMS = "tp_______";
    static constexpr const char *BTN_APPLY = "bt603o038";
    static constexpr const char *BTN_UPDATE = "bt600o021";

    DeviceAdjustGroup(DeviceAdjustPanel *mediator, const QString &key);
    ~DeviceAdjustGroup() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceSetTarget(const std::shared_ptr<printsettings::PropDeviceAdjust> &preset) override;
    void forceReflectProperty(const std::shared_ptr<printsettings::PropDeviceAdjust> &preset);
    void forceDisp() override;
    void forceDeviceProfileChanged() override;

    void _addAdjustContentColleague(AbDeviceAdjustContent *content);
    void _removeAdjustContentColleague(AbDeviceAdjustContent *content);
    // Sends the heater temperatures of the open preset; the answer comes back queued.
    void _processApplyHeaterTemp();
    // True while a heater command is on its way.
    bool isApplying() const { return i_bApplying; }
    QTabWidget *getItemTabs() const { return i_tpItems; }

protected:
    void _layoutComponents() override;
    void _createComponents() override;
    void _setEnabled();

private:
    AbDeviceAdjustContent *_contentOf(const char *key) const;

    DeviceAdjustPanel *i_mdtrDev;
    QList<AbDeviceAdjustContent *> i_clgAdj_l;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<printsettings::PropDeviceAdjust> i_propAdj;
    QTabWidget *i_tpItems = nullptr;
    QPushButton *i_btApply = nullptr;
    QPushButton *i_btUpdate = nullptr;
    bool i_bApplying = false;
};

} // namespace kelp::printcondition
