// The device-adjust tab ("pl___p400"): the preset list on the left, the adjustment group
// (one tab per item the model offers, apply and update buttons) on the right. It forwards the
// frame's calls to both and mediates between them. GUI thread; owned by the lower tabbed pane
// of the frame.
#pragma once

#include "printcondition/IfConditionColleague.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>

#include <memory>

class QSplitter;

namespace kelp::printsettings {
class PropDeviceAdjust;
}

namespace kelp::printcondition {

class AbConditionsPanel;
class DeviceAdjustGroup;
class DeviceAdjustListPanel;
class IfDeviceAdjustColleague;

class DeviceAdjustPanel : public gui::AbTabablePanel,
                          public IfConditionColleague,
                          public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *PNL_LIST = "pl______0";
    static constexpr const char *PNL_GROUP = "pl______1";
    static constexpr const char *SPL_SIDE = "pp_______";

    DeviceAdjustPanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane);
    ~DeviceAdjustPanel() override;

    void loadProperty() override;
    void updateProperty() override;
    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    // The frame's property calls. Not the editor's interface: the editor reaches every
    // descendant that has it, and only the frame should answer it.
    [[nodiscard]] bool forcePropertyUpdate();
    void forcePropertyDispose();

    // Reports of the members.
    void reportUpdatePressed();
    void
    reportPropertySelectionChanged(const std::shared_ptr<printsettings::PropDeviceAdjust> &preset);
    void reportNewPropertyCreated(const std::shared_ptr<printsettings::PropDeviceAdjust> &preset);

    DeviceAdjustListPanel *getListPanel() const { return i_pnlList; }
    DeviceAdjustGroup *getGroup() const { return i_pnlGrp; }

    void _addColleague(IfDeviceAdjustColleague *colleague);
    void _removeColleague(IfDeviceAdjustColleague *colleague);
    void _addDeviceProfileRelatedColleague(IfDeviceAdjustColleague *colleague);
    void _removeDeviceProfileRelatedColleague(IfDeviceAdjustColleague *colleague);

protected:
    void _layoutComponents() override;
    void _createComponents() override;

private:
    AbConditionsPanel *i_mdtrCnd;
    QList<IfDeviceAdjustColleague *> i_clgThis_l;
    QList<IfDeviceAdjustColleague *> i_clgProf_l;
    DeviceAdjustListPanel *i_pnlList = nullptr;
    DeviceAdjustGroup *i_pnlGrp = nullptr;
    QSplitter *i_ppSide = nullptr;
};

} // namespace kelp::printcondition
