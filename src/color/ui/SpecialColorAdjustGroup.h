// The special ink limit tab ("pl___p113") of the special-colour tab: the list of special-colour
// adjust presets of the job's special ink set on the left, the limit curve editor of the open
// preset on the right, an Update button below that saves the preset. The group reaches its two
// contents only through their content interface, list first. GUI thread; owned by the
// special-colour tab's tab pane.
#pragma once

#include "color/IfSpecialColorAdjustColleague.h"
#include "color/IfSpecialColorAdjustContent.h"

#include "editor/IfSpecialColorsetRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace kelp::gui {
class ListPane;
class StoppableList;
} // namespace kelp::gui

namespace kelp::color {

class SpecialColorAdjustPanel;
class SpecialColorAdjustListPanel;
class SpecialInkLimitCurvePanel;

class SpecialColorAdjustGroup final : public gui::AbTabablePanel,
                                      public IfSpecialColorAdjustColleague,
                                      public editor::IfSpecialColorsetRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *BTN_UPDT = "bt500o021";
    static constexpr const char *PNL_LIST = "pl______0";
    static constexpr const char *PNL_LMT = "pl___p113";
    static constexpr const char *SPL_HORI = "pp_______";
    static constexpr const char *SPLIT_KEY = "SpecialColorAdjustSplitV";
    static constexpr int SPLIT_DEFAULT = 200;

    SpecialColorAdjustGroup(int editMode, QTabWidget *tabPane, const QString &key,
                            SpecialColorAdjustPanel *mediator);
    ~SpecialColorAdjustGroup() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceSetTarget(const SpecialPresetPtr &preset);
    void forceDisp() override;
    void forceSpecialColorsetChanged() override;
    void forcePropertyUpdate();
    void forcePropertyDispose();
    void reportPropertySelectionChanged(const SpecialPresetPtr &preset);
    void reportNewPropertyCreated(const SpecialPresetPtr &newPreset);
    void loadProperty() override;
    void updateProperty() override;

    SpecialColorAdjustListPanel *getListPanel() const { return i_pnlList; }
    SpecialInkLimitCurvePanel *getLimitPanel() const { return i_pnlLimit; }
    QPushButton *getUpdateButton() const { return i_btUpdate; }
    QSplitter *getSplitPane() const { return i_ppHori; }
    SpecialPresetPtr getPreset() const { return i_propAdj; }
    int getEditMode() const { return i_iEditMode; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    // The contents in key order (list, then limit editor).
    QList<IfSpecialColorAdjustContent *> _contents() const;

    SpecialColorAdjustPanel *i_mdtrAdj;
    int i_iEditMode;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    SpecialPresetPtr i_propAdj;
    QPushButton *i_btUpdate = nullptr;
    QSplitter *i_ppHori = nullptr;
    SpecialColorAdjustListPanel *i_pnlList = nullptr;
    SpecialInkLimitCurvePanel *i_pnlLimit = nullptr;
};

// The presets of the job's special ink set, after the standard entry that stands for none.
class SpecialColorAdjustListPanel final : public gui::AbMappablePanel,
                                          public IfSpecialColorAdjustContent,
                                          public editor::IfSpecialColorsetRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *BTN_ADD = "bt502o006";
    static constexpr const char *BTN_DEL = "bt501o007";
    static constexpr const char *LST_ADJ = "lt500____";
    static constexpr const char *TXT_FILE = "xf506____";

    SpecialColorAdjustListPanel(const QString &key, SpecialColorAdjustGroup *group);
    ~SpecialColorAdjustListPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceSetTarget(const SpecialPresetPtr &) override {}
    void forceReflectProperty(const SpecialPresetPtr &) override {}
    // Saves the open preset.
    void forcePropertyUpdate() override;
    void forceDisp() override;
    void forceSpecialColorsetChanged() override;
    void forcePropertyDispose();

    SpecialPresetPtr getOpenProperty() const { return i_propAdj; }
    QString getStandardName() const { return i_sStandard; }
    // The standard entry's curves: the special ink set's default curves in a preset that is
    // never entered nor saved; nullptr without a set.
    SpecialPresetPtr getStandardView() const;
    gui::StoppableList *getList() const;
    QLineEdit *getNameField() const { return i_xfFile; }
    QPushButton *getAddButton() const { return i_btAdd; }
    QPushButton *getRemoveButton() const { return i_btDel; }

    void _processSelectionChanged();
    void _processRemoveActionPerformed();
    void _processAddActionPerformed();

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _initList();
    void _selectList();
    void _setEnabled();

private:
    void _dispose();

    SpecialColorAdjustGroup *i_mdtrGrp;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    SpecialPresetPtr i_propAdj;
    QString i_sLastProp;
    QString i_sStandard;
    gui::ListPane *i_ltAdj = nullptr;
    QPushButton *i_btDel = nullptr;
    QLineEdit *i_xfFile = nullptr;
    QPushButton *i_btAdd = nullptr;
};

} // namespace kelp::color
