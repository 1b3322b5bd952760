// The preset list of the device-adjust tab: selects the preset the print parameters name,
// opens it through the printer's device-adjust registry, and adds and removes user presets.
// GUI thread; owned by the device-adjust tab.
#pragma once

#include "printcondition/ui/IfDeviceAdjustColleague.h"


#include "gui/ui/AbMappablePanel.h"

class QLineEdit;
class QPushButton;

namespace kelp::gui {
class ListPane;
}

namespace kelp::printsettings {
class DeviceAdjustControler;
}

namespace kelp::printcondition {

class DeviceAdjustPanel;

class DeviceAdjustListPanel : public gui::AbMappablePanel, public IfDeviceAdjustColleague {
    Q_OBJECT

public:
    static constexpr const char *LST_PRESET = "lt600____";
    static constexpr const char *BTN_REMOVE = "bt601o007";
    static constexpr const char *TXT_NAME = "xf606____";
    static constexpr const char *BTN_ADD = "bt602o006";

    DeviceAdjustListPanel(DeviceAdjustPanel *mediator, const QString &key);
    ~DeviceAdjustListPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceSetTarget(const std::shared_ptr<printsettings::PropDeviceAdjust> &) override {}
    void forceDisp() override;
    void forceDeviceProfileChanged() override {}
    // Saves the open user preset (the editor's save); false when it could not be written.
    [[nodiscard]] bool forcePropertyUpdate();
    // Hands the open user preset back to the registry (the editor closes).
    void forcePropertyDispose();
    // Saves the open preset (the update button).
    void forcePropertySave();

    std::shared_ptr<printsettings::PropDeviceAdjust> getOpenProperty() const { return i_propAdj; }

    void _processSelectionChanged();
    void _processRemoveActionPerformed();
    void _processAddActionPerformed();

protected:
    void _layoutComponents() override;
    void _createComponents() override;
    void _initList();
    void _selectList();
    void _setEnabled();

private:
    bool _isRemovable() const;

    DeviceAdjustPanel *i_mdtrDev;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<printsettings::DeviceAdjustControler> i_ctlrAdj;
    std::shared_ptr<printsettings::PropDeviceAdjust> i_propAdj;
    QString i_sLastProp;
    gui::ListPane *i_ltPreset = nullptr;
    QPushButton *i_btRemove = nullptr;
    QLineEdit *i_xfName = nullptr;
    QPushButton *i_btAdd = nullptr;
};

} // namespace kelp::printcondition
