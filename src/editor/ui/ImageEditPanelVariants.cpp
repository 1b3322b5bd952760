/*
 * Assembles the edit pane variants: roll and flatbed, each as a colour pane or a separation pane.
 * A chain of classes extends _createComponents, _setState, _setTarget and _setSettingValueLimit,
 * and the colour panes add the shared ClImageEditParts to both chains. The sub panels report a
 * change to the pane, which refreshes what depends on it and, in most cases, redraws the preview
 * last. Optional panels exist just where the device has the capability, so their pointers are
 * tested before use. The end of the code wraps the editor window as the root of a pane and
 * registers a maker function for each concrete pane under its class name.
 */
#include "editor/ui/ImageEditPanelVariants.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/EditorTabFactory.h"
#include "editor/IfImageEditRoot.h"
#include "editor/ImageEditPrnStatListener.h"
#include "editor/ImageEditRules.h"
#include "editor/ui/BasicCopyPanel.h"
#include "editor/ui/BasicReversePanel.h"
#include "editor/ui/BasicMovePanel.h"
#include "editor/ui/CompositeDischargePanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"
#include "editor/ui/ImageEditActions.h"
#include "editor/ui/ImageEditInfoPanels.h"
#include "editor/ui/ImageEditListPanels.h"
#include "editor/ui/ImgBorderPanel.h"
#include "editor/ui/ImgEdgePanel.h"
#include "editor/ui/ImgTrimmingPanel.h"
#include "editor/ui/BasicScalePanel.h"
#include "editor/ui/PanelOffsetPanel.h"
#include "editor/ui/PanelSealCopyPanel.h"
#include "editor/ui/PanelSizePanel.h"
#include "editor/ui/PanelTypePanel.h"
#include "editor/ui/AbPlaceAlignPanel.h"
#include "editor/ui/PlaceWholePanel.h"
#include "editor/ui/PosAdjLedPanel.h"
#include "editor/ui/PosAdjRegisterMarkPanel.h"
#include "editor/ui/PosAdjSuperposePanel.h"

#include "settings/AbPrnStatControler.h"

#include "settings/AbPropModel.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtCore/QPointer>
#include <QtWidgets/QGroupBox>

namespace kelp::editor {

namespace {

// Upper and lower bounds that _clSetLimits and _setSettingValueLimit hand to the sub panels. The
// scan and feed maxima of the panel size also bound the seal copy.
constexpr double c_dEdgeMax = 100.0;
constexpr int c_iPanelDenominatorMin = 2, c_iPanelDenominatorMax = 9999;
constexpr double c_dPanelScanMax = 2500.0, c_dPanelFeedMax = 100000.0;
constexpr double c_dSealMarginMax = 1000.0;
constexpr double c_dSealRollerMin = 5.0, c_dSealRollerMax = 100.0;
constexpr double c_dRegMarkOffsetMax = 1000.0;

// Puts a panel into a row of a group's grid. A null group or panel is ignored, so callers may pass
// optional panels untested.
void addRow(QGroupBox *group, QWidget *panel, int row)
{
    if (!group || !panel)
        return;
    // A panel may sit inside a frame that carries its object name plus "_border". Then the frame
    // goes into the grid, or the panel would be torn out of its border. For a panel named "x", a
    // parent named "x_border" is added, and with any other parent the panel itself is.
    QWidget *frame = panel->parentWidget();
    QWidget *shown =
        frame && frame->objectName() == panel->objectName() + QStringLiteral("_border") ? frame
                                                                                         : panel;
    // The cast is unchecked: the group must already have a QGridLayout when a panel is added.
    static_cast<QGridLayout *>(group->layout())->addWidget(shown, row, 0, Qt::AlignTop);
}

} // namespace

// Roll panes ------------------------------------------------------------------------------

void AbVrtclImageEditPanel::_createComponents()
{
    // The base components come first; the roll panels are added to what the base has set up.
    AbImageEditPanel::_createComponents();
    i_pnlPlaceWhole = new PlaceWholePanel(&i_staImageEdit, this);
    _register(i_pnlPlaceWhole, "c834");
    _addColleague([this] { i_pnlPlaceWhole->forceDisp(); });
    i_pnlMediaInfo = new MediaInfoPanel(QString::fromLatin1(AbMediaInfoPanel::KEY));
    i_mprCmp.addComponent(i_pnlMediaInfo);
    _addColleague([this] { i_pnlMediaInfo->forceDisp(); });
    // The same object is also held as i_pnlRightInfo. The flatbed chain puts its print area panel
    // there, so each chain fills this one slot with its own info panel.
    i_pnlRightInfo = i_pnlMediaInfo;
}

void AbVrtclImageEditPanel::_layoutComponents()
{
    AbImageEditPanel::_layoutComponents();
    // Row 1 of the place group. This happens in the layout step and not at creation, unlike the
    // position adjustment panels of the flatbed.
    addRow(i_pnlPlace, i_pnlPlaceWhole, 1);
}

void AbVrtclImageEditPanel::_setTarget()
{
    AbImageEditPanel::_setTarget();
    // The cast gives null when the area is missing or is not an XmlAreaV, and the panel then
    // receives null as its target.
    i_pnlPlaceWhole->forceSetTarget(dynamic_cast<jobmodel::XmlAreaV *>(i_prmArea));
}

void AbVrtclImageEditPanel::forceSetPrnStatListener(settings::IfPrnStatListener *listener)
{
    AbImageEditPanel::forceSetPrnStatListener(listener);
    // Just an ImageEditPrnStatListener can take related objects. For another kind of listener, or
    // for null, the cast fails and the base call above is all that happens.
    if (auto *related = dynamic_cast<ImageEditPrnStatListener *>(listener)) {
        related->addPrnStatRelatedObject(this);
        related->addPrnStatRelatedObject(i_pnlMediaInfo);
    }
}

// The state is worked out anew before the scan counts are set and the size and move panels are
// shown, so that these start from the new state. The preview is redrawn last.
void AbVrtclImageEditPanel::reportChangeCenter()
{
    _setState();
    _setPageScanCount();
    _setCopyScanCount();
    i_pnlSizeInfo->forceDisp();
    i_pnlBasicMove->forceDisp();
    _dispPreview();
}

// Sets both scan counts again and nothing else: neither a panel nor the preview is asked to redraw
// from here.
void AbVrtclImageEditPanel::mediaStatusChanged()
{
    _setPageScanCount();
    _setCopyScanCount();
}

// Flatbed panes ---------------------------------------------------------------------------

void AbFlatImageEditPanel::_createComponents()
{
    AbImageEditPanel::_createComponents();
    // Without a property model the second argument is false, the same as for a model that is not
    // vertical.
    i_pnlPrintAreaInfo = new PrintAreaInfoPanel(QString::fromLatin1(AbPrintAreaInfoPanel::KEY),
                                                i_propModel && i_propModel->isVertical());
    i_mprCmp.addComponent(i_pnlPrintAreaInfo);
    _addColleague([this] { i_pnlPrintAreaInfo->forceDisp(); });
    i_pnlRightInfo = i_pnlPrintAreaInfo;
    // The position adjustment group is created when at least one of the two capabilities is there.
    // LED takes row 1 and the register mark row 2, whether or not the other exists. Row 0 stays
    // free for the superpose panel, which _clCreate may add to this same group later.
    const bool led = hasCapability("A_PositionAdjustmentLED");
    const bool regMark = hasCapability("A_PositionAdjustmentRegisterMark");
    if (led || regMark)
        i_pnlPosAdj = _createGroup(PNL_POS_ADJ, "e500");
    if (led) {
        i_pnlPosAdjLed = new PosAdjLedPanel(&i_staImageEdit, this);
        _register(i_pnlPosAdjLed, "e210");
        addRow(i_pnlPosAdj, i_pnlPosAdjLed, 1);
        _addColleague([this] { i_pnlPosAdjLed->forceDisp(); });
    }
    if (regMark) {
        i_pnlPosAdjRegMark = new PosAdjRegisterMarkPanel(&i_staImageEdit, this);
        _register(i_pnlPosAdjRegMark, "e505");
        addRow(i_pnlPosAdj, i_pnlPosAdjRegMark, 2);
        _addColleague([this] { i_pnlPosAdjRegMark->forceDisp(); });
    }
}

void AbFlatImageEditPanel::_setTarget()
{
    AbImageEditPanel::_setTarget();
    i_pnlPrintAreaInfo->forceSetTarget(i_prmArea);
    // Both adjustment panels work on the single selected job, not on the whole selection, together
    // with the area of the pane.
    const std::shared_ptr<EditJobStructure> one = _getImgEdtSelJob();
    if (i_pnlPosAdjLed && hasCapability("A_PositionAdjustmentLED"))
        i_pnlPosAdjLed->forceSetTarget(one, i_prmArea);
    if (i_pnlPosAdjRegMark && hasCapability("A_PositionAdjustmentRegisterMark"))
        i_pnlPosAdjRegMark->forceSetTarget(one, i_prmArea);
}

void AbFlatImageEditPanel::_setSettingValueLimit()
{
    AbImageEditPanel::_setSettingValueLimit();
    if (i_pnlPosAdjLed && hasCapability("A_PositionAdjustmentLED")) {
        // A printer not read yet has no valid area: the origin keeps its own range until then.
        const settings::AbPrnStatControler *status =
            EditorControler::getInstance().getPrnStatControler();
        // Without a status controller both sizes are 0.0. The limit is set just when both are
        // positive: 1500 by 0 leaves the range as it is, while 1500 by 2000 gives 0 to 1500 in
        // scan and 0 to 2000 in feed.
        const double scan = status ? status->getValidScan() : 0.0;
        const double feed = status ? status->getValidFeed() : 0.0;
        if (scan > 0.0 && feed > 0.0)
            i_pnlPosAdjLed->forceSetImageOriginLimit(0.0, scan, 0.0, feed);
    }
    // This limit is a constant and does not depend on the printer status, so it is set even before
    // a printer has been read.
    if (i_pnlPosAdjRegMark && hasCapability("A_PositionAdjustmentRegisterMark"))
        i_pnlPosAdjRegMark->forceSetJobRegMarkOffsetLimit(0.0, c_dRegMarkOffsetMax);
}

// Takes back the button selection of the LED panel. The change reports below call it after the
// base handling, because a changed scale, rotation, position or trimming no longer fits the chosen
// LED adjustment. Does nothing on a pane without that panel.
void AbFlatImageEditPanel::_clearLed()
{
    if (i_pnlPosAdjLed && hasCapability("A_PositionAdjustmentLED"))
        i_pnlPosAdjLed->fourceClearBtnSelected();
}

// Shows the LED panel again but keeps its button selection, in contrast to _clearLed.
void AbFlatImageEditPanel::_dispLed()
{
    if (i_pnlPosAdjLed && hasCapability("A_PositionAdjustmentLED"))
        i_pnlPosAdjLed->forceDisp();
}

void AbFlatImageEditPanel::_dispRegisterMark()
{
    if (i_pnlPosAdjRegMark && hasCapability("A_PositionAdjustmentRegisterMark"))
        i_pnlPosAdjRegMark->forceDisp();
}

void AbFlatImageEditPanel::reportChangeScale()
{
    AbImageEditPanel::reportChangeScale();
    _clearLed();
}

void AbFlatImageEditPanel::reportChangeRotate()
{
    AbImageEditPanel::reportChangeRotate();
    _clearLed();
}

void AbFlatImageEditPanel::reportChangeMove()
{
    AbImageEditPanel::reportChangeMove();
    _clearLed();
}

// Trimming also affects what the register mark panel shows, so this report refreshes that panel,
// which the scale, rotate and move reports do not.
void AbFlatImageEditPanel::reportChangeTriming()
{
    AbImageEditPanel::reportChangeTriming();
    _dispRegisterMark();
    _clearLed();
}

void AbFlatImageEditPanel::reportPressRearrange()
{
    AbImageEditPanel::reportPressRearrange();
    _clearLed();
}

void AbFlatImageEditPanel::reportChangePrevScale()
{
    AbImageEditPanel::reportChangePrevScale();
    _clearLed();
}

void AbFlatImageEditPanel::reportChangePrevMove()
{
    AbImageEditPanel::reportChangePrevMove();
    _clearLed();
}

// Passes the LED state on to the flatbed preview. The preview may be absent, which skips the
// hand-over but not the redraw request.
void AbFlatImageEditPanel::reportLedState(int ledState)
{
    if (IfFlLayoutPreviewPanel *preview = _getFlPreview())
        preview->forceSetLedState(ledState);
    _dispPreview();
}

// The point has to be stored in the preview before the redraw, or the old origin would be drawn.
void AbFlatImageEditPanel::reportImageOriginPoint(double scan, double feed)
{
    if (IfFlLayoutPreviewPanel *preview = _getFlPreview())
        preview->forceSetImageOriginPoint(scan, feed);
    _dispPreview();
}

// A request to the preview alone; nothing is redrawn here.
void AbFlatImageEditPanel::reportGetLed()
{
    if (IfFlLayoutPreviewPanel *preview = _getFlPreview())
        preview->forceGetLed();
}

// The change came from the LED panel itself, so its button selection is left alone; _clearLed here
// would undo the user's choice at once. Size, scale, position and trimming are shown again because
// the adjustment can alter them all.
void AbFlatImageEditPanel::reportChangePosAdjLed()
{
    i_pnlSizeInfo->forceDisp();
    i_pnlBasicScale->forceDisp();
    i_pnlBasicMove->forceDisp();
    i_pnlImgTrimming->forceDisp();
    _dispPreview();
}

// Works like reportLedState: state first, redraw second, and without a flatbed preview just the
// redraw request remains.
void AbFlatImageEditPanel::reportRegisterMarkState(int state)
{
    if (IfFlLayoutPreviewPanel *preview = _getFlPreview())
        preview->forceSetRegisterMarkState(state);
    _dispPreview();
}

void AbFlatImageEditPanel::reportGetRegisterMark()
{
    if (IfFlLayoutPreviewPanel *preview = _getFlPreview())
        preview->forceGetRegisterMark();
}

// Refreshes less than the LED report: the move panel and the preview, but not size, scale or
// trimming.
void AbFlatImageEditPanel::reportChangePosAdjRegisterMark()
{
    i_pnlBasicMove->forceDisp();
    _dispPreview();
}

// Colour parts ----------------------------------------------------------------------------

void ClImageEditParts::_clCreate(bool roll)
{
    // Builds the colour panels on the pane that owns these parts. Each capability that is missing
    // leaves its pointer unset, and the methods below rely on that. The steps repeat: create the
    // panel, register it, put it into its group and add a colleague that shows it again. Edge and
    // cut line get no row here; _clLayoutImage places them later.
    AbImageEditPanel &p = i_oPane;
    if (p.hasCapability("F_EdgeExtend")) {
        i_pnlImgEdge = new ImgEdgePanel(&p.i_staImageEdit, this);
        p._register(i_pnlImgEdge, "e120");
        p._addColleague([this] { i_pnlImgEdge->forceDisp(); });
    }
    if (p.hasCapability("F_Border")) {
        i_pnlImgBorder = new ImgBorderPanel(&p.i_staImageEdit, this);
        p._register(i_pnlImgBorder, "e130");
        p._addColleague([this] { i_pnlImgBorder->forceDisp(); });
    }
    // Here i_iEditMode is the mode the pane was constructed with. The discharge panel is left out
    // in mode 1, while the superpose panel below exists in mode 1 alone, so a pane never has both.
    if (p.hasCapability("F_AutoDischargeComposition") && p.i_iEditMode != 1) {
        i_pnlComposition = p._createGroup("pl___o115", "o115");
        i_pnlCompositeDischarge = new CompositeDischargePanel(&p.i_staImageEdit, this);
        p._register(i_pnlCompositeDischarge, "e640");
        addRow(i_pnlComposition, i_pnlCompositeDischarge, 0);
        p._addColleague([this] { i_pnlCompositeDischarge->forceDisp(); });
        // This panel must also react to a changed device profile, so it gets a second callback
        // besides the one for display.
        p._addDeviceProfileRelatedColleague(
            [this] { i_pnlCompositeDischarge->forceDeviceProfileChanged(); });
    }
    // Kept for _clSealCopy and reportChangePanelType, which need to know the device kind after
    // creation.
    i_bRoll = roll;
    if (p.hasCapability("F_Composition") && p.i_iEditMode == 1) {
        // On a flatbed with LED or register mark the group already exists and is shared, with
        // superpose in its free row 0. In the other cases it is created here. Creating it without
        // this test would replace the pointer to a group that already holds panels.
        if (!p.i_pnlPosAdj)
            p.i_pnlPosAdj = p._createGroup("pl___e500", "e500");
        i_pnlPosAdjSuperpose = new PosAdjSuperposePanel(&p.i_staImageEdit, this);
        p._register(i_pnlPosAdjSuperpose, "e210");
        addRow(p.i_pnlPosAdj, i_pnlPosAdjSuperpose, 0);
        p._addColleague([this] { i_pnlPosAdjSuperpose->forceDisp(); });
    }
    if (p.hasCapability("F_Paneling")) {
        i_pnlPaneling = p._createGroup(PNL_PANELING, "e300");
        i_pnlPanelType = new PanelTypePanel(QString::fromLatin1(PNL_PANEL_TYPE), &p.i_staImageEdit,
                                            this, p.i_propModel);
        p._register(i_pnlPanelType, "c824");
        addRow(i_pnlPaneling, i_pnlPanelType, 0);
        p._addColleague([this] { i_pnlPanelType->forceDisp(); });
        i_pnlPanelOffset = new PanelOffsetPanel(QString::fromLatin1(PNL_PANEL_OFFSET),
                                                &p.i_staImageEdit, this);
        p._register(i_pnlPanelOffset, "c825");
        addRow(i_pnlPaneling, i_pnlPanelOffset, 1);
        p._addColleague([this] { i_pnlPanelOffset->forceDisp(); });
        i_pnlPanelSize = new PanelSizePanel(QString::fromLatin1(PNL_PANEL_SIZE), &p.i_staImageEdit,
                                            this);
        p._register(i_pnlPanelSize, "c831");
        addRow(i_pnlPaneling, i_pnlPanelSize, 2);
        p._addColleague([this] { i_pnlPanelSize->forceDisp(); });
        // The seal copy panel exists on roll devices alone. It reports through IfVlPanelMediator,
        // which these parts do not offer themselves, so the cast crosses to the complete pane
        // object. It can succeed only once the constructor of the concrete pane has reached its
        // body, which is where _initialize is called.
        if (roll) {
            i_pnlPanelSealCopy = new PanelSealCopyPanel(QString::fromLatin1(PNL_PANEL_SEAL_COPY),
                                                        &p.i_staImageEdit,
                                                        dynamic_cast<IfVlPanelMediator *>(this));
            p._register(i_pnlPanelSealCopy, "e314");
            addRow(i_pnlPaneling, i_pnlPanelSealCopy, 3);
            p._addColleague([this] { i_pnlPanelSealCopy->forceDisp(); });
        }
    }
    if (p.hasCapability("F_Tiling")) {
        i_pnlTile = p._createGroup("pl___e400", "e400");
        i_pnlTileExec = new TileExecPanel(QString::fromLatin1(TileExecPanel::KEY), &p.i_staImageEdit,
                                          this);
        p.i_mprCmp.addComponent(i_pnlTileExec);
        addRow(i_pnlTile, i_pnlTileExec, 0);
        p._addColleague([this] { i_pnlTileExec->forceDisp(); });
    }
}

// Needs no capability test, since addRow ignores a panel that was not created.
void ClImageEditParts::_clLayoutImage(QGroupBox *image)
{
    // The edge extension is shown below the trimming, then the cut line.
    addRow(image, i_pnlImgEdge, 1);
    addRow(image, i_pnlImgBorder, 2);
}

// Hands the new target to the panels that exist. Here "one" is the single selected job and may be
// null, while "sel" is the whole selection; the cut line and superpose panels take the selection,
// and the others work on the one job.
void ClImageEditParts::_clSetTarget(jobmodel::XmlPrint *print,
                                    const std::shared_ptr<EditJobStructure> &one,
                                    const QList<std::shared_ptr<EditJobStructure>> &sel)
{
    if (i_pnlImgEdge)
        i_pnlImgEdge->forceSetTarget(one);
    if (i_pnlImgBorder)
        i_pnlImgBorder->forceSetTarget(sel);
    if (i_pnlCompositeDischarge)
        i_pnlCompositeDischarge->forceSetTarget(print, one);
    if (_clSuperpose())
        i_pnlPosAdjSuperpose->forceSetTarget(print, i_oPane.i_prmArea, sel);
    if (_clPaneling()) {
        i_pnlPanelType->forceSetTarget(print, one);
        i_pnlPanelOffset->forceSetTarget(one);
        i_pnlPanelSize->forceSetTarget(one);
    }
    if (_clSealCopy())
        i_pnlPanelSealCopy->forceSetTarget(one);
    if (i_pnlTileExec)
        i_pnlTileExec->forceSetTarget(print, one);
    // Comes last, after the panels have their target, because the type of the selected job decides
    // which of them are visible.
    if (_clPaneling())
        _setPanelVisible();
}

// Sets the fixed value ranges of the colour panels. None of them depends on the target or on the
// printer status.
void ClImageEditParts::_clSetLimits()
{
    if (i_pnlImgEdge)
        i_pnlImgEdge->forceSetEdgeLimit(0.0, c_dEdgeMax);
    if (_clPaneling()) {
        i_pnlPanelOffset->forceSetDenominatorLimit(c_iPanelDenominatorMin, c_iPanelDenominatorMax);
        i_pnlPanelSize->forceSetScanLimit(0.0, c_dPanelScanMax);
        i_pnlPanelSize->forceSetFeedLimit(0.0, c_dPanelFeedMax);
    }
    if (_clSealCopy()) {
        // At least one copy, with the same maxima in scan and feed as for the panel size.
        i_pnlPanelSealCopy->forceSetCopyLimit(1, c_dPanelScanMax, c_dPanelFeedMax);
        i_pnlPanelSealCopy->forceSetScanMarginLimit(0.0, c_dSealMarginMax);
        i_pnlPanelSealCopy->forceSetFeedMarginLimit(0.0, c_dSealMarginMax);
        i_pnlPanelSealCopy->forceSetRollerMarginLimit(c_dSealRollerMin, c_dSealRollerMax);
    }
}

// Stands for the whole paneling group: type, offset and size panels are created together in
// _clCreate, so testing the type pointer covers the other two.
bool ClImageEditParts::_clPaneling() const
{
    return i_pnlPanelType && i_oPane.hasCapability("F_Paneling");
}

// Narrower than _clPaneling: the device must also be a roll. Callers may use the seal copy panel
// without a further test once this is true.
bool ClImageEditParts::_clSealCopy() const
{
    return i_pnlPanelSealCopy && i_bRoll && i_oPane.hasCapability("F_Paneling");
}

// Repeats the conditions under which _clCreate makes the panel, including edit mode 1.
bool ClImageEditParts::_clSuperpose() const
{
    return i_pnlPosAdjSuperpose && i_oPane.hasCapability("F_Composition") &&
           i_oPane.i_iEditMode == 1;
}

void ClImageEditParts::_clCheckPanelNm()
{
    if (_clPaneling())
        i_pnlPanelSize->forceCheckPanelNm();
}

// Panel type 4 uses the seal copy panel, and the other types use offset and size; the two sets are
// never visible together. No selected job, or a job without a type, counts as type 0 and shows
// offset and size. Without seal copy, as on a flatbed, nothing is switched.
void ClImageEditParts::_setPanelVisible()
{
    if (!_clSealCopy())
        return;
    const std::shared_ptr<EditJobStructure> one = i_oPane._getImgEdtSelJob();
    const jobmodel::XmlEdit *edit = one ? one->getEditParam() : nullptr;
    const bool seal = edit && edit->getPanelType().value_or(0) == 4;
    // Finds the same widget that addRow placed, by the same name rule. Hiding just the panel would
    // leave its empty border in the group, so a change to the rule in addRow has to be made here
    // too.
    auto shown = [](QWidget *panel) {
        QWidget *frame = panel->parentWidget();
        return frame && frame->objectName() == panel->objectName() + QStringLiteral("_border")
                   ? frame
                   : panel;
    };
    shown(i_pnlPanelOffset)->setVisible(!seal);
    shown(i_pnlPanelSize)->setVisible(!seal);
    shown(i_pnlPanelSealCopy)->setVisible(seal);
}

// Lets the tile panel decide anew whether it can be used. Called after changes of edge, trimming
// and panel type.
void ClImageEditParts::_clSetTileEnabled()
{
    if (i_pnlTileExec)
        i_pnlTileExec->_setEnabled();
}

// Switches automatic discharge composition off for the given jobs when the discharge panel's
// profile check returns true. It changes the job parameters themselves, not just the display.
// Panes in edit mode 1 have no discharge panel and return at once.
void ClImageEditParts::_checkDischargeProfile(jobmodel::XmlPrint *print,
                                              const QList<std::shared_ptr<EditJobStructure>> &jobs)
{
    if (!i_pnlCompositeDischarge || !i_oPane.hasCapability("F_AutoDischargeComposition") ||
        !i_pnlCompositeDischarge->forceCheckDischargeProfile(print))
        return;
    for (const auto &job : jobs) {
        // Null jobs, jobs without edit parameters and jobs already at 0 or without a value are
        // passed over. With the values none, 0 and 1, just the third job is written.
        jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
        if (edit && edit->getAutoDischargeComposition().value_or(0) != 0)
            edit->setAutoDischargeComposition(0);
    }
}

// The order matters: the edge changes the size of the image, so the pitch limits are set first,
// then the pitch is checked against them, and after that the scan counts and the panel number
// follow. Displays come after the values are settled, and the preview is last.
void ClImageEditParts::reportChangeEdge()
{
    AbImageEditPanel &p = i_oPane;
    p._setCopyPitchSettingValueLimit();
    p.i_pnlBasicCopy->forceCheckPitch();
    p._setPageScanCount();
    p._setCopyScanCount();
    _clCheckPanelNm();
    p.i_pnlSizeInfo->forceDisp();
    // A hook for the device kind: the flatbed pane refreshes its adjustment panels here, and the
    // roll pane does nothing.
    _clRedispAfterEdge();
    _clSetTileEnabled();
    p._dispPreview();
}

// The same sequence as for the edge, but without the panel number check and without the update of
// the tile panel.
void ClImageEditParts::reportChangeCutLine()
{
    AbImageEditPanel &p = i_oPane;
    p._setCopyPitchSettingValueLimit();
    p.i_pnlBasicCopy->forceCheckPitch();
    p._setPageScanCount();
    p._setCopyScanCount();
    p.i_pnlSizeInfo->forceDisp();
    _clRedispAfterCutLine();
    p._dispPreview();
}

// Has the panel size checked, without any redisplay; reportChangePanelType does the refresh.
void ClImageEditParts::reportChangePanelTypeOn()
{
    if (_clPaneling())
        i_pnlPanelSize->forceCheckPanelSize();
}

// A new panel type changes which settings apply, so state and targets are renewed before anything
// is shown. Redisplaying first would show the panels with the state of the old type.
void ClImageEditParts::reportChangePanelType()
{
    AbImageEditPanel &p = i_oPane;
    p._setState();
    p._setTarget();
    if (i_bRoll)
        _setPanelVisible();
    p.i_pnlSizeInfo->forceDisp();
    // The position is shown again on a roll device alone; the matching flatbed step is the hook
    // _clRedispAfterPanelType, which refreshes LED and register mark.
    if (i_bRoll)
        p.i_pnlBasicMove->forceDisp();
    p.i_pnlBasicCopy->forceDisp();
    _clRedispAfterPanelType();
    if (i_pnlImgBorder)
        i_pnlImgBorder->forceDisp();
    // Panes in edit mode 1 skip the place alignment, and the pointer is tested as well because the
    // panel is optional.
    if (p.i_iEditMode != 1 && p.i_pnlPlaceAlign)
        p.i_pnlPlaceAlign->forceDisp();
    if (_clPaneling()) {
        i_pnlPanelOffset->forceDisp();
        i_pnlPanelSize->forceDisp();
    }
    if (_clSealCopy())
        i_pnlPanelSealCopy->forceDisp();
    _clSetTileEnabled();
    p._dispPreview();
}

// This compares the edit mode inside i_staImageEdit, a different field from the pane's own
// i_iEditMode that _clCreate tests. Unless the state is in panel mode, the size setting has no
// effect on the result and nothing is refreshed.
void ClImageEditParts::reportChangePanelSizeWay()
{
    if (i_oPane.i_staImageEdit.i_iEditMode != ImageEditState::EDIT_PANEL)
        return;
    i_oPane.i_pnlSizeInfo->forceDisp();
    i_oPane._dispPreview();
}

// A changed size needs the same refresh as a changed way of sizing, so both this and the count
// report forward to it.
void ClImageEditParts::reportChangePanelSize()
{
    reportChangePanelSizeWay();
}

void ClImageEditParts::reportChangePanelCounts()
{
    reportChangePanelSizeWay();
}

// The offset moves the panels but not the overall size, so the size info is not shown again.
void ClImageEditParts::reportChangePanelOffset()
{
    if (i_oPane.i_staImageEdit.i_iEditMode == ImageEditState::EDIT_PANEL)
        i_oPane._dispPreview();
}

void ClImageEditParts::reportChangeSuperpose()
{
    i_oPane._dispPreview();
}

// Tiling is reported to the root as a change of the edit mode, and the root passes it to the
// editor window. A pane without a root ignores the press.
void ClImageEditParts::reportPressExecTile()
{
    if (i_oPane.i_mdtrRoot)
        i_oPane.i_mdtrRoot->reportEditModeChanged();
}

namespace {

// Mode 2 lists the pages of a job; the other modes list the jobs of the layout. The pane serves as
// the mediator of the list.
AbImageEditListPanel *colourList(AbImageEditPanel &pane, ImageEditState *state, int editMode)
{
    if (editMode == 2)
        return new PagesImageEditListPanel(state, &pane);
    return new JobsImageEditListPanel(state, &pane);
}

// Finds the kind of list by cast, to match what colourList created. Pages are shown from the
// print, whereas the job list needs the pane's selection mapper so that both share one selection.
// A null list is ignored.
void targetColourList(AbImageEditListPanel *list, const AbImageEditPanel::JobList &jobs,
                      jobmodel::XmlPrint *print, ImageEditJobMapper *selection)
{
    if (auto *pages = dynamic_cast<PagesImageEditListPanel *>(list))
        pages->forceSetTarget(jobs, print);
    else if (auto *all = dynamic_cast<JobsImageEditListPanel *>(list))
        all->forceSetTarget(jobs, selection);
}

// Drops the groups that were never created, so the pane gets just existing widgets and keeps the
// given order. For {basic, null, place} the result is {basic, place}.
QList<QWidget *> colourGroups(const QList<QWidget *> &groups)
{
    QList<QWidget *> shown;
    for (QWidget *group : groups)
        if (group)
            shown << group;
    return shown;
}

} // namespace

// Roll colour ------------------------------------------------------------------------------

VrClImageEditPanel::VrClImageEditPanel(IfImageEditRoot *root, int editMode,
                                       std::shared_ptr<const settings::AbPropModel> model,
                                       QWidget *parent)
    : AbVrtclImageEditPanel(root, editMode, std::move(model), parent), ClImageEditParts(static_cast<AbImageEditPanel &>(*this))
{
    // Called in the body of the concrete class and not in a base constructor: until the base
    // constructors have finished, virtual calls would not reach the overrides below, such as
    // _createListPanel.
    _initialize();
    // The popup belongs to the job list, which mode 2 does not have. It is attached after
    // _initialize, once the list has been set up.
    if (i_iEditMode != 2)
        if (auto *jobs = dynamic_cast<JobsImageEditListPanel *>(i_pnlThumbnail))
            jobs->forceSetPopupMenu(i_mnusThis->getJobsImageEditListPopup());
}

VrClImageEditPanel::~VrClImageEditPanel() = default;

AbImageEditListPanel *VrClImageEditPanel::_createListPanel()
{
    return colourList(*this, &i_staImageEdit, i_iEditMode);
}

void VrClImageEditPanel::_createComponents()
{
    // The roll parts come first; true marks the roll device and allows the seal copy panel.
    AbVrtclImageEditPanel::_createComponents();
    _clCreate(true);
}

QList<QWidget *> VrClImageEditPanel::_editGroups() const
{
    // Although const, this also places the edge and cut line panels in the image group. The cast
    // is needed because _clLayoutImage is not a const method.
    const_cast<VrClImageEditPanel *>(this)->_clLayoutImage(i_pnlImage);
    return colourGroups({i_pnlBasic, i_pnlImage, i_pnlComposition, i_pnlPosAdj, i_pnlPlace,
                         i_pnlPaneling, i_pnlTile});
}

// The last argument tells the shared colour rules that this is a roll device; the flatbed pane
// makes the same call with false.
void VrClImageEditPanel::_setState()
{
    ImageEditRules::setColourState(i_staImageEdit, i_strctEditJob_l, i_mprImageEditJob, i_prmArea,
                                   true);
}

// The roll part goes first, then the colour parts get the print and the current selection.
void VrClImageEditPanel::_setTarget()
{
    AbVrtclImageEditPanel::_setTarget();
    _clSetTarget(i_prmPrint, _getImgEdtSelJob(), _getImgEdtSelJobs());
}

void VrClImageEditPanel::_setSettingValueLimit()
{
    AbVrtclImageEditPanel::_setSettingValueLimit();
    _clSetLimits();
}

// The base takes the target first, then the thumbnail list is filled, and at last the jobs are
// checked against the discharge profile.
void VrClImageEditPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                        const JobList &jobs)
{
    AbVrtclImageEditPanel::forceSetTarget(print, area, jobs);
    targetColourList(i_pnlThumbnail, jobs, print, &i_mprImageEditJob);
    _checkDischargeProfile(print, jobs);
}

// The jobs are corrected before the base reacts to the new profile, so its handling already finds
// discharge composition switched off where the check demands it.
void VrClImageEditPanel::forceDeviceProfileChanged()
{
    _checkDischargeProfile(i_prmPrint, i_strctEditJob_l);
    AbVrtclImageEditPanel::forceDeviceProfileChanged();
}

// The panel number is checked before the base report runs, so that the refresh there works with a
// checked value. Rotation and trimming follow the same order.
void VrClImageEditPanel::reportChangeScale()
{
    _clCheckPanelNm();
    AbVrtclImageEditPanel::reportChangeScale();
}

void VrClImageEditPanel::reportChangeRotate()
{
    _clCheckPanelNm();
    AbVrtclImageEditPanel::reportChangeRotate();
}

// Besides the panel number, trimming can change whether tiling is possible, hence the extra step
// after the base report.
void VrClImageEditPanel::reportChangeTriming()
{
    _clCheckPanelNm();
    AbVrtclImageEditPanel::reportChangeTriming();
    _clSetTileEnabled();
}

// A roll pane has no LED or register mark panel, so the three hooks called by the shared reports
// have nothing to refresh.
void VrClImageEditPanel::_clRedispAfterEdge() {}
void VrClImageEditPanel::_clRedispAfterCutLine() {}
void VrClImageEditPanel::_clRedispAfterPanelType() {}

// Like the other seal copy reports, this acts in panel mode alone. A changed number of copies
// alters the overall size, so the size info is shown again.
void VrClImageEditPanel::reportChangePanelSealCopyCounts()
{
    if (i_staImageEdit.i_iEditMode != ImageEditState::EDIT_PANEL)
        return;
    i_pnlSizeInfo->forceDisp();
    _dispPreview();
}

// The margin changes the overall size too, so it shares the refresh of the copy count.
void VrClImageEditPanel::reportChangePanelSealCopyMargin()
{
    reportChangePanelSealCopyCounts();
}

// The roller margin affects the position and not the size info, so the move panel is refreshed
// instead.
void VrClImageEditPanel::reportChangePanelSealCopyRollerMargin()
{
    if (i_staImageEdit.i_iEditMode != ImageEditState::EDIT_PANEL)
        return;
    i_pnlBasicMove->forceDisp();
    _dispPreview();
}

// The reference line shows in the preview alone; no setting depends on it here.
void VrClImageEditPanel::reportChangePanelSealCopyReferenceLine()
{
    if (i_staImageEdit.i_iEditMode == ImageEditState::EDIT_PANEL)
        _dispPreview();
}

// Flatbed colour ---------------------------------------------------------------------------

FlClImageEditPanel::FlClImageEditPanel(IfImageEditRoot *root, int editMode,
                                       std::shared_ptr<const settings::AbPropModel> model,
                                       QWidget *parent)
    : AbFlatImageEditPanel(root, editMode, std::move(model), parent), ClImageEditParts(static_cast<AbImageEditPanel &>(*this))
{
    // As in the roll pane, the start-up runs in the concrete constructor so that the flatbed
    // overrides take part, and the popup is attached afterwards.
    _initialize();
    if (i_iEditMode != 2)
        if (auto *jobs = dynamic_cast<JobsImageEditListPanel *>(i_pnlThumbnail))
            jobs->forceSetPopupMenu(i_mnusThis->getJobsImageEditListPopup());
}

FlClImageEditPanel::~FlClImageEditPanel() = default;

AbImageEditListPanel *FlClImageEditPanel::_createListPanel()
{
    return colourList(*this, &i_staImageEdit, i_iEditMode);
}

void FlClImageEditPanel::_createComponents()
{
    // The flatbed part has to run before _clCreate. It may create the position adjustment group,
    // which _clCreate then reuses; in the reverse order the group pointer could be overwritten.
    AbFlatImageEditPanel::_createComponents();
    _clCreate(false);
}

QList<QWidget *> FlClImageEditPanel::_editGroups() const
{
    const_cast<FlClImageEditPanel *>(this)->_clLayoutImage(i_pnlImage);
    // In mode 1 the place group is passed as null, and colourGroups removes it. The roll pane
    // keeps this group in every mode.
    return colourGroups({i_pnlBasic, i_pnlImage, i_pnlComposition, i_pnlPosAdj,
                         i_iEditMode != 1 ? i_pnlPlace : nullptr, i_pnlPaneling, i_pnlTile});
}

// The same colour rules as for the roll pane, with false for a flatbed.
void FlClImageEditPanel::_setState()
{
    ImageEditRules::setColourState(i_staImageEdit, i_strctEditJob_l, i_mprImageEditJob, i_prmArea,
                                   false);
}

void FlClImageEditPanel::_setTarget()
{
    AbFlatImageEditPanel::_setTarget();
    _clSetTarget(i_prmPrint, _getImgEdtSelJob(), _getImgEdtSelJobs());
}

void FlClImageEditPanel::_setSettingValueLimit()
{
    AbFlatImageEditPanel::_setSettingValueLimit();
    _clSetLimits();
}

// Same order as in the roll pane: base, thumbnail list, discharge check.
void FlClImageEditPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                        const JobList &jobs)
{
    AbFlatImageEditPanel::forceSetTarget(print, area, jobs);
    targetColourList(i_pnlThumbnail, jobs, print, &i_mprImageEditJob);
    _checkDischargeProfile(print, jobs);
}

// The check comes before the base handling for the same reason as on the roll pane: the base
// should meet jobs that are already corrected.
void FlClImageEditPanel::forceDeviceProfileChanged()
{
    _checkDischargeProfile(i_prmPrint, i_strctEditJob_l);
    AbFlatImageEditPanel::forceDeviceProfileChanged();
}

void FlClImageEditPanel::reportChangeScale()
{
    _clCheckPanelNm();
    AbFlatImageEditPanel::reportChangeScale();
}

void FlClImageEditPanel::reportChangeRotate()
{
    _clCheckPanelNm();
    AbFlatImageEditPanel::reportChangeRotate();
}

// The base report here also refreshes the register mark and clears the LED selection, so just the
// colour steps are added around it.
void FlClImageEditPanel::reportChangeTriming()
{
    _clCheckPanelNm();
    AbFlatImageEditPanel::reportChangeTriming();
    _clSetTileEnabled();
}

// Changing the edge or the cut line alters the outline of the image. The register mark is shown
// anew and the LED selection dropped, as after trimming.
void FlClImageEditPanel::_clRedispAfterEdge()
{
    _dispRegisterMark();
    _clearLed();
}

void FlClImageEditPanel::_clRedispAfterCutLine()
{
    _dispRegisterMark();
    _clearLed();
}

// Here the LED panel is shown again without clearing its selection, unlike after a change of edge
// or cut line.
void FlClImageEditPanel::_clRedispAfterPanelType()
{
    _dispLed();
    _dispRegisterMark();
}

// Separation panes -------------------------------------------------------------------------

namespace {

// A RIP-separated job gets the plate list; any other separation job gets the page list.
AbImageEditListPanel *separationList(AbImageEditPanel &pane, ImageEditState *state, bool rip)
{
    if (rip)
        return new RpImageEditListPanel(state, &pane);
    return new PagesImageEditListPanel(state, &pane);
}

// Both lists take the same arguments, but the plate list needs the print writable, since a click
// there switches the printing of a plate.
void targetSeparationList(AbImageEditListPanel *list, const AbImageEditPanel::JobList &jobs,
                          jobmodel::XmlPrint *print)
{
    if (auto *plates = dynamic_cast<RpImageEditListPanel *>(list))
        plates->forceSetTarget(jobs, print);
    else if (auto *pages = dynamic_cast<PagesImageEditListPanel *>(list))
        pages->forceSetTarget(jobs, print);
}

} // namespace

// Separation panes run in edit mode 2. _initialize is not called here but in the concrete classes,
// when i_bRipSeparated is set and _createListPanel can read it.
AbVrSpImageEditPanel::AbVrSpImageEditPanel(IfImageEditRoot *root,
                                           std::shared_ptr<const settings::AbPropModel> model,
                                           bool ripSeparated, QWidget *parent)
    : AbVrtclImageEditPanel(root, 2, std::move(model), parent), i_bRipSeparated(ripSeparated)
{
}

AbImageEditListPanel *AbVrSpImageEditPanel::_createListPanel()
{
    return separationList(*this, &i_staImageEdit, i_bRipSeparated);
}

void AbVrSpImageEditPanel::_createComponents()
{
    AbVrtclImageEditPanel::_createComponents();
    i_pnlBasicReverse = new BasicReversePanel(&i_staImageEdit, this);
    _register(i_pnlBasicReverse);
    // The reverse panel goes straight into row 4 of the basic group, across both columns. The
    // group must have a QGridLayout, as in addRow.
    static_cast<QGridLayout *>(i_pnlBasic->layout())->addWidget(i_pnlBasicReverse, 4, 0, 1, 2, Qt::AlignTop);
    _addColleague([this] { i_pnlBasicReverse->forceDisp(); });
}

QList<QWidget *> AbVrSpImageEditPanel::_editGroups() const
{
    // The list is not filtered for null, so all three groups must exist when this is called.
    return {i_pnlBasic, i_pnlImage, i_pnlPlace};
}

void AbVrSpImageEditPanel::_setState()
{
    ImageEditRules::setSeparationState(i_staImageEdit, i_strctEditJob_l, i_mprImageEditJob,
                                       i_prmArea, true);
}

void AbVrSpImageEditPanel::_setTarget()
{
    AbVrtclImageEditPanel::_setTarget();
    // Reversing applies to the one selected job; the panel is given whatever _getImgEdtSelJob
    // returns, including null.
    i_pnlBasicReverse->forceSetTarget(_getImgEdtSelJob());
}

void AbVrSpImageEditPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                          const JobList &jobs)
{
    AbVrtclImageEditPanel::forceSetTarget(print, area, jobs);
    targetSeparationList(i_pnlThumbnail, jobs, print);
}

// A redraw alone is not enough after reversing: the preview gets its whole target again first.
// Without a preview this step is skipped.
void AbVrSpImageEditPanel::reportChangeReverse()
{
    if (i_pnlLayPrev)
        i_pnlLayPrev->forceSetTarget(i_prmPrint, i_prmArea, i_strctEditJob_l, &i_mprImageEditJob);
    _dispPreview();
}

AbFlSpImageEditPanel::AbFlSpImageEditPanel(IfImageEditRoot *root,
                                           std::shared_ptr<const settings::AbPropModel> model,
                                           bool ripSeparated, QWidget *parent)
    : AbFlatImageEditPanel(root, 2, std::move(model), parent), i_bRipSeparated(ripSeparated)
{
}

AbImageEditListPanel *AbFlSpImageEditPanel::_createListPanel()
{
    return separationList(*this, &i_staImageEdit, i_bRipSeparated);
}

// Builds the same reverse panel as the roll version, on top of the flatbed parts.
void AbFlSpImageEditPanel::_createComponents()
{
    AbFlatImageEditPanel::_createComponents();
    i_pnlBasicReverse = new BasicReversePanel(&i_staImageEdit, this);
    _register(i_pnlBasicReverse);
    static_cast<QGridLayout *>(i_pnlBasic->layout())->addWidget(i_pnlBasicReverse, 4, 0, 1, 2, Qt::AlignTop);
    _addColleague([this] { i_pnlBasicReverse->forceDisp(); });
}

QList<QWidget *> AbFlSpImageEditPanel::_editGroups() const
{
    // The position adjustment group exists just with the LED or register mark capability, so it is
    // tested before it is added. When present it stands second, before the image group, whereas
    // the colour panes list it after the image group.
    QList<QWidget *> groups{i_pnlBasic};
    if (i_pnlPosAdj)
        groups << i_pnlPosAdj;
    groups << i_pnlImage << i_pnlPlace;
    return groups;
}

// Differs from the roll version in the last argument alone.
void AbFlSpImageEditPanel::_setState()
{
    ImageEditRules::setSeparationState(i_staImageEdit, i_strctEditJob_l, i_mprImageEditJob,
                                       i_prmArea, false);
}

void AbFlSpImageEditPanel::_setTarget()
{
    AbFlatImageEditPanel::_setTarget();
    i_pnlBasicReverse->forceSetTarget(_getImgEdtSelJob());
}

void AbFlSpImageEditPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                          const JobList &jobs)
{
    AbFlatImageEditPanel::forceSetTarget(print, area, jobs);
    targetSeparationList(i_pnlThumbnail, jobs, print);
}

// As on the roll pane, the preview is given its target again before it is redrawn.
void AbFlSpImageEditPanel::reportChangeReverse()
{
    if (i_pnlLayPrev)
        i_pnlLayPrev->forceSetTarget(i_prmPrint, i_prmArea, i_strctEditJob_l, &i_mprImageEditJob);
    _dispPreview();
}

// The concrete separation classes add just the flag for the kind of list and the call to
// _initialize. With false the pane lists pages, with true the four plates.
VrApImageEditPanel::VrApImageEditPanel(IfImageEditRoot *root,
                                       std::shared_ptr<const settings::AbPropModel> model,
                                       QWidget *parent)
    : AbVrSpImageEditPanel(root, std::move(model), false, parent)
{
    _initialize();
}

VrRpImageEditPanel::VrRpImageEditPanel(IfImageEditRoot *root,
                                       std::shared_ptr<const settings::AbPropModel> model,
                                       QWidget *parent)
    : AbVrSpImageEditPanel(root, std::move(model), true, parent)
{
    _initialize();
}

FlApImageEditPanel::FlApImageEditPanel(IfImageEditRoot *root,
                                       std::shared_ptr<const settings::AbPropModel> model,
                                       QWidget *parent)
    : AbFlSpImageEditPanel(root, std::move(model), false, parent)
{
    _initialize();
}

FlRpImageEditPanel::FlRpImageEditPanel(IfImageEditRoot *root,
                                       std::shared_ptr<const settings::AbPropModel> model,
                                       QWidget *parent)
    : AbFlSpImageEditPanel(root, std::move(model), true, parent)
{
    _initialize();
}

// Registration -----------------------------------------------------------------------------

namespace {

// The editor window as the pane's root; lives as a child of the pane.
class EditorImageEditRoot final : public QObject, public IfImageEditRoot {
public:
    // Keeps a guarded pointer to the editor and not a reference, since the pane and this root may
    // outlive the window.
    EditorImageEditRoot(AbJobEditor &editor) : i_oEditor(&editor) {}
    void showAdvice(const QString &text) override
    {
        // QPointer turns null when the editor is destroyed. Each forwarding method tests it, so a
        // late report from the pane is dropped.
        if (i_oEditor)
            i_oEditor->showAdvice(text);
    }
    void reportEditJobChanged() override
    {
        if (i_oEditor)
            i_oEditor->reportEditJobChanged();
    }
    void reportJobOrderChanged() override
    {
        if (i_oEditor)
            i_oEditor->reportJobOrderChanged();
    }
    void reportClearGroup() override
    {
        if (i_oEditor)
            i_oEditor->reportClearGroup();
    }
    void reportEditModeChanged() override
    {
        if (i_oEditor)
            i_oEditor->reportEditModeChanged();
    }

private:
    QPointer<AbJobEditor> i_oEditor;
};

// One maker for both constructor shapes. Colour panes take the edit mode; separation panes set
// mode 2 themselves, so the argument is ignored for them. The unnamed string is not used.
template <class Pane, bool Colour>
QWidget *makePane(AbJobEditor &editor, const QString &, int editMode)
{
    // The pane needs its root during construction, before it can own it. The unique_ptr frees the
    // root if the constructor throws.
    auto root = std::make_unique<EditorImageEditRoot>(editor);
    std::shared_ptr<const settings::AbPropModel> model =
        EditorControler::getInstance().getModelProperty();
    QWidget *pane;
    if constexpr (Colour)
        pane = new Pane(root.get(), editMode, model);
    else
        pane = new Pane(root.get(), model);
    // From here the pane owns the root as a Qt child. Children are deleted in the QObject
    // destructor, after the destructors of the pane classes have run, so the root pointer stays
    // valid in those. The returned pane has no parent yet; the caller takes it over.
    root.release()->setParent(pane);
    return pane;
}

struct PaneMaker {
    // Points to a string literal, which lives as long as the program, so no copy is needed.
    const char *pName;
    EditorTabFactory::Maker oMaker;
};

// The one table behind both registering and unregistering, which keeps their names in step. The
// template flag must fit the constructor of the class: true where it takes an edit mode. A wrong
// flag does not compile.
QList<PaneMaker> imageEditPaneMakers()
{
    return {{"VrClImageEditPanel", &makePane<VrClImageEditPanel, true>},
            {"FlClImageEditPanel", &makePane<FlClImageEditPanel, true>},
            {"VrApImageEditPanel", &makePane<VrApImageEditPanel, false>},
            {"VrRpImageEditPanel", &makePane<VrRpImageEditPanel, false>},
            {"FlApImageEditPanel", &makePane<FlApImageEditPanel, false>},
            {"FlRpImageEditPanel", &makePane<FlRpImageEditPanel, false>}};
}

} // namespace

// Must run before a tab is asked for by one of these names.
void registerImageEditPanes()
{
    for (const PaneMaker &maker : imageEditPaneMakers())
        EditorTabFactory::registerTab(QString::fromLatin1(maker.pName), maker.oMaker);
}

// Goes through the same table, so a pane added there is also unregistered without a further
// change.
void unregisterImageEditPanes()
{
    for (const PaneMaker &maker : imageEditPaneMakers())
        EditorTabFactory::unregisterTab(QString::fromLatin1(maker.pName));
}

} // namespace kelp::editor
