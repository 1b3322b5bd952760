// Base of the item tabs of the device-adjust group: where the item's value comes from
// (printer's own setting, device profile, user value), the profile's value and the user value
// of the open preset. Every change goes into the preset object at once; saving is the list's
// business. GUI thread; owned by the group's tabbed pane.
#pragma once

#include "gui/ui/AbTabablePanel.h"

#include "foundation/values/INTEGER.h"

#include <memory>
#include <optional>

class QButtonGroup;
class QGridLayout;
class QLineEdit;

namespace kelp::gui {
class NumberSpinner;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::settings {
class AbDeviceProfileControler;
class DeviceProfile;
} // namespace kelp::settings

namespace kelp::printsettings {
class PropDeviceAdjust;
}

namespace kelp::printcondition {

class DeviceAdjustPanel;

class AbDeviceAdjustContent : public gui::AbTabablePanel {
    Q_OBJECT

public:
    static constexpr const char *RDO_PANEL = "rb602v016";
    static constexpr const char *RDO_PROFILE = "rb603v017";
    static constexpr const char *RDO_USER = "rb604v018";
    static constexpr const char *TXT_PROFILE = "xf604____";
    static constexpr const char *SPN_USER = "xf605____";

    ~AbDeviceAdjustContent() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    virtual void forceSetTarget(jobmodel::XmlPrint *print);
    virtual void forceSetTarget(const std::shared_ptr<printsettings::PropDeviceAdjust> &preset);
    // Writes the tab's current choice and user value into another preset.
    virtual void
    forceReflectProperty(const std::shared_ptr<printsettings::PropDeviceAdjust> &preset);
    // The device profile's value of the item; may hold no value.
    virtual std::optional<foundation::INTEGER> forceGetProfileValue() const = 0;
    virtual void forceDisp();
    virtual void forceDeviceProfileChanged();

protected:
    AbDeviceAdjustContent(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane);
    void _layoutComponents() override;
    void _createComponents() override;
    virtual void _setEnabled();
    virtual void _dispUserValue() = 0;
    virtual void _dispSelection();
    virtual void _dispProfileValue();

    // The item in the preset.
    virtual int _whichOf(const printsettings::PropDeviceAdjust &preset) const = 0;
    virtual int _valueOf(const printsettings::PropDeviceAdjust &preset) const = 0;
    virtual void _storeWhich(printsettings::PropDeviceAdjust &preset, int which) const = 0;
    virtual void _storeValue(printsettings::PropDeviceAdjust &preset, int value) const = 0;
    // The spinner's range keys in the model table and the unit literal ("" for none).
    virtual const char *_minKey() const = 0;
    virtual const char *_maxKey() const = 0;
    virtual const char *_unit() const { return ""; }
    // Widgets added to the user-value row (the heaters' off box).
    virtual void _addUserRowExtras(QGridLayout *grid, int row) { Q_UNUSED(grid); Q_UNUSED(row); }

    bool _isRemovable() const;
    // Read-only preset: only the radio button of the stored choice is enabled.
    void _enableStoredChoiceOnly();
    // The spinner left empty (a read-only preset shows no user value).
    void _blankSpinner();
    void _showSpinner(int value);

    DeviceAdjustPanel *i_mdtrDevice;
    settings::AbDeviceProfileControler *i_ctlrProf;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<printsettings::PropDeviceAdjust> i_propAdj;
    std::shared_ptr<const settings::DeviceProfile> i_propProf;
    int i_nRow = 0;
    QButtonGroup *i_rbWhich = nullptr;
    QLineEdit *i_xfProfile = nullptr;
    gui::NumberSpinner *i_xfUser = nullptr;
    int i_iMin = 0;
    int i_iMax = 0;
};

} // namespace kelp::printcondition
