/*
 * Builds the widget tree of the image edit pane and runs the correction chains that follow an
 * edit. _initialize prepares state, alignment, actions and menus before the sub-panels are built,
 * because their construction and first limits depend on them. Many sub-panels hold a pointer to
 * the one i_staImageEdit, and _setTarget hands them the jobs that i_mprImageEditJob marks as
 * selected. A report... call then recomputes limits, corrects values against them, refreshes the
 * page and copy counts and finally redisplays, and that order matters because later steps read
 * what earlier ones wrote. _dispAll refreshes whatever was registered through _addColleague.
 */
#include "editor/ui/AbImageEditPanel.h"

#include "editor/ArrangementNest.h"
#include "editor/ArrangementSequential.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/IfImageEditRoot.h"
#include "editor/ImageEditPrnStatListener.h"
#include "editor/ImageEditRules.h"
#include "editor/JobSizeCalc.h"
#include "editor/ui/BasicCopyPanel.h"
#include "editor/ui/BasicMirrorPanel.h"
#include "editor/ui/BasicMovePanel.h"
#include "editor/ui/BasicRotatePanel.h"
#include "editor/ui/BasicScalePanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"
#include "editor/ui/ImageEditActions.h"
#include "editor/ui/ImageEditInfoPanels.h"
#include "editor/ui/ImageEditListPanels.h"
#include "editor/ui/ImgTrimmingPanel.h"
#include "editor/ui/PlaceAlignPanel.h"
#include "editor/ui/PlaceAlignParamPanel.h"

#include "gui/ui/PanelFactory.h"
#include "gui/ui/ScrollPaneFactory.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/WindowSizing.h"

#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/PropEditorWindow.h"
#include "settings/StoredBounds.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>

#include <QtWidgets/QVBoxLayout>

namespace kelp::editor {

namespace {

constexpr double c_dMoveScanMax = 5000.0;
// The feed range is not symmetric as the scan range is: a job may move twice as far forwards as
// backwards.
constexpr double c_dMoveFeedMin = -50000.0;
constexpr double c_dMoveFeedMax = 100000.0;
constexpr double c_dMarginMax = 1000.0;
// Added to the cutline size to get the largest copy pitch, so the upper limit grows with the job.
constexpr double c_dPitchRange = 1000.0;
constexpr int c_iCopyMax = 9999;

} // namespace

// Stores its arguments and builds nothing: _createListPanel and _editGroups are pure virtual here
// and cannot be dispatched to the concrete pane until its own constructor runs, which is why
// _initialize is separate.
AbImageEditPanel::AbImageEditPanel(IfImageEditRoot *root, int editMode,
                                   std::shared_ptr<const settings::AbPropModel> model,
                                   QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_mdtrRoot(root),
      i_iEditMode(editMode), i_propModel(std::move(model))
{
}

// Left to Qt, the child widgets would go in the QWidget base destructor, which runs after the
// members of this class are already destroyed. Deleting the main splitter here takes the widgets
// laid out inside it along. If the pane was not built, the pointer is null and the delete does
// nothing.
AbImageEditPanel::~AbImageEditPanel()
{
    // The sub-panels and the preview read the state and the selection, which go with this
    // object: they go first.
    delete i_ppMain;
}

// Without a model the answer is false for any key, so optional groups stay out.
bool AbImageEditPanel::hasCapability(const char *key) const
{
    return i_propModel && i_propModel->getBoolean(QString::fromLatin1(key));
}

// Must run once, from the most-derived constructor. The order is fixed: the menus need the action
// mapper, the preview's popup needs both the built preview and the menus, and the limits at the
// end dereference the sub-panels.
void AbImageEditPanel::_initialize()
{
    // Edit mode 2 works on the pages of one job. _setTarget later picks the place panel's target
    // by this state.
    if (i_iEditMode == 2)
        i_staImageEdit.i_iJobState = ImageEditState::JOB_PAGES;
    // Counterpart of updateProperty, which writes the policy and both margins back to the same
    // window properties.
    i_prmAlign = PlaceAlignParam::fromEditorWindow(settings::PropEditorWindow::getInstance());
    i_actsThis = std::make_unique<ImageEditActions>(this);
    i_mnusThis = std::make_unique<ImageEditMenus>(i_actsThis->getActionMapper(), this);
    _buildPanel();
    i_actsThis->enableActions();
    if (i_pnlLayPrev)
        i_pnlLayPrev->forceSetPopupMenu(i_mnusThis->getLayPrevPopup());
    // The menu marks the selected jobs' current rotation and mirror each time it opens.
    if (QMenu *popup = i_mnusThis->getLayPrevPopup())
        connect(popup, &QMenu::aboutToShow, this, [this] { _markPopupValues(); });
    _setSettingValueLimit();
}

// The grid installed here is what _layoutComponents relies on when it casts layout() to
// QGridLayout; another layout type would make those casts invalid. The group has no parent until
// the edit column takes it in.
QGroupBox *AbImageEditPanel::_createGroup(const char *key, const char *titleKey)
{
    auto *group = new QGroupBox(foundation::LiteralLocalizer::getString(QString::fromLatin1(titleKey)));
    group->setObjectName(QString::fromLatin1(key));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    i_mprCmp.addComponent(group);
    return group;
}

// A null panel is ignored. With a title key the panel is moved into a group box, so from then on
// the frame, not the panel, has to be placed in a layout; bordered() finds it again.
void AbImageEditPanel::_register(QWidget *panel, const char *titleKey)
{
    if (!panel)
        return;
    i_mprCmp.addComponent(panel);
    if (titleKey) {
        // A titled border around the sub-panel.
        auto *frame = new QGroupBox(foundation::LiteralLocalizer::getString(QString::fromLatin1(titleKey)));
        // The name is derived from the panel's object name at this moment, so that name must be
        // final before registering. Changing it later would stop bordered() from recognising the
        // frame.
        frame->setObjectName(panel->objectName() + QStringLiteral("_border"));
        auto *inner = new QVBoxLayout(frame);
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(panel);
    }
}

// The sequence of _addColleague calls is also the sequence in which _dispAll refreshes the
// sub-panels. The lambdas read the member pointers when they run, so they follow the field and not
// a copy of it.
void AbImageEditPanel::_createComponents()
{
    // Created before the main splitter, which takes it as its left pane.
    i_ppEdit = gui::SplitPaneFactory::getInstance()->create(QString::fromLatin1(SPL_EDIT), this,
                                                           Qt::Horizontal);
    i_pnlRight = new QWidget;
    i_ppMain = gui::SplitPaneFactory::getInstance()->create(QString::fromLatin1(SPL_MAIN), this,
                                                           Qt::Horizontal, i_ppEdit, i_pnlRight);
    i_mprCmp.addComponent(i_ppEdit);
    i_mprCmp.addComponent(i_ppMain);
    i_spEdit = gui::ScrollPaneFactory::getInstance()->create(
        QString::fromLatin1(SCP_EDIT), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    i_spEdit->horizontalScrollBar()->setSingleStep(20);
    i_spEdit->verticalScrollBar()->setSingleStep(20);
    i_mprCmp.addComponent(i_spEdit);
    i_pnlEdit = gui::PanelFactory::getInstance()->create(QString::fromLatin1(PNL_EDIT));
    i_mprCmp.addComponent(i_pnlEdit);

    i_pnlSizeInfo = new SizeInfoPanel(QString::fromLatin1(SizeInfoPanel::KEY), &i_staImageEdit);
    i_mprCmp.addComponent(i_pnlSizeInfo);
    _addColleague([this] { i_pnlSizeInfo->forceDisp(); });

    i_pnlBasic = _createGroup(PNL_BASIC, "e000");
    i_pnlBasicScale = new BasicScalePanel(&i_staImageEdit, this);
    i_pnlBasicRotate = new BasicRotatePanel(&i_staImageEdit, this);
    i_pnlBasicMirror = new BasicMirrorPanel(&i_staImageEdit, this);
    i_pnlBasicMove = new BasicMovePanel(&i_staImageEdit, this);
    i_pnlBasicCopy = new BasicCopyPanel(&i_staImageEdit, this);
    _register(i_pnlBasicScale, "u110");
    _register(i_pnlBasicRotate, "e020");
    _register(i_pnlBasicMirror, "e030");
    _register(i_pnlBasicMove, "e040");
    _register(i_pnlBasicCopy, "e050");
    _addColleague([this] { i_pnlBasicScale->forceDisp(); });
    _addColleague([this] { i_pnlBasicRotate->forceDisp(); });
    _addColleague([this] { i_pnlBasicMirror->forceDisp(); });
    _addColleague([this] { i_pnlBasicMove->forceDisp(); });
    _addColleague([this] { i_pnlBasicCopy->forceDisp(); });

    i_pnlImage = _createGroup(PNL_IMAGE, "e100");
    i_pnlImgTrimming = new ImgTrimmingPanel(&i_staImageEdit, this);
    _register(i_pnlImgTrimming, "e110");
    _addColleague([this] { i_pnlImgTrimming->forceDisp(); });

    i_pnlPlace = _createGroup(PNL_PLACE, "e200");
    // Mode 2 aligns through the job itself, mode 1 has no place panel, and the other modes edit
    // the pane's shared PlaceAlignParam. i_pnlPlaceAlign can therefore be null and is tested
    // before use.
    if (i_iEditMode == 2)
        i_pnlPlaceAlign = new PlaceAlignPanel(&i_staImageEdit, this);
    else if (i_iEditMode != 1)
        i_pnlPlaceAlign = new PlaceAlignParamPanel(&i_staImageEdit, this);
    if (i_pnlPlaceAlign) {
        // Set ahead of _register, which builds the border's name from it.
        i_pnlPlaceAlign->setObjectName(QString::fromLatin1(PNL_PLACE_ALIGN));
        _register(i_pnlPlaceAlign, "e210");
        _addColleague([this] { i_pnlPlaceAlign->forceDisp(); });
    }

    // Without a registered factory the pane works with no preview, hence the null tests on
    // i_pnlLayPrev throughout.
    if (IfLayoutPreviewFactory *factory = IfLayoutPreviewFactory::getInstance())
        i_pnlLayPrev = factory->create(this, QString::fromLatin1(PNL_LAYOUT_PREVIEW));
    if (i_pnlLayPrev)
        _addColleague([this] { i_pnlLayPrev->forceDisp(); });

    i_pnlThumbnail = _createListPanel();
    if (i_pnlThumbnail)
        _addColleague([this] { i_pnlThumbnail->forceDisp(); });
}

namespace {

// Gives the widget to put into a layout: the titled frame if _register made one, otherwise the
// panel itself. A panel named "x" is matched by a parent named "x_border"; a parent with another
// name is not taken for a frame. Null in gives null out.
QWidget *bordered(QWidget *panel)
{
    QWidget *frame = panel ? panel->parentWidget() : nullptr;
    return frame && frame->objectName() == panel->objectName() + QStringLiteral("_border") ? frame
                                                                                            : panel;
}

} // namespace

// Places what _createComponents made, so it has to run after it. A concrete pane that wants
// i_pnlRightInfo shown must have set it by now, as it is tested once here.
void AbImageEditPanel::_layoutComponents()
{
    auto *top = new QGridLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(i_ppMain, 0, 0);

    // The empty widget stands in for a missing list so that the scrolled column stays at index 1,
    // the index that setStretchFactor addresses below.
    if (i_pnlThumbnail)
        i_ppEdit->addWidget(i_pnlThumbnail);
    else
        i_ppEdit->addWidget(new QWidget);
    // Lets the column grow with the viewport instead of staying at its size hint.
    i_spEdit->setWidgetResizable(true);
    i_spEdit->setWidget(i_pnlEdit);
    i_ppEdit->addWidget(i_spEdit);
    i_ppEdit->setStretchFactor(1, 1);

    auto *basic = static_cast<QGridLayout *>(i_pnlBasic->layout());
    basic->addWidget(bordered(i_pnlBasicScale), 0, 0, 1, 2, Qt::AlignTop);
    basic->addWidget(bordered(i_pnlBasicRotate), 1, 0, Qt::AlignTop);
    basic->addWidget(bordered(i_pnlBasicMirror), 1, 1, Qt::AlignTop);
    basic->addWidget(bordered(i_pnlBasicMove), 2, 0, 1, 2, Qt::AlignTop);
    basic->addWidget(bordered(i_pnlBasicCopy), 3, 0, 1, 2, Qt::AlignTop);
    basic->setColumnStretch(0, 1);
    basic->setColumnStretch(1, 1);
    static_cast<QGridLayout *>(i_pnlImage->layout())->addWidget(bordered(i_pnlImgTrimming), 0, 0);
    if (i_pnlPlaceAlign)
        static_cast<QGridLayout *>(i_pnlPlace->layout())->addWidget(bordered(i_pnlPlaceAlign), 0, 0);

    // The concrete pane decides which groups appear and in which order. Null entries are allowed
    // and skipped, but they stay in the list that getEditGroups returns.
    i_grpEdit_l = _editGroups();
    auto *column = new QVBoxLayout(i_pnlEdit);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(4);
    for (QWidget *group : i_grpEdit_l)
        if (group)
            column->addWidget(group);
    // Takes the spare height, so the groups stay packed at the top of the column.
    column->addStretch(1);

    auto *right = new QGridLayout(i_pnlRight);
    right->setContentsMargins(2, 2, 2, 2);
    i_pnlSizeInfo->setAutoFillBackground(false);
    auto *sizeFrame = new QGroupBox;
    auto *sizeInner = new QVBoxLayout(sizeFrame);
    sizeInner->setContentsMargins(0, 0, 0, 0);
    sizeInner->addWidget(i_pnlSizeInfo);
    right->addWidget(sizeFrame, 0, 0);
    if (i_pnlRightInfo) {
        auto *infoFrame = new QGroupBox;
        auto *infoInner = new QVBoxLayout(infoFrame);
        infoInner->setContentsMargins(0, 0, 0, 0);
        infoInner->addWidget(i_pnlRightInfo);
        right->addWidget(infoFrame, 0, 1);
    }
    right->setColumnStretch(0, 1);
    right->setColumnStretch(1, 1);
    // The preview may exist without offering a widget. In either case row 1 is filled and
    // stretched, so the information row above keeps its natural height.
    if (i_pnlLayPrev && i_pnlLayPrev->asWidget()) {
        right->addWidget(i_pnlLayPrev->asWidget(), 1, 0, 1, 2);
        right->setRowStretch(1, 1);
    } else {
        right->addWidget(new QWidget, 1, 0, 1, 2);
        right->setRowStretch(1, 1);
    }
}

// Operations of the editor window ---------------------------------------------------------

void AbImageEditPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                      const JobList &jobs)
{
    // Read before the jobs are added, since afterwards the mapper is no longer empty. The first
    // job is selected just when the mapper had no entries; later calls leave the selection to the
    // mapper. The sub-panels get their new targets in _setTarget, so forceDisp has to follow
    // before the pane shows these jobs.
    const bool wasEmpty = i_mprImageEditJob.getSize() == 0;
    i_prmPrint = print;
    i_prmArea = area;
    i_strctEditJob_l = jobs;
    i_mprImageEditJob.addImageEditJobState(jobs);
    if (wasEmpty && !jobs.isEmpty() && jobs.first()) {
        i_mprImageEditJob.setSelected(jobs.first()->getSubDir(), true);
        _setScaleSettingValueLimit();
        _setCopyPitchSettingValueLimit();
    }
}

void AbImageEditPanel::forceSetPrnStatListener(settings::IfPrnStatListener *listener)
{
    // A listener of another type is left untouched.
    auto *related = dynamic_cast<ImageEditPrnStatListener *>(listener);
    if (!related)
        return;
    related->clearPrnStatRelatedObjects();
    if (i_pnlLayPrev)
        related->addPrnStatRelatedObject(i_pnlLayPrev);
}

// Places the added jobs among the present ones and does not redisplay, unlike forceRearrangeJobs.
// Without an area there is nothing to place them on and the call has no effect.
void AbImageEditPanel::forceArrangementAddJob(const QStringList &jobSubDirs)
{
    if (!i_prmArea)
        return;
    _getJobArrangement()->arrangement(i_prmPrint, *i_prmArea, i_prmAlign.getMargin(), _getJobs(),
                                      jobSubDirs);
}

void AbImageEditPanel::forceRearrangeJobs()
{
    _processRearrange();
}

// Returns the selected jobs, not the whole list that forceSetTarget received.
AbImageEditPanel::JobList AbImageEditPanel::forceGetEditingJobs() const
{
    return _getImgEdtSelJobs();
}

// Full refresh. The state comes first because _setTarget branches on it, and the trimming
// correction comes after _setTarget so that it works on the current job. The counts are written
// before _dispAll reads the jobs.
void AbImageEditPanel::forceDisp()
{
    _setState();
    _setTarget();
    i_pnlImgTrimming->forceCrctTriming();
    _setPageScanCount();
    _setCopyScanCount();
    _dispAll();
}

// Runs the callbacks that a concrete pane added with _addDeviceProfileRelatedColleague; with none
// added it does nothing.
void AbImageEditPanel::forceDeviceProfileChanged()
{
    for (const auto &changed : i_clgProf_l)
        changed();
}

void AbImageEditPanel::loadProperty()
{
    const settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
    // The editing panes keep the room their content asks for (or the operator left them); the
    // preview takes the rest, also when the window changes its size.
    using settings::StoredBounds;
    // The editing column scrolls down only: the pane keeps the column's width beside its bar.
    gui::WindowSizing::fitViewWidth(*i_spEdit);
    // The property names here must match those written in updateProperty, or the operator's
    // divider positions are lost.
    gui::WindowSizing::placeDivider(
        *i_ppMain, StoredBounds::dividerOf(window, QStringLiteral("ImageSplitMain")), 0);
    gui::WindowSizing::placeDivider(
        *i_ppEdit, StoredBounds::dividerOf(window, QStringLiteral("ImageSplitEdit")), 0);
    gui::AbMappablePanel::loadProperty();
}

void AbImageEditPanel::updateProperty()
{
    settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
    // An empty result means no position could be queried; the stored value is then kept instead of
    // being overwritten.
    if (const std::optional<int> at = gui::WindowSizing::queryDivider(*i_ppMain))
        window.set(QStringLiteral("ImageSplitMain"), *at);
    if (const std::optional<int> at = gui::WindowSizing::queryDivider(*i_ppEdit))
        window.set(QStringLiteral("ImageSplitEdit"), *at);
    window.set(QStringLiteral("ImagePlaceAlignment"), i_prmAlign.getAlignPolicy());
    window.set(QStringLiteral("ImagePlaceMarginScan"), i_prmAlign.getMargin().getWidth());
    window.set(QStringLiteral("ImagePlaceMarginFeed"), i_prmAlign.getMargin().getHeight());
    gui::AbMappablePanel::updateProperty();
}

// Steps -----------------------------------------------------------------------------------

void AbImageEditPanel::_setTarget()
{
    // A valid scan of 0.0 drops the selection. This has to precede the reading of sel, so that the
    // panels below receive an empty list and a null job. Without a status controller the selection
    // is kept.
    if (const settings::AbPrnStatControler *status = EditorControler::getInstance().getPrnStatControler())
        if (status->getValidScan() == 0.0)
            i_mprImageEditJob.clearSelected();
    const JobList sel = _getImgEdtSelJobs();
    // Null unless exactly one job is selected. Size, copy and trimming work on that single job,
    // while scale, rotation, mirror and move take the whole selection.
    const std::shared_ptr<EditJobStructure> one = _getImgEdtSelJob();
    i_pnlSizeInfo->forceSetTarget(i_prmPrint, one);
    i_pnlBasicScale->forceSetTarget(sel);
    i_pnlBasicRotate->forceSetTarget(sel);
    i_pnlBasicMirror->forceSetTarget(sel);
    i_pnlBasicMove->forceSetTarget(sel);
    i_pnlBasicCopy->forceSetTarget(one);
    i_pnlImgTrimming->forceSetTarget(i_prmPrint, one);
    // The casts guard against a place panel of the other kind. In the parameter case the panel
    // gets the address of i_prmAlign, so its edits are in effect at the next arrangement without
    // being copied back.
    if (i_staImageEdit.i_iJobState == ImageEditState::JOB_PAGES) {
        if (auto *pages = dynamic_cast<PlaceAlignPanel *>(i_pnlPlaceAlign))
            pages->forceSetTarget(one);
    } else if (i_iEditMode != 1) {
        if (auto *param = dynamic_cast<PlaceAlignParamPanel *>(i_pnlPlaceAlign))
            param->forceSetTarget(&i_prmAlign);
    }
    // The preview gets all jobs and the selection mapper itself, so it can change the selection
    // and then report through reportChangePrevSelected.
    if (i_pnlLayPrev)
        i_pnlLayPrev->forceSetTarget(i_prmPrint, i_prmArea, i_strctEditJob_l, &i_mprImageEditJob);
}

// Limits that do not depend on a job, so one call from _initialize is enough. Those that follow
// the selection are in _setScaleSettingValueLimit and _setCopyPitchSettingValueLimit.
void AbImageEditPanel::_setSettingValueLimit()
{
    i_pnlBasicMove->forceSetMoveScanLimit(-c_dMoveScanMax, c_dMoveScanMax);
    i_pnlBasicMove->forceSetMoveFeedLimit(c_dMoveFeedMin, c_dMoveFeedMax);
    i_pnlBasicCopy->forceSetCopyCountLimit(1, c_iCopyMax);
    i_pnlBasicCopy->forceSetMarginScanLimit(0.0, c_dMarginMax);
    i_pnlBasicCopy->forceSetMarginFeedLimit(0.0, c_dMarginMax);
    i_pnlImgTrimming->forceSetOrgSizeLimit(ImageEditRules::MIN_SIZE_MM);
    if (i_iEditMode != 1 && i_pnlPlaceAlign) {
        i_pnlPlaceAlign->forceSetMarginScanLimit(0.0, c_dMarginMax);
        i_pnlPlaceAlign->forceSetMarginFeedLimit(0.0, c_dMarginMax);
    }
}

// Collects the limits in parallel lists, one entry per selected job in the order of the selection,
// so the scale panel can hold several jobs to their own ranges.
void AbImageEditPanel::_setScaleSettingValueLimit()
{
    const JobList sel = _getImgEdtSelJobs();
    // Keeps the previous limits when nothing is selected, and makes the first() calls below valid.
    if (sel.isEmpty())
        return;
    QList<double> rScan, rFeed, mScan, mFeed, bigRScan, bigRFeed, bigMScan, bigMFeed;
    for (const auto &job : sel) {
        const ImageEditRules::ScaleLimits l = ImageEditRules::scaleLimits(*job);
        rScan << l.dRatioMinScan;
        rFeed << l.dRatioMinFeed;
        mScan << l.dSizeMinScan;
        mFeed << l.dSizeMinFeed;
        bigRScan << l.dRatioMaxScan;
        bigRFeed << l.dRatioMaxFeed;
        bigMScan << l.dSizeMaxScan;
        bigMFeed << l.dSizeMaxFeed;
    }
    i_pnlBasicScale->forceSetScanRatioLimit(rScan, bigRScan);
    i_pnlBasicScale->forceSetFeedRatioLimit(rFeed, bigRFeed);
    i_pnlBasicScale->forceSetScanLimit(mScan, bigMScan);
    i_pnlBasicScale->forceSetFeedLimit(mFeed, bigMFeed);
    // The preview takes a single range, that of the first selected job, even when several are
    // selected.
    if (i_pnlLayPrev) {
        i_pnlLayPrev->forceSetScaleScanLimit(mScan.first(), bigMScan.first());
        i_pnlLayPrev->forceSetScaleFeedLimit(mFeed.first(), bigMFeed.first());
    }
    // The trimming minimum comes from the page size of one spooled job, so it is left as it was
    // for a multiple selection or a job without spool information.
    if (sel.size() == 1 && sel.first()->getSpoolInfo()) {
        const foundation::DimDouble page = sel.first()->getSpoolInfo()->queryPaperSizeMm();
        i_pnlImgTrimming->forceSetJobScanLimit(ImageEditRules::trimMinJobSize(page.getWidth()));
        i_pnlImgTrimming->forceSetJobFeedLimit(ImageEditRules::trimMinJobSize(page.getHeight()));
    }
}

// The smallest pitch is the job's cutline size, which keeps neighbouring copies from overlapping.
// A cutline 300 wide gives a scan pitch of 300 to 1300. Callers that may have changed the size run
// forceCheckPitch right afterwards, to hold the present pitch against the new range.
void AbImageEditPanel::_setCopyPitchSettingValueLimit()
{
    const std::shared_ptr<EditJobStructure> one = _getImgEdtSelJob();
    if (!one)
        return;
    const foundation::DimDouble c = JobSizeCalc::getJobCutlineSize(one.get());
    i_pnlBasicCopy->forceSetPitchScanLimit(c.getWidth(), c.getWidth() + c_dPitchRange);
    i_pnlBasicCopy->forceSetPitchFeedLimit(c.getHeight(), c.getHeight() + c_dPitchRange);
}

// Covers all jobs of the layout, selected or not, and skips null entries. Without an area the
// counts stay as they are.
void AbImageEditPanel::_setPageScanCount()
{
    if (!i_prmArea)
        return;
    for (const auto &job : i_strctEditJob_l)
        if (job)
            ImageEditRules::setPageScanCount(i_prmPrint, *i_prmArea, *job);
}

// Where both counts are renewed, this follows _setPageScanCount.
void AbImageEditPanel::_setCopyScanCount()
{
    if (!i_prmArea)
        return;
    for (const auto &job : i_strctEditJob_l)
        if (job)
            ImageEditRules::setCopyScanCount(*i_prmArea, *job);
}

// Without an area the jobs are not moved, but the sub-panels are still redisplayed.
void AbImageEditPanel::_processRearrange()
{
    if (i_prmArea)
        _getJobArrangement()->rearrangement(*i_prmArea, i_prmAlign.getMargin(), _getJobs());
    _dispAll();
}

// Chosen anew on every call, so a policy changed in the place panel counts at once. The caller
// owns the result; here it lives to the end of the calling statement.
std::unique_ptr<IfJobArrangement> AbImageEditPanel::_getJobArrangement() const
{
    if (i_prmAlign.getAlignPolicy() == PlaceAlignParam::IDX_PLCY_SEQUENTIAL)
        return std::make_unique<ArrangementSequential>();
    return std::make_unique<ArrangementNest>();
}

// A value is marked when all selected jobs with edit parameters share it. Rotations 90, 90 and 90
// give 90, while 90, 0 and 90 give an empty value. With no such job both values stay empty.
void AbImageEditPanel::_markPopupValues()
{
    std::optional<int> rotation;
    std::optional<bool> mirror;
    // A separate flag is needed because an empty optional also means "mixed". Testing the optional
    // instead would let a later job refill it: 0, 90, 90 would end as 90.
    bool first = true;
    for (const std::shared_ptr<EditJobStructure> &job : _getImgEdtSelJobs()) {
        const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
        if (edit == nullptr)
            continue;
        const int r = edit->queryRotate();
        const bool m = edit->queryMirror();
        if (first) {
            rotation = r;
            mirror = m;
            first = false;
            continue;
        }
        if (rotation != r)
            rotation.reset();
        if (mirror != m)
            mirror.reset();
    }
    i_actsThis->markCurrent(rotation, mirror);
}

AbImageEditPanel::JobList AbImageEditPanel::_getImgEdtSelJobs() const
{
    return ImageEditRules::selectedInOrder(i_strctEditJob_l, i_mprImageEditJob);
}

std::shared_ptr<EditJobStructure> AbImageEditPanel::_getImgEdtSelJob() const
{
    const JobList sel = _getImgEdtSelJobs();
    return sel.size() == 1 ? sel.first() : nullptr;
}

void AbImageEditPanel::_dispAll()
{
    for (const auto &disp : i_clgThis_l)
        disp();
}

void AbImageEditPanel::_dispPreview()
{
    if (i_pnlLayPrev)
        i_pnlLayPrev->forceDisp();
}

// Null both when there is no preview and when the preview does not implement this interface, so
// callers must test the result.
IfFlLayoutPreviewPanel *AbImageEditPanel::_getFlPreview() const
{
    return dynamic_cast<IfFlLayoutPreviewPanel *>(i_pnlLayPrev);
}

// Mediator operations ----------------------------------------------------------------------

void AbImageEditPanel::reportChangeScale()
{
    i_pnlImgTrimming->forceCrctTriming();
    _setCopyPitchSettingValueLimit();
    i_pnlBasicCopy->forceCheckPitch();
    _setPageScanCount();
    _setCopyScanCount();
    i_pnlSizeInfo->forceDisp();
    i_pnlImgTrimming->forceDisp();
    _dispPreview();
}

void AbImageEditPanel::reportChangeScaleValid()
{
    _setScaleSettingValueLimit();
}

// Also renews the scale limits and redisplays the scale panel, which a plain scale change does not
// need.
void AbImageEditPanel::reportChangeRotate()
{
    _setScaleSettingValueLimit();
    _setCopyPitchSettingValueLimit();
    i_pnlBasicCopy->forceCheckPitch();
    _setPageScanCount();
    _setCopyScanCount();
    i_pnlSizeInfo->forceDisp();
    i_pnlBasicScale->forceDisp();
    i_pnlImgTrimming->forceDisp();
    _dispPreview();
}

// A move leaves the job's size alone, so no limits are renewed; its position can still change the
// counts.
void AbImageEditPanel::reportChangeMove()
{
    _setPageScanCount();
    _setCopyScanCount();
    i_pnlSizeInfo->forceDisp();
    _dispPreview();
}

// Mirroring touches neither limits nor counts, so a redisplay of trimming and preview is enough.
void AbImageEditPanel::reportChangeMirror()
{
    i_pnlImgTrimming->forceDisp();
    _dispPreview();
}

void AbImageEditPanel::reportChangeFixedRatio()
{
    _setScaleSettingValueLimit();
    _setCopyPitchSettingValueLimit();
    i_pnlBasicCopy->forceCheckPitch();
}

// The pitch affects how many copies fit, not the pages, so the page count is left alone. Margin
// and interval way end in the same distance between copies and share this path.
void AbImageEditPanel::reportChangeCopyPitch()
{
    _setCopyScanCount();
    i_pnlSizeInfo->forceDisp();
    _dispPreview();
}

void AbImageEditPanel::reportChangeCopyMargin()
{
    reportChangeCopyPitch();
}

void AbImageEditPanel::reportChangeCopyIntervalWay()
{
    reportChangeCopyPitch();
}

// The count can change the state, so the state is renewed before _setTarget and everything is
// redisplayed.
void AbImageEditPanel::reportChangeCopyCount()
{
    _setState();
    _setCopyScanCount();
    _setTarget();
    _dispAll();
}

// The reverse of reportChangeScale: here trimming is given and the scale is corrected. The new
// scale limits must be set before forceCrctScale applies them, and the pitch limits wait until the
// scale is settled.
void AbImageEditPanel::reportChangeTriming()
{
    _setScaleSettingValueLimit();
    i_pnlBasicScale->forceCrctScale();
    _setCopyPitchSettingValueLimit();
    i_pnlBasicCopy->forceCheckPitch();
    _setPageScanCount();
    _setCopyScanCount();
    i_pnlSizeInfo->forceDisp();
    i_pnlBasicScale->forceDisp();
    _dispPreview();
}

void AbImageEditPanel::reportChangeAlignMargin()
{
    _setPageScanCount();
    i_pnlSizeInfo->forceDisp();
    _dispPreview();
}

void AbImageEditPanel::reportChangeNest()
{
    _setState();
    _setPageScanCount();
    _setCopyScanCount();
    _setTarget();
    i_pnlSizeInfo->forceDisp();
    i_pnlBasicCopy->forceDisp();
    _dispPreview();
}

void AbImageEditPanel::reportPressRearrange()
{
    _processRearrange();
}

// The panels need the newly selected jobs before forceCheckPitch runs, otherwise the copy panel
// would check the pitch of its former job.
void AbImageEditPanel::reportChangePrevSelected()
{
    _setState();
    _setTarget();
    _setScaleSettingValueLimit();
    _setCopyPitchSettingValueLimit();
    i_pnlBasicCopy->forceCheckPitch();
    _dispAll();
}

// Scaling in the preview can shift the job as well, so the move panel is redisplayed along with
// the scale panel.
void AbImageEditPanel::reportChangePrevScale()
{
    i_pnlImgTrimming->forceCrctTriming();
    _setPageScanCount();
    _setCopyScanCount();
    i_pnlSizeInfo->forceDisp();
    i_pnlBasicScale->forceDisp();
    i_pnlBasicMove->forceDisp();
    i_pnlImgTrimming->forceDisp();
    _dispPreview();
}

// Kept short for use while a motion is going on: the counts and the move panel follow, and
// reportEndPrevMotion brings the rest up to date.
void AbImageEditPanel::reportChangePrevMove()
{
    _setPageScanCount();
    _setCopyScanCount();
    i_pnlBasicMove->forceDisp();
}

void AbImageEditPanel::reportEndPrevMotion()
{
    _dispAll();
}

void AbImageEditPanel::reportShowAdvice(const QString &text)
{
    if (i_mdtrRoot)
        i_mdtrRoot->showAdvice(text);
}

void AbImageEditPanel::reportChangeSelect()
{
    // In mode 2 the list shows parts of a single job, so that job is selected whatever entry was
    // picked, and the editor is told before the targets and limits are read.
    if (i_iEditMode == 2) {
        if (!i_strctEditJob_l.isEmpty() && i_strctEditJob_l.first())
            i_mprImageEditJob.setSelected(i_strctEditJob_l.first()->getSubDir(), true);
        if (i_mdtrRoot)
            i_mdtrRoot->reportEditJobChanged();
    }
    _setState();
    _setTarget();
    _setScaleSettingValueLimit();
    _setCopyPitchSettingValueLimit();
    i_pnlBasicCopy->forceCheckPitch();
    _setPageScanCount();
    _dispAll();
}

void AbImageEditPanel::reportChangeOrder()
{
    if (i_mdtrRoot)
        i_mdtrRoot->reportJobOrderChanged();
}

void AbImageEditPanel::reportClearGroup()
{
    // The size is taken before the root is called, because the root can replace the job list
    // through forceSetTarget meanwhile. Going from 5 jobs to 3 clears the selection; if the list
    // stays at 5, nothing was removed and the selection is kept.
    const qsizetype before = i_strctEditJob_l.size();
    if (i_mdtrRoot)
        i_mdtrRoot->reportClearGroup();
    if (i_strctEditJob_l.size() < before)
        i_mprImageEditJob.clearSelected();
}

void AbImageEditPanel::reportActionClearGroup()
{
    reportClearGroup();
}

// Menu actions go through the rotate sub-panel instead of writing to the jobs here, so menu and
// panel share one way of setting the value. The redisplay then shows it in the panel.
void AbImageEditPanel::reportChangeActionRotate(int rotation)
{
    i_pnlBasicRotate->forceSetRotate(rotation);
    i_pnlBasicRotate->forceDisp();
}

// Works like reportChangeActionRotate, through the mirror sub-panel.
void AbImageEditPanel::reportChangeActionMirror(bool flag)
{
    i_pnlBasicMirror->forceSetMirror(flag);
    i_pnlBasicMirror->forceDisp();
}

} // namespace kelp::editor
