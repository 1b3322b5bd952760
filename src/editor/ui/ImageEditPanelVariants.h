// The six image edit panes: roll ("Vr") and flatbed ("Fl") printers, colour ("Cl") and the two
// separation methods ("Ap" application-separated, "Rp" RIP-separated). Roll panes add the
// whole-layout placement and the media information, flatbed panes the print-area information;
// colour panes the job (or page) list, edge extension, border, automatic discharge and tile
// start, paneling (type, offset, size and, on roll printers, seal copy) and superpose, each only
// where the printer model's capability table has its key; flatbed panes the LED-pointer and
// register-mark position adjustment the same way; separation panes the
// reverse sub-panel and the page or plate list. registerImageEditPanes() files the six with the
// editor's tab factory. GUI thread only.
#pragma once

#include "editor/IfClImgMediator.h"
#include "editor/IfCompositeDischargeMediator.h"
#include "editor/IfMediaStatusChanged.h"
#include "editor/IfPanelMediator.h"
#include "editor/IfPosAdjLedMediator.h"
#include "editor/IfPosAdjRegisterMarkMediator.h"
#include "editor/IfPosAdjSuperposeMediator.h"
#include "editor/IfSpBasicMediator.h"
#include "editor/IfTileExecMediator.h"
#include "editor/IfVlPanelMediator.h"
#include "editor/IfVrPlaceMediator.h"
#include "editor/ui/AbImageEditPanel.h"

namespace kelp::editor {

class AbMediaInfoPanel;
class AbPrintAreaInfoPanel;
class BasicReversePanel;
class CompositeDischargePanel;
class ImgBorderPanel;
class ImgEdgePanel;
class PanelOffsetPanel;
class PanelSealCopyPanel;
class PanelSizePanel;
class PanelTypePanel;
class PlaceWholePanel;
class PosAdjLedPanel;
class PosAdjRegisterMarkPanel;
class PosAdjSuperposePanel;
class TileExecPanel;

// Roll printers.
class AbVrtclImageEditPanel : public AbImageEditPanel,
                              public IfVrPlaceMediator,
                              public IfMediaStatusChanged {
    Q_OBJECT

public:
    static constexpr const char *PNL_PLACE_WHOLE = "pl___c834";
    void forceSetPrnStatListener(settings::IfPrnStatListener *listener) override;
    void reportChangeCenter() override;
    // Delivered on the GUI thread (the editor registers its listener with itself as context).
    void mediaStatusChanged() override;
    AbMediaInfoPanel *getMediaInfoPanel() const { return i_pnlMediaInfo; }

protected:
    using AbImageEditPanel::AbImageEditPanel;
    void _createComponents() override;
    void _layoutComponents() override;
    void _setTarget() override;

    PlaceWholePanel *i_pnlPlaceWhole = nullptr;
    AbMediaInfoPanel *i_pnlMediaInfo = nullptr;
};

// Flatbed printers. The LED-pointer and register-mark sub-panels join the position adjustment
// group with their own capability keys; their states go to the flatbed preview when the preview
// shows them.
class AbFlatImageEditPanel : public AbImageEditPanel,
                             public IfPosAdjLedMediator,
                             public IfPosAdjRegisterMarkMediator {
    Q_OBJECT

public:
    static constexpr const char *PNL_POS_ADJ = "pl___e500";
    AbPrintAreaInfoPanel *getPrintAreaInfoPanel() const { return i_pnlPrintAreaInfo; }
    PosAdjLedPanel *getPosAdjLedPanel() const { return i_pnlPosAdjLed; }
    PosAdjRegisterMarkPanel *getPosAdjRegisterMarkPanel() const { return i_pnlPosAdjRegMark; }

    void reportChangeScale() override;
    void reportChangeRotate() override;
    void reportChangeMove() override;
    void reportChangeTriming() override;
    void reportPressRearrange() override;
    void reportChangePrevScale() override;
    void reportChangePrevMove() override;
    // IfPosAdjLedMediator.
    void reportLedState(int ledState) override;
    void reportImageOriginPoint(double scan, double feed) override;
    void reportGetLed() override;
    void reportChangePosAdjLed() override;
    // IfPosAdjRegisterMarkMediator.
    void reportRegisterMarkState(int state) override;
    void reportGetRegisterMark() override;
    void reportChangePosAdjRegisterMark() override;

protected:
    using AbImageEditPanel::AbImageEditPanel;
    void _createComponents() override;
    void _setTarget() override;
    void _setSettingValueLimit() override;
    // With "A_PositionAdjustmentLED": clears the LED sub-panel's anchor choices.
    void _clearLed();
    // With "A_PositionAdjustmentLED": redisplays the LED sub-panel.
    void _dispLed();
    // With "A_PositionAdjustmentRegisterMark": redisplays the register-mark sub-panel.
    void _dispRegisterMark();

    AbPrintAreaInfoPanel *i_pnlPrintAreaInfo = nullptr;
    PosAdjLedPanel *i_pnlPosAdjLed = nullptr;
    PosAdjRegisterMarkPanel *i_pnlPosAdjRegMark = nullptr;
};

// What the colour panes add on either printer kind.
class ClImageEditParts : public IfClImgMediator,
                         public IfCompositeDischargeMediator,
                         public IfTileExecMediator,
                         public IfPanelMediator,
                         public IfPosAdjSuperposeMediator {
public:
    static constexpr const char *PNL_PANELING = "pl___e300";
    static constexpr const char *PNL_PANEL_TYPE = "pl___c824";
    static constexpr const char *PNL_PANEL_OFFSET = "pl___c825";
    static constexpr const char *PNL_PANEL_SIZE = "pl___c831_2";
    static constexpr const char *PNL_PANEL_SEAL_COPY = "pl___e314";

    void reportChangeEdge() override;
    void reportChangeCutLine() override;
    void reportChangeAutoDischarge() override {}
    void reportPressExecTile() override;
    // IfPanelMediator.
    void reportChangePanelTypeOn() override;
    void reportChangePanelType() override;
    void reportChangePanelSizeWay() override;
    void reportChangePanelSize() override;
    void reportChangePanelOffset() override;
    void reportChangePanelCounts() override;
    // IfPosAdjSuperposeMediator.
    void reportChangeSuperpose() override;
    ImgEdgePanel *getEdgePanel() const { return i_pnlImgEdge; }
    ImgBorderPanel *getBorderPanel() const { return i_pnlImgBorder; }
    CompositeDischargePanel *getDischargePanel() const { return i_pnlCompositeDischarge; }
    TileExecPanel *getTileExecPanel() const { return i_pnlTileExec; }
    PanelTypePanel *getPanelTypePanel() const { return i_pnlPanelType; }
    PanelOffsetPanel *getPanelOffsetPanel() const { return i_pnlPanelOffset; }
    PanelSizePanel *getPanelSizePanel() const { return i_pnlPanelSize; }
    PanelSealCopyPanel *getPanelSealCopyPanel() const { return i_pnlPanelSealCopy; }
    PosAdjSuperposePanel *getPosAdjSuperposePanel() const { return i_pnlPosAdjSuperpose; }

protected:
    explicit ClImageEditParts(AbImageEditPanel &pane) : i_oPane(pane) {}
    virtual ~ClImageEditParts() = default;
    // Hooks into the pane's steps.
    virtual void _clRedispAfterEdge() = 0;
    virtual void _clRedispAfterCutLine() = 0;
    virtual void _clRedispAfterPanelType() = 0;
    // The sub-panels exist only with their capability keys; every use asks these.
    bool _clPaneling() const;
    bool _clSealCopy() const;
    bool _clSuperpose() const;
    // With "F_Paneling": the paneling size follows the job's new size.
    void _clCheckPanelNm();
    // Roll: offset and size for most jobs, the seal copy instead for one seal-copy job.
    void _setPanelVisible();
    void _clCreate(bool roll);
    void _clLayoutImage(QGroupBox *image);
    void _clSetTarget(jobmodel::XmlPrint *print, const std::shared_ptr<EditJobStructure> &one,
                      const QList<std::shared_ptr<EditJobStructure>> &sel);
    void _clSetLimits();
    void _clSetTileEnabled();
    // Resets the jobs' automatic discharge when the device profile rules it out.
    void _checkDischargeProfile(jobmodel::XmlPrint *print,
                                const QList<std::shared_ptr<EditJobStructure>> &jobs);

    AbImageEditPanel &i_oPane;
    bool i_bRoll = false;
    ImgEdgePanel *i_pnlImgEdge = nullptr;
    ImgBorderPanel *i_pnlImgBorder = nullptr;
    QGroupBox *i_pnlComposition = nullptr;
    CompositeDischargePanel *i_pnlCompositeDischarge = nullptr;
    // "pl___e300": the paneling group (type, offset, size, roll seal copy), with "F_Paneling".
    QGroupBox *i_pnlPaneling = nullptr;
    PanelTypePanel *i_pnlPanelType = nullptr;
    PanelOffsetPanel *i_pnlPanelOffset = nullptr;
    PanelSizePanel *i_pnlPanelSize = nullptr;
    // Roll only.
    PanelSealCopyPanel *i_pnlPanelSealCopy = nullptr;
    // "F_Composition", composite editing (edit mode 1) only.
    PosAdjSuperposePanel *i_pnlPosAdjSuperpose = nullptr;
    QGroupBox *i_pnlTile = nullptr;
    TileExecPanel *i_pnlTileExec = nullptr;
};

class VrClImageEditPanel final : public AbVrtclImageEditPanel,
                                 public ClImageEditParts,
                                 public IfVlPanelMediator {
    Q_OBJECT

public:
    VrClImageEditPanel(IfImageEditRoot *root, int editMode,
                       std::shared_ptr<const settings::AbPropModel> model,
                       QWidget *parent = nullptr);
    ~VrClImageEditPanel() override;
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const JobList &jobs) override;
    void forceDeviceProfileChanged() override;
    void reportChangeScale() override;
    void reportChangeRotate() override;
    void reportChangeTriming() override;
    // IfVlPanelMediator.
    void reportChangePanelSealCopyCounts() override;
    void reportChangePanelSealCopyMargin() override;
    void reportChangePanelSealCopyRollerMargin() override;
    void reportChangePanelSealCopyReferenceLine() override;

protected:
    AbImageEditListPanel *_createListPanel() override;
    QList<QWidget *> _editGroups() const override;
    void _createComponents() override;
    void _setState() override;
    void _setTarget() override;
    void _setSettingValueLimit() override;
    void _clRedispAfterEdge() override;
    void _clRedispAfterCutLine() override;
    void _clRedispAfterPanelType() override;
};

class FlClImageEditPanel final : public AbFlatImageEditPanel, public ClImageEditParts {
    Q_OBJECT

public:
    FlClImageEditPanel(IfImageEditRoot *root, int editMode,
                       std::shared_ptr<const settings::AbPropModel> model,
                       QWidget *parent = nullptr);
    ~FlClImageEditPanel() override;
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const JobList &jobs) override;
    void forceDeviceProfileChanged() override;
    void reportChangeScale() override;
    void reportChangeRotate() override;
    void reportChangeTriming() override;

protected:
    AbImageEditListPanel *_createListPanel() override;
    QList<QWidget *> _editGroups() const override;
    void _createComponents() override;
    void _setState() override;
    void _setTarget() override;
    void _setSettingValueLimit() override;
    void _clRedispAfterEdge() override;
    void _clRedispAfterCutLine() override;
    void _clRedispAfterPanelType() override;
};

// Separation panes: always the pages (or plates) of one job.
class AbVrSpImageEditPanel : public AbVrtclImageEditPanel, public IfSpBasicMediator {
    Q_OBJECT

public:
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const JobList &jobs) override;
    void reportChangeReverse() override;

protected:
    AbVrSpImageEditPanel(IfImageEditRoot *root, std::shared_ptr<const settings::AbPropModel> model,
                         bool ripSeparated, QWidget *parent);
    AbImageEditListPanel *_createListPanel() override;
    QList<QWidget *> _editGroups() const override;
    void _createComponents() override;
    void _setState() override;
    void _setTarget() override;

    bool i_bRipSeparated;
    BasicReversePanel *i_pnlBasicReverse = nullptr;
};

class AbFlSpImageEditPanel : public AbFlatImageEditPanel, public IfSpBasicMediator {
    Q_OBJECT

public:
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const JobList &jobs) override;
    void reportChangeReverse() override;

protected:
    AbFlSpImageEditPanel(IfImageEditRoot *root, std::shared_ptr<const settings::AbPropModel> model,
                         bool ripSeparated, QWidget *parent);
    AbImageEditListPanel *_createListPanel() override;
    QList<QWidget *> _editGroups() const override;
    void _createComponents() override;
    void _setState() override;
    void _setTarget() override;

    bool i_bRipSeparated;
    BasicReversePanel *i_pnlBasicReverse = nullptr;
};

class VrApImageEditPanel final : public AbVrSpImageEditPanel {
    Q_OBJECT
public:
    VrApImageEditPanel(IfImageEditRoot *root, std::shared_ptr<const settings::AbPropModel> model,
                       QWidget *parent = nullptr);
};

class VrRpImageEditPanel final : public AbVrSpImageEditPanel {
    Q_OBJECT
public:
    VrRpImageEditPanel(IfImageEditRoot *root, std::shared_ptr<const settings::AbPropModel> model,
                       QWidget *parent = nullptr);
};

class FlApImageEditPanel final : public AbFlSpImageEditPanel {
    Q_OBJECT
public:
    FlApImageEditPanel(IfImageEditRoot *root, std::shared_ptr<const settings::AbPropModel> model,
                       QWidget *parent = nullptr);
};

class FlRpImageEditPanel final : public AbFlSpImageEditPanel {
    Q_OBJECT
public:
    FlRpImageEditPanel(IfImageEditRoot *root, std::shared_ptr<const settings::AbPropModel> model,
                       QWidget *parent = nullptr);
};

// Files the six panes with the editor's tab factory under their class names; the editor's
// printer model and the window are taken from the editor that asks.
void registerImageEditPanes();
void unregisterImageEditPanes();

} // namespace kelp::editor
