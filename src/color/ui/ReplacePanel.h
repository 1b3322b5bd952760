// The colour replacement tab ("pl___r000") of the colour edit frame: the preset list of the job's
// device profile and special ink set above the replacement group. The tab mediates: the list
// reports the chosen preset to the group, the group's Update saves through the list. GUI thread;
// owned by the frame's tabbed pane.
#pragma once

#include "color/ColorEditInterfaces.h"
#include "color/ui/ReplaceInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/AbTabablePanel.h"

#include <memory>

class QPushButton;
class QTabWidget;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StoppableComboBox;
}

namespace kelp::settings {
class DeviceProfile;
}

namespace kelp::color {

class AbColorEditPanel;
class ReplaceGroup;
class ReplaceListPanel;
class ReplacePresetFile;

class ReplacePanel final : public gui::AbTabablePanel,
                           public IfColorEditColleague,
                           public IfColorPropEditColleague,
                           public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *PNL_LIST = "pl______l";
    static constexpr const char *PNL_GROUP = "pl______g";

    ReplacePanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame);
    ~ReplacePanel() override;

    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    void forceSpecialColorsetChanged();
    bool forcePropertyUpdate() override;
    void forcePropertyDispose() override;
    void forceSetSelectedPage(int page);
    void forceSetEditJob(const std::shared_ptr<editor::EditJobStructure> &job);

    void reportUpdatePressed();
    void reportPropertySelectionChanged(bool redisplay, const ReplacePresetPtr &preset);
    void reportNewPropertyCreated(const ReplacePresetPtr &preset);

    // The preset list is reading a preset, which the group then receives.
    bool isPresetOpening() const;
    ReplaceListPanel *getListPanel() const { return i_pnlList; }
    ReplaceGroup *getGroup() const { return i_pnlGrp; }
    AbColorEditPanel *getFrame() const { return i_mdtrColor; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    AbColorEditPanel *i_mdtrColor;
    ReplaceListPanel *i_pnlList = nullptr;
    ReplaceGroup *i_pnlGrp = nullptr;
};

// The preset list: the standard entry (no replacement) and the presets of the job's device
// profile and special ink set in an editable combo box, with add and remove. A preset is opened,
// stored and added on workers (ReplacePresetFile): it reaches the group when it has been read,
// and a change of its file made by someone else is read again while the tab holds no unsaved
// edits.
class ReplaceListPanel final : public gui::AbMappablePanel,
                               public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *CMB_PRESET = "mx503____";
    static constexpr const char *BTN_ADD = "bt508o006";
    static constexpr const char *BTN_REMOVE = "bt507o007";

    ReplaceListPanel(ReplacePanel *mediator, const QString &key);
    ~ReplaceListPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print);
    void forceDisp();
    void forceSpecialColorsetChanged();
    void forceDeviceProfileChanged() override;
    // Saves the open preset now (the editor's own save); false when it could not be saved.
    [[nodiscard]] bool forcePropertyUpdate();
    // Stores the open preset on a worker (the tab's Update).
    void storeProperty();
    void forcePropertyDispose();

    ReplacePresetPtr getOpenProperty() const { return i_propRep; }
    // Whether a preset is being read, stored (or a new one saved), added, or removed.
    bool isOpening() const;
    bool isStoring() const;
    bool isAdding() const;
    bool isRemoving() const;
    ReplacePresetFile *getPresetFile() const { return i_oFile; }
    QString getStandardName() const { return i_sStandard; }
    gui::StoppableComboBox *getComboBox() const { return i_cbPreset; }
    QPushButton *getAddButton() const { return i_btAdd; }
    QPushButton *getRemoveButton() const { return i_btRemove; }

    void _processSelectionChanged();
    void _processRemoveActionPerformed();
    void _processAddActionPerformed();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _initList();
    void _selectList();
    void _setEnabled();
    void _dispose();
    void _open(const QString &name);
    void _opened(const ReplacePresetPtr &preset);
    void _removed(bool ok);
    void _added(const ReplacePresetPtr &preset, bool ok, bool existed, bool current);
    void _reopen();
    void _setReplaceName(const QString &name);
    QString _getReplaceName() const;
    QString _profileName() const;
    std::optional<settings::DeviceProfile> _profile() const;
    bool _isProfileInstalled() const;

    ReplacePanel *i_mdtrRep;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    ReplacePresetPtr i_propRep;
    QString i_sStandard;
    gui::StoppableComboBox *i_cbPreset = nullptr;
    QPushButton *i_btAdd = nullptr;
    QPushButton *i_btRemove = nullptr;
    ReplacePresetFile *i_oFile = nullptr;
};

} // namespace kelp::color
