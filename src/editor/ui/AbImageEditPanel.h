// The image edit pane: the first tab of the job editor, where the operator arranges the jobs of
// one layout on the media. A list of jobs (or of the pages or plates of one job) at the left, a
// scrolled column of edit sub-panels in the middle and, at the right, the size of the selected
// job, the media or print area and the layout preview. The pane mediates between its sub-panels:
// each writes its change into the jobs' documents and reports here; the pane corrects what
// depends on it (limits, counts across the media) and redisplays the sub-panels that can have
// changed. The editor window drives it through IfImageEditPane. The concrete panes per printer
// kind and print method are in ImageEditPanelVariants.h. GUI thread only; owned by the editor.
#pragma once

#include "editor/IfBasicMediator.h"
#include "editor/IfDeviceProfileRelatedColleague.h"
#include "editor/IfImageEditActionsMediator.h"
#include "editor/IfImageEditListMediator.h"
#include "editor/IfImageEditPane.h"
#include "editor/IfImgMediator.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfLayoutMediator.h"
#include "editor/IfPlaceMediator.h"
#include "editor/ImageEditJobMapper.h"
#include "editor/IfJobArrangement.h"
#include "editor/ImageEditState.h"
#include "editor/PlaceAlignParam.h"

#include "gui/ui/AbMappablePanel.h"

#include <functional>
#include <memory>

class QGroupBox;
class QScrollArea;
class QSplitter;

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::editor {

class AbPlaceAlignPanel;
class AbImageEditListPanel;
class BasicCopyPanel;
class BasicMirrorPanel;
class BasicMovePanel;
class BasicRotatePanel;
class BasicScalePanel;
class IfFlLayoutPreviewPanel;
class IfImageEditRoot;
class IfJobArrangement;
class IfLayoutPreviewPanel;
class ImageEditActions;
class ImageEditMenus;
class ImgTrimmingPanel;
class SizeInfoPanel;

class AbImageEditPanel : public gui::AbMappablePanel,
                         public IfImageEditPane,
                         public IfJobEditorColleague,
                         public IfDeviceProfileRelatedColleague,
                         public IfBasicMediator,
                         public IfImgMediator,
                         public IfPlaceMediator,
                         public IfLayoutMediator,
                         public IfImageEditListMediator,
                         public IfImageEditActionsMediator {
    Q_OBJECT

public:
    static constexpr const char *KEY = "pl___t200";
    static constexpr const char *SPL_MAIN = "pp_____hm";
    static constexpr const char *SPL_EDIT = "pp_____he";
    static constexpr const char *SCP_EDIT = "sp____edt";
    static constexpr const char *PNL_EDIT = "pl____edt";
    static constexpr const char *PNL_BASIC = "pl____bas";
    static constexpr const char *PNL_IMAGE = "pl____img";
    static constexpr const char *PNL_PLACE = "pl____plc";
    static constexpr const char *PNL_LAYOUT_PREVIEW = "pl_____lp";
    static constexpr const char *PNL_PLACE_ALIGN = "pl___e210";

    ~AbImageEditPanel() override;

    // IfImageEditPane.
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const JobList &jobs) override;
    void forceSetPrnStatListener(settings::IfPrnStatListener *listener) override;
    void forceArrangementAddJob(const QStringList &jobSubDirs) override;
    void forceRearrangeJobs() override;
    JobList forceGetEditingJobs() const override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    void loadProperty() override;
    void updateProperty() override;

    // IfBasicMediator.
    void reportChangeScaleValid() override;
    void reportChangeScale() override;
    void reportChangeRotate() override;
    void reportChangeMove() override;
    void reportChangeMirror() override;
    void reportChangeFixedRatio() override;
    void reportChangeCopyPitch() override;
    void reportChangeCopyMargin() override;
    void reportChangeCopyIntervalWay() override;
    void reportChangeCopyCount() override;
    // IfImgMediator.
    void reportChangeTriming() override;
    // IfPlaceMediator.
    void reportPressRearrange() override;
    void reportChangeNest() override;
    void reportChangeAlignMargin() override;
    // IfLayoutMediator.
    void reportChangePrevSelected() override;
    void reportChangePrevScale() override;
    void reportChangePrevMove() override;
    void reportEndPrevMotion() override;
    void reportShowAdvice(const QString &text) override;
    // IfImageEditListMediator.
    void reportChangeSelect() override;
    void reportChangeOrder() override;
    void reportClearGroup() override;
    // IfImageEditActionsMediator.
    void reportChangeActionRotate(int rotation) override;
    void reportChangeActionMirror(bool flag) override;
    void reportActionClearGroup() override;

    int getEditMode() const { return i_iEditMode; }
    const ImageEditState &getState() const { return i_staImageEdit; }
    ImageEditJobMapper &getSelection() { return i_mprImageEditJob; }
    const PlaceAlignParam &getAlignParam() const { return i_prmAlign; }
    void setAlignParam(const PlaceAlignParam &param) { i_prmAlign = param; }
    IfLayoutPreviewPanel *getLayoutPreview() const { return i_pnlLayPrev; }
    AbImageEditListPanel *getListPanel() const { return i_pnlThumbnail; }
    ImageEditActions *getActions() const { return i_actsThis.get(); }
    ImageEditMenus *getMenus() const { return i_mnusThis.get(); }
    // The groups of the edit column, top to bottom.
    QList<QWidget *> getEditGroups() const { return i_grpEdit_l; }
    QWidget *getRightInfoPanel() const { return i_pnlRightInfo; }
    // Whether the printer model has the capability key.
    bool hasCapability(const char *key) const;
    // The arrangement the align policy chooses: sequential for 1, nesting otherwise.
    std::unique_ptr<IfJobArrangement> getJobArrangement() const { return _getJobArrangement(); }

protected:
    // The capability table of the editor's printer (null: no optional groups).
    AbImageEditPanel(IfImageEditRoot *root, int editMode,
                     std::shared_ptr<const settings::AbPropModel> model, QWidget *parent);
    // The most-derived constructor runs it once all fields exist.
    void _initialize();
    void _createComponents() override;
    void _layoutComponents() override;
    // The concrete pane's list panel and the groups it adds to the edit column.
    virtual AbImageEditListPanel *_createListPanel() = 0;
    virtual QList<QWidget *> _editGroups() const = 0;

    virtual void _setState() = 0;
    virtual void _setTarget();
    virtual void _setSettingValueLimit();
    virtual void _setScaleSettingValueLimit();
    virtual void _setCopyPitchSettingValueLimit();
    virtual void _setPageScanCount();
    virtual void _setCopyScanCount();
    virtual void _processRearrange();
    JobList _getJobs() const { return i_strctEditJob_l; }
    std::unique_ptr<IfJobArrangement> _getJobArrangement() const;
    JobList _getImgEdtSelJobs() const;
    // Marks the popup's rotation and mirror entries with the selected jobs' values.
    void _markPopupValues();
    std::shared_ptr<EditJobStructure> _getImgEdtSelJob() const;
    void _dispAll();
    void _addColleague(std::function<void()> disp) { i_clgThis_l.append(std::move(disp)); }
    void _addDeviceProfileRelatedColleague(std::function<void()> changed)
    {
        i_clgProf_l.append(std::move(changed));
    }
    void _dispPreview();
    // A titled group with a grid layout, registered by key.
    QGroupBox *_createGroup(const char *key, const char *titleKey);
    // Registers a sub-panel and titles its border when a title key is given.
    void _register(QWidget *panel, const char *titleKey = nullptr);
    IfFlLayoutPreviewPanel *_getFlPreview() const;

    IfImageEditRoot *i_mdtrRoot;
    int i_iEditMode;
    std::shared_ptr<const settings::AbPropModel> i_propModel;
    JobList i_strctEditJob_l;
    QList<std::function<void()>> i_clgThis_l;
    QList<std::function<void()>> i_clgProf_l;
    jobmodel::AbXmlArea *i_prmArea = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    ImageEditJobMapper i_mprImageEditJob;
    ImageEditState i_staImageEdit;
    PlaceAlignParam i_prmAlign;
    std::unique_ptr<ImageEditActions> i_actsThis;
    std::unique_ptr<ImageEditMenus> i_mnusThis;

    QSplitter *i_ppMain = nullptr;
    QSplitter *i_ppEdit = nullptr;
    QScrollArea *i_spEdit = nullptr;
    QWidget *i_pnlEdit = nullptr;
    QWidget *i_pnlRight = nullptr;
    // Row 0, column 1 at the right: media or print-area information.
    QWidget *i_pnlRightInfo = nullptr;
    QGroupBox *i_pnlBasic = nullptr;
    QGroupBox *i_pnlImage = nullptr;
    QGroupBox *i_pnlPlace = nullptr;
    // "pl___e500", the position adjustment group: flatbed panes with "A_PositionAdjustmentLED"
    // or "A_PositionAdjustmentRegisterMark" (LED pointer row 1, register mark row 2), colour
    // panes with "F_Composition" in composite editing (superpose, row 0). Made with the first
    // of those sub-panels; null when the pane has none.
    QGroupBox *i_pnlPosAdj = nullptr;
    AbImageEditListPanel *i_pnlThumbnail = nullptr;
    SizeInfoPanel *i_pnlSizeInfo = nullptr;
    BasicScalePanel *i_pnlBasicScale = nullptr;
    BasicRotatePanel *i_pnlBasicRotate = nullptr;
    BasicMirrorPanel *i_pnlBasicMirror = nullptr;
    BasicMovePanel *i_pnlBasicMove = nullptr;
    BasicCopyPanel *i_pnlBasicCopy = nullptr;
    ImgTrimmingPanel *i_pnlImgTrimming = nullptr;
    AbPlaceAlignPanel *i_pnlPlaceAlign = nullptr;
    IfLayoutPreviewPanel *i_pnlLayPrev = nullptr;
    QList<QWidget *> i_grpEdit_l;

    friend class ClImageEditParts;
};

} // namespace kelp::editor
