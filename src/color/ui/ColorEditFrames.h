// The colour tab of the job editor window ("pl___t201"): a thumbnail list of the jobs (or of the
// pages or plates of one job) beside a tab pane of colour tabs: matching, adjust, replacement
// and special colour for "Cl"; the separation adjust tab for "Ap" and "Rp". The frame mediates:
// the editor pushes jobs, print parameters, profile and special-colour-set changes in and the
// frame hands them to every tab; the list reports the chosen job or page back. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"
#include "editor/IfEditorTabs.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfPropertyManagedColleague.h"
#include "editor/IfSpecialColorsetRelatedColleague.h"
#include "editor/ui/AbThumbnailListPanel.h"

#include "gui/ui/AbMappablePanel.h"

#include <functional>
#include <memory>

class QSplitter;

namespace kelp::editor {
class AbJobEditor;
}

namespace kelp::gui {
class StoppableTabbedPane;
}

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::color {

class AbColorAdjustPanel;
class AbColorEditPanel;
class ColorMatchingPanel;
class ReplacePanel;
class SpecialColorAdjustPanel;

// Base of the frame's thumbnail lists.
class AbColorEditListPanel : public editor::AbThumbnailListPanel, public IfColorEditColleague {
    Q_OBJECT

public:
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    using editor::AbThumbnailListPanel::forceSetTarget;
    // Shows the jobs and selects the row of current; when current is not among them (or there
    // are none), the first row is selected and becomes the one shown.
    void forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                        const std::shared_ptr<editor::EditJobStructure> &current);
    std::shared_ptr<editor::EditJobStructure> getSelectedJob() const { return i_strctJob; }
    void forceSetSelectedJob(const std::shared_ptr<editor::EditJobStructure> &job) { i_strctJob = job; }
    // Selects item i as the operator would.
    void selectItem(int index);

protected:
    explicit AbColorEditListPanel(AbColorEditPanel *frame);
    void _changeSelect(const gui::ComponentEvent &event) override;
    virtual void _updateSelectedJob(int index) = 0;
    void _markSelected(int index);

    AbColorEditPanel *i_mdtrColor;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<editor::EditJobStructure> i_strctJob;
};

// One thumbnail per job.
class JobsColorEditListPanel final : public AbColorEditListPanel {
    Q_OBJECT

public:
    explicit JobsColorEditListPanel(AbColorEditPanel *frame);
    void forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs) override;
    using AbColorEditListPanel::forceSetTarget;
    void forceDisp() override;

protected:
    void _updateSelectedJob(int index) override;
};

// One thumbnail per page (or plate) of the first job; pages not printed are crossed out.
class PagesColorEditListPanel : public AbColorEditListPanel {
    Q_OBJECT

public:
    explicit PagesColorEditListPanel(AbColorEditPanel *frame);
    void forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs) override;
    using AbColorEditListPanel::forceSetTarget;
    void forceDisp() override;
    void forceSetSelectedPage(int page) { i_iSelectedPage = page; }
    int getSelectedPage() const { return i_iSelectedPage; }

protected:
    void _updateSelectedJob(int index) override;
    // The new page (from 1) reaches the frame.
    virtual void _reportPage(int page);

    int i_iSelectedPage = 1;
    bool i_bFirst = true;
};

class ApColorEditListPanel final : public PagesColorEditListPanel {
    Q_OBJECT

public:
    explicit ApColorEditListPanel(AbColorEditPanel *frame);

protected:
    void _reportPage(int page) override;
};

// The plates of the "Rp" job: its first four thumbnails are the C, M, Y and K plates, each
// crossed out while the print parameters leave that plate out.
class RpColorEditListPanel final : public PagesColorEditListPanel {
    Q_OBJECT

public:
    static constexpr int PLATE_COUNT = 4;

    explicit RpColorEditListPanel(AbColorEditPanel *frame);
    void forceDisp() override;

protected:
    void _reportPage(int page) override;
};

class AbColorEditPanel : public gui::AbMappablePanel,
                         public editor::IfColorEditTab,
                         public editor::IfJobEditorColleague,
                         public editor::IfPropertyManagedColleague,
                         public editor::IfDeviceProfileRelatedColleague,
                         public editor::IfSpecialColorsetRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *TAB_FUNC = "tp______f";
    static constexpr const char *SPL_FRAME = "pp______h";
    static constexpr const char *PNL_MATCH = "pl___p101";
    static constexpr const char *PNL_ADJUST = "pl___p100";
    static constexpr const char *PNL_REPLACE = "pl___r000";
    static constexpr const char *PNL_SPECIAL = "pl___p600";
    static constexpr const char *SPLIT_KEY = "ColorSplitH";

    ~AbColorEditPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // IfColorEditTab.
    void forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                        jobmodel::XmlPrint *print) override;
    std::shared_ptr<editor::EditJobStructure> forceGetEditingJob() const override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    void forceSpecialColorsetChanged() override;
    bool forcePropertyUpdate() override;
    void forcePropertyDispose() override;
    void loadProperty() override;
    void updateProperty() override;

    void reportSelectionChanged(const std::shared_ptr<editor::EditJobStructure> &job);

    int getEditMode() const { return i_iEditMode; }
    jobmodel::XmlPrint *getPrintParam() const { return i_prmPrint; }
    QList<std::shared_ptr<editor::EditJobStructure>> _getAllJobs() const { return i_jobEdit_l; }
    gui::StoppableTabbedPane *getTabPane() const { return i_tpFunc; }
    AbColorEditListPanel *getThumbnailList() const { return i_pnlThumbnail; }
    editor::AbJobEditor *getEditor() const { return i_mdtrRoot; }

protected:
    AbColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode);
    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _createTabs() = 0;
    virtual AbColorEditListPanel *_createThumbnailList() = 0;
    virtual void _setTarget();
    void _disp();
    void _addColleague(QObject *colleague);
    void _removeColleague(QObject *colleague);
    void _addDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);
    void _removeDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);
public:
    // What the frame asks of the printer model: replacement tabs, flatbed. The editor's model
    // by default; a test bench may replace it (an empty function restores it).
    struct ModelFlags {
        bool replaceable = false;
        bool flat = false;
    };
    static void setModelLookup(std::function<ModelFlags()> lookup);
    static ModelFlags modelFlags();

protected:

    QList<std::shared_ptr<editor::EditJobStructure>> i_jobEdit_l;
    QList<QObject *> i_clgThis_l;
    QList<editor::IfDeviceProfileRelatedColleague *> i_clgProf_l;
    editor::AbJobEditor *i_mdtrRoot;
    int i_iEditMode;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<editor::EditJobStructure> i_strctJob;
    AbColorEditListPanel *i_pnlThumbnail = nullptr;
    gui::StoppableTabbedPane *i_tpFunc = nullptr;
    QSplitter *i_ppFrame = nullptr;
    QWidget *i_pnlLeft = nullptr;
};

class AbClColorEditPanel : public AbColorEditPanel {
    Q_OBJECT

public:
    void forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                        jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    void forceSpecialColorsetChanged() override;
    void reportSpecialColorCompositionChanged();

    ColorMatchingPanel *getMatchingTab() const { return i_pnlMatch; }
    AbColorAdjustPanel *getAdjustTab() const { return i_pnlAdj; }
    ReplacePanel *getReplaceTab() const { return i_pnlRep; }
    SpecialColorAdjustPanel *getSpecialTab() const { return i_pnlSpecial; }

    // The checks, for the editor's tests.
    void _checkDischargeProfile();
    // A discharge ink type leaves the matching tab alone; other ink types bring the
    // adjust, replacement and special tabs back at their places.
    void _showTabsForInkType(int inkType);
    void _checkSpecialColorset();
    void _checkSpecialColorsetParam();
    void _checkCompositionEnabled();
    void _checkOrderEnabled();

protected:
    AbClColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode);
    void _createTabs() override;
    void _setTarget() override;
    bool _isColorReplaceable() const;
    void _insertTab(QWidget *tab, int index);

    ColorMatchingPanel *i_pnlMatch = nullptr;
    AbColorAdjustPanel *i_pnlAdj = nullptr;
    ReplacePanel *i_pnlRep = nullptr;
    SpecialColorAdjustPanel *i_pnlSpecial = nullptr;
};

class ClJobsColorEditPanel final : public AbClColorEditPanel {
    Q_OBJECT

public:
    ClJobsColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode);

protected:
    AbColorEditListPanel *_createThumbnailList() override;
};

class ClPagesColorEditPanel final : public AbClColorEditPanel {
    Q_OBJECT

public:
    ClPagesColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode);
    void forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                        jobmodel::XmlPrint *print) override;
    void reportSelectedPageChanged(int page);
    int getSelectedPage() const { return i_iSelectedPage; }

protected:
    AbColorEditListPanel *_createThumbnailList() override;

private:
    int i_iSelectedPage = 1;
};

class AbSpColorEditPanel : public AbColorEditPanel {
    Q_OBJECT

public:
    void forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                        jobmodel::XmlPrint *print) override;
    void reportSelectedPageChanged(int page) { i_iSelectedPage = page; }
    int getSelectedPage() const { return i_iSelectedPage; }
    AbColorAdjustPanel *getAdjustTab() const { return i_pnlAdj; }

protected:
    AbSpColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode);
    void _createTabs() override;

    AbColorAdjustPanel *i_pnlAdj = nullptr;
    int i_iSelectedPage = 1;
};

class ApColorEditPanel final : public AbSpColorEditPanel {
    Q_OBJECT

public:
    ApColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode);

protected:
    AbColorEditListPanel *_createThumbnailList() override;
};

class RpColorEditPanel final : public AbSpColorEditPanel {
    Q_OBJECT

public:
    RpColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode);

protected:
    AbColorEditListPanel *_createThumbnailList() override;
};

} // namespace kelp::color
