// The conditions tab ("pl___t202") of the job editor window: the device-profile table above,
// the tabs that edit the print parameters for that profile below, in a vertical split. It is
// the mediator of those tabs: it passes the print parameters and display requests down, a
// profile change to every profile-related tab, and profile, special-colour-set and margin
// changes up to the job editor. GUI thread; owned by the editor's tabbed pane.
#pragma once

#include "printcondition/IfConditionColleague.h"

#include "editor/IfEditorTabs.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfPropertyManagedColleague.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>

#include <optional>

class QShowEvent;
class QSplitter;

namespace kelp::editor {
class AbJobEditor;
class IfDeviceProfileRelatedColleague;
} // namespace kelp::editor

namespace kelp::printcondition {

class AbProfileTabler;
class AbProfileInfoPanel;
class AbPrintModePanel;
class DeviceAdjustPanel;
class DeviceProfilePanel;
class RpAmScreenPanel;

class AbConditionsPanel : public gui::AbTabablePanel,
                          public editor::IfConditionsTab,
                          public editor::IfJobEditorColleague,
                          public editor::IfPropertyManagedColleague {
    Q_OBJECT

public:
    static constexpr const char *TAB_TOP = "tp______t";
    static constexpr const char *TAB_BOTTOM = "tp______b";
    static constexpr const char *SPL_VERTICAL = "pp______v";
    static constexpr const char *PNL_PROFILE = "pl___c201";
    static constexpr const char *PNL_PRINT_MODE = "pl___p000";
    static constexpr const char *PNL_PROFILE_INFO = "pl___p407";
    static constexpr const char *PNL_DEVICE_ADJUST = "pl___p400";
    static constexpr const char *PNL_AM_SCREEN = "pl___t207";

    ~AbConditionsPanel() override;

    void updateProperty() override;
    void loadProperty() override;
    virtual void reportSpecialColorsetChanged();
    // The device-profile table chose another profile: every profile-related tab first, then
    // the job editor.
    virtual void reportProfileChanged();
    virtual void reportPrintMarginChanged();
    void forceSetTarget(jobmodel::XmlPrint *print) override;
    bool forcePropertyUpdate() override;
    void forcePropertyDispose() override;
    void forceDisp() override;

    editor::AbJobEditor *getEditor() const { return i_mdtrRoot; }
    QTabWidget *getTopPane() const { return i_tpTop; }
    QTabWidget *getBottomPane() const { return i_tpBottom; }
    AbProfileTabler *getTabler() const { return i_tblrProf; }
    DeviceProfilePanel *getProfilePanel() const { return i_pnlProf; }
    AbPrintModePanel *getPrintModePanel() const { return i_pnlMode; }

    virtual void
    _removeDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);
    virtual void _removeColleague(IfConditionColleague *colleague);
    virtual void
    _addDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);
    virtual void _addColleague(IfConditionColleague *colleague);

protected:
    AbConditionsPanel(editor::AbJobEditor *editor, const QString &key);
    // Components, localisation, layout, then the table; the concrete frame's constructor
    // calls it.
    void _init();
    void _layoutComponents() override;
    void _createComponents() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void _buildTable() = 0;
    // The lower tabs at their content's height, once laid out.
    void _fitContent();
    // The divider at the kept length, once the split has a length.
    void _placeTop();
    // Adds a lower tab as colleague (and as profile-related colleague when it is one).
    void _registerTab(QWidget *tab, bool profileRelated);

    editor::AbJobEditor *i_mdtrRoot;
    QList<IfConditionColleague *> i_clgThis_l;
    QList<editor::IfDeviceProfileRelatedColleague *> i_clgProf_l;
    QTabWidget *i_tpTop = nullptr;
    QTabWidget *i_tpBottom = nullptr;
    QSplitter *i_ppVertical = nullptr;
    // No divider of the operator's yet: the lower tabs get their content's height once shown.
    bool i_bPendingFit = false;
    // The upper pane's kept length: stored, fitted to the content, or where the operator left
    // the divider. Held at every length the split gets.
    std::optional<int> i_iTop;
    // A placement of the divider is on its way.
    bool i_bPlacing = false;
    DeviceProfilePanel *i_pnlProf = nullptr;
    AbProfileTabler *i_tblrProf = nullptr;
    AbPrintModePanel *i_pnlMode = nullptr;
    AbProfileInfoPanel *i_pnlInfo = nullptr;
    DeviceAdjustPanel *i_pnlDevice = nullptr;
    RpAmScreenPanel *i_pnlAmScreen = nullptr;
};

} // namespace kelp::printcondition
