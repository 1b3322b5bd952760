// The colour-adjust tab ("Cl") and the separation-adjust tab ("Ap", "Rp") of the colour edit
// frame: a preset list beside a curve-tab group, with the list's add, remove and save of the
// named adjustment presets of the job's device profile. The tab mediates: the list reports the
// chosen preset to the group, the group's Update saves through the list. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/AbTabablePanel.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace kelp::gui {
class ListPane;
class StoppableList;
} // namespace kelp::gui

namespace kelp::printsettings {
class AbColorAdjustControler;
}

namespace kelp::settings {
class AbDeviceProfileControler;
class DeviceProfile;
} // namespace kelp::settings

namespace kelp::color {

class AbColorAdjustGroup;
class AbColorAdjustListPanel;
class AbColorEditPanel;

// Where a colour-adjust tab finds its registries: the editor's printer by default.
struct ColorAdjustSources {
    printsettings::AbColorAdjustControler *adjust = nullptr;
    settings::AbDeviceProfileControler *profiles = nullptr;

    // Replaces the editor's registries (separation or colour kind) for a test bench; an empty
    // function restores them.
    static void setLookup(std::function<ColorAdjustSources(bool separation)> lookup);
    static ColorAdjustSources of(bool separation);
};

class AbColorAdjustPanel : public gui::AbTabablePanel,
                           public IfColorEditColleague,
                           public IfColorPropEditColleague,
                           public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *SPL_ADJUST = "pp_______";
    static constexpr const char *PNL_LIST = "pl______0";
    static constexpr const char *PNL_GROUP = "pl______1";
    static constexpr const char *SPLIT_KEY = "ColorClAdjustSplitV";

    ~AbColorAdjustPanel() override;

    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    void forcePropertyUpdate() override;
    void forcePropertyDispose() override;
    void reportUpdatePressed();
    void reportPropertySelectionChanged(const PresetPtr &preset);
    void reportNewPropertyCreated(const PresetPtr &preset);
    void loadProperty() override;
    void updateProperty() override;

    virtual ColorAdjustSources getSources() const = 0;
    AbColorAdjustListPanel *getListPanel() const { return i_pnlList; }
    AbColorAdjustGroup *getGroup() const { return i_pnlAdjs; }
    AbColorEditPanel *getFrame() const { return i_mdtrColor; }

protected:
    AbColorAdjustPanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame);
    void _createComponents() override;
    void _layoutComponents() override;
    virtual AbColorAdjustListPanel *_createList() = 0;
    virtual AbColorAdjustGroup *_createGroup() = 0;
    void _addColleague(IfColorAdjustColleague *colleague);
    void _removeColleague(IfColorAdjustColleague *colleague);
    void _addDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);
    void _removeDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);

    QList<IfColorAdjustColleague *> i_clgThis_l;
    QList<editor::IfDeviceProfileRelatedColleague *> i_clgProfRel_l;
    AbColorEditPanel *i_mdtrColor;
    AbColorAdjustListPanel *i_pnlList = nullptr;
    AbColorAdjustGroup *i_pnlAdjs = nullptr;
    QSplitter *i_ppAdjust = nullptr;
};

class ClColorAdjustPanel final : public AbColorAdjustPanel {
    Q_OBJECT

public:
    ClColorAdjustPanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame);
    ColorAdjustSources getSources() const override;

protected:
    AbColorAdjustListPanel *_createList() override;
    AbColorAdjustGroup *_createGroup() override;
};

class SpColorAdjustPanel final : public AbColorAdjustPanel {
    Q_OBJECT

public:
    SpColorAdjustPanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame);
    ColorAdjustSources getSources() const override;

protected:
    AbColorAdjustListPanel *_createList() override;
    AbColorAdjustGroup *_createGroup() override;
};

// The preset list: the standard entry (no preset) and the presets of the job's device profile.
class AbColorAdjustListPanel : public gui::AbMappablePanel,
                               public IfColorAdjustColleague,
                               public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *LST_PRESET = "lt500____";
    static constexpr const char *BTN_REMOVE = "bt501o007";
    static constexpr const char *TXT_NAME = "xf506____";
    static constexpr const char *BTN_ADD = "bt502o006";

    ~AbColorAdjustListPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceSetTarget(const PresetPtr &) override {}
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    // Saves the open preset; false when it could not be saved.
    bool forcePropertyUpdate();
    void forcePropertyDispose();

    PresetPtr getOpenProperty() const { return i_propAdj; }
    QString getStandardName() const { return i_sStandard; }
    // The standard entry's curves: a preset of the job's installed profile with its defaults,
    // never entered in the registry nor saved; nullptr without an installed profile.
    PresetPtr getStandardView() const;
    gui::StoppableList *getList() const;
    QLineEdit *getNameField() const { return i_xfName; }
    QPushButton *getAddButton() const { return i_btAdd; }
    QPushButton *getRemoveButton() const { return i_btRemove; }

    void _processSelectionChanged();
    void _processRemoveActionPerformed();
    void _processAddActionPerformed();

protected:
    AbColorAdjustListPanel(AbColorAdjustPanel *mediator, const QString &key);
    void _layoutComponents() override;
    void _createComponents() override;
    virtual void _setAdjustName(const QString &name) = 0;
    virtual QString _getAdjustName() const = 0;
    void _initList();
    void _selectList();
    void _setEnabled();
    QString _profileName() const;
    std::shared_ptr<const settings::DeviceProfile> _profile() const;
    // Hands the preset (none: the standard entry) to the tab and notes which profile's
    // standard curves it shows.
    void _reportSelection(const PresetPtr &preset);
    bool _isProfileInstalled() const;
    // Opens the preset of that list name ("" for the standard entry) and reports it.
    void _open(const QString &name);

    AbColorAdjustPanel *i_mdtrAdj;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    PresetPtr i_propAdj;
    QString i_sLastProp;
    QString i_sStandard;
    QString i_sStandardShown;  // the profile whose standard curves are shown; null: none
    gui::ListPane *i_ltPreset = nullptr;
    QPushButton *i_btRemove = nullptr;
    QLineEdit *i_xfName = nullptr;
    QPushButton *i_btAdd = nullptr;
};

class ClColorAdjustListPanel final : public AbColorAdjustListPanel {
    Q_OBJECT

public:
    ClColorAdjustListPanel(AbColorAdjustPanel *mediator, const QString &key);

protected:
    void _setAdjustName(const QString &name) override;
    QString _getAdjustName() const override;
};

class SpColorAdjustListPanel final : public AbColorAdjustListPanel {
    Q_OBJECT

public:
    SpColorAdjustListPanel(AbColorAdjustPanel *mediator, const QString &key);

protected:
    void _setAdjustName(const QString &name) override;
    QString _getAdjustName() const override;
};

} // namespace kelp::color
