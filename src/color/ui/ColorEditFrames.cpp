/*
 * Builds the colour editing frames, a thumbnail list beside a set of function tabs, and keeps the
 * two in step. A frame takes jobs and print settings in forceSetTarget and passes them to its
 * list, which marks a row and reports a new job through reportSelectionChanged. The frame then
 * gives that job's edit settings to its registered colleagues and redraws the visible tab and the
 * list. Frame and list both remember the job and page, so they are stored before a report is sent.
 * The colour frames also add or remove tabs by ink type and special colour set.
 */
#include "color/ui/ColorEditFrames.h"

#include "color/ui/ColorAdjustPanels.h"
#include "color/ui/ColorMatchingPanel.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/ReplacePanel.h"
#include "color/ui/SpecialColorAdjustPanel.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbPropModel.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"
#include "settings/PropEditorWindow.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "gui/ComponentEvent.h"
#include "gui/ImageListModel.h"
#include "gui/ui/ImageListPane.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "foundation/logging/InkLiteral.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

namespace {
namespace frames {

// One lookup shared by the frames, returned by reference so that setModelLookup can replace it. As
// a function-local static it is constructed on first use, whatever the start-up order.
std::function<AbColorEditPanel::ModelFlags()> &modelLookup()
{
    static std::function<AbColorEditPanel::ModelFlags()> c_fnLookup;
    return c_fnLookup;
}

// A list view paints its rows on its viewport, so the viewport is what has to be updated.
void repaintList(editor::AbThumbnailListPanel *panel)
{
    for (QListView *view : panel->findChildren<QListView *>())
        view->viewport()->update();
}

} // namespace frames
} // namespace

// Thumbnail lists -----------------------------------------------------------------------------

AbColorEditListPanel::AbColorEditListPanel(AbColorEditPanel *frame) : i_mdtrColor(frame)
{
    _getList()->setSelection(gui::ImageListPane::ONE_SELECTION);
    _getList()->setSelImage(gui::ImageListPane::SELECT_RECT);
}

// A current job that is still in the list is marked without a report, since the frame already
// knows it. Otherwise the first row is taken and goes through _updateSelectedJob, which tells the
// frame.
void AbColorEditListPanel::forceSetTarget(
    const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
    const std::shared_ptr<editor::EditJobStructure> &current)
{
    forceSetTarget(jobs);
    // Has to be set before _updateSelectedJob, which compares against it to decide whether there
    // is anything to report.
    i_strctJob = current;
    const int index = current ? int(jobs.indexOf(current)) : -1;
    if (index >= 0) {
        _markSelected(index);
        return;
    }
    _markSelected(0);
    _updateSelectedJob(0);
}

// Keeps the print settings, which the page lists need for their decorations; the edit settings are
// not used here.
void AbColorEditListPanel::forceSetTarget(jobmodel::XmlEdit *, jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
}

// An index outside the rows is ignored, so the selection stays as it was.
void AbColorEditListPanel::_changeSelect(const gui::ComponentEvent &event)
{
    if (event.iIndex >= 0 && event.iIndex < i_oModel->getSize())
        _updateSelectedJob(event.iIndex);
}

// Takes the same path as a mouse press, so a selection made by code is reported to the frame just
// like a click.
void AbColorEditListPanel::selectItem(int index)
{
    gui::ComponentEvent event;
    event.eType = gui::ComponentEvent::Type::MousePressed;
    event.iIndex = index;
    _changeSelect(event);
}

// Keeps at most one row marked. An index that matches no row, such as -1 from a failed indexOf,
// clears the marks.
void AbColorEditListPanel::_markSelected(int index)
{
    for (int i = 0; i < i_oModel->getSize(); ++i)
        i_oModel->setSelected(i, i == index);
    frames::repaintList(this);
}

JobsColorEditListPanel::JobsColorEditListPanel(AbColorEditPanel *frame)
    : AbColorEditListPanel(frame)
{
}

// Row numbers equal job indices, which _updateSelectedJob relies on. A null job therefore still
// gets a row, with an empty image. The stored function holds the job by shared pointer, so the job
// lives as long as its entry.
void JobsColorEditListPanel::forceSetTarget(
    const QList<std::shared_ptr<editor::EditJobStructure>> &jobs)
{
    i_strctEditJob_l = jobs;
    i_oModel->removeAllElements();
    for (const auto &job : jobs) {
        // Each job's first thumbnail, decoded when its row is first shown.
        i_oModel->addImages(1, [job](int) { return job ? job->getThumbnailImage(1) : QImage(); });
    }
}

void JobsColorEditListPanel::forceDisp()
{
    // With nothing selected yet, the first job is taken and reported. The frame answers by calling
    // this method again, and that inner call does the marking.
    if (!i_strctJob && !i_strctEditJob_l.isEmpty()) {
        _updateSelectedJob(0);
        return;
    }
    _markSelected(int(i_strctEditJob_l.indexOf(i_strctJob)));
}

// Does nothing for a row without a job or for the job already selected, which also stops repeated
// reports.
void JobsColorEditListPanel::_updateSelectedJob(int index)
{
    const std::shared_ptr<editor::EditJobStructure> job = i_strctEditJob_l.value(index);
    if (!job || job == i_strctJob)
        return;
    // Stored before the report, because the frame calls back into forceDisp. With the old value
    // still in place that call would mark the wrong row or select again.
    i_strctJob = job;
    _markSelected(index);
    i_mdtrColor->reportSelectionChanged(job);
}

PagesColorEditListPanel::PagesColorEditListPanel(AbColorEditPanel *frame)
    : AbColorEditListPanel(frame)
{
}

// Shows the pages of the first job and ignores further ones. Rows count from 0 and thumbnails from
// 1, so row 2 asks for image 3.
void PagesColorEditListPanel::forceSetTarget(
    const QList<std::shared_ptr<editor::EditJobStructure>> &jobs)
{
    i_strctEditJob_l = jobs;
    i_oModel->removeAllElements();
    if (!jobs.isEmpty() && jobs.first()) {
        const std::shared_ptr<editor::EditJobStructure> job = jobs.first();
        i_oModel->addImages(job->getThumbnailImageCount(),
                            [job](int i) { return job->getThumbnailImage(i + 1); });
    }
}

// The first display reports the job and returns early. The report leads back into this method with
// i_bFirst cleared, and that inner call sets the decorations.
void PagesColorEditListPanel::forceDisp()
{
    if (i_bFirst && !i_strctEditJob_l.isEmpty()) {
        _updateSelectedJob(i_iSelectedPage - 1);
        return;
    }
    _markSelected(i_iSelectedPage - 1);
    const std::shared_ptr<editor::EditJobStructure> job = i_strctEditJob_l.value(0);
    if (job && i_prmPrint) {
        const QList<int> printed = job->getPrintPages(i_prmPrint);
        // Marks the pages that will not be printed. With pages 1 and 3 printed out of three, row
        // 1, which is page 2, is decorated.
        for (int i = 0; i < i_oModel->getSize(); ++i)
            i_oModel->setDecorated(i, !printed.contains(i + 1));
    }
    frames::repaintList(this);
}

// The index is a page row here, not a job. The job is reported on the first call or when none is
// set; after that a call reports a page change, and a click on the current page reports nothing.
void PagesColorEditListPanel::_updateSelectedJob(int index)
{
    if (i_bFirst || !i_strctJob) {
        i_bFirst = false;
        i_strctJob = i_strctEditJob_l.value(0);
        if (i_strctJob)
            i_mdtrColor->reportSelectionChanged(i_strctJob);
    }
    if (index + 1 != i_iSelectedPage) {
        // Stored before the report, since the frame redraws this list during it and marks the row
        // of i_iSelectedPage.
        i_iSelectedPage = index + 1;
        _reportPage(i_iSelectedPage);
    }
    _markSelected(i_iSelectedPage - 1);
}

// Page changes concern the frame that shows pages in colour. With another frame type the cast
// fails and nothing is sent, which is why the separation lists override this.
void PagesColorEditListPanel::_reportPage(int page)
{
    if (auto *frame = dynamic_cast<ClPagesColorEditPanel *>(i_mdtrColor))
        frame->reportSelectedPageChanged(page);
}

ApColorEditListPanel::ApColorEditListPanel(AbColorEditPanel *frame)
    : PagesColorEditListPanel(frame)
{
}

// Same report, aimed at the separation frame, which is not a ClPagesColorEditPanel.
void ApColorEditListPanel::_reportPage(int page)
{
    if (auto *frame = dynamic_cast<AbSpColorEditPanel *>(i_mdtrColor))
        frame->reportSelectedPageChanged(page);
}

RpColorEditListPanel::RpColorEditListPanel(AbColorEditPanel *frame)
    : PagesColorEditListPanel(frame)
{
    _getList()->setDecorateImage(gui::ImageListPane::DECORATE_CROSS);
}

// Rows stand for plates in the order cyan, magenta, yellow, black, and a plate switched off for
// printing is crossed. With black set to false, row 3 gets the cross.
void RpColorEditListPanel::forceDisp()
{
    _markSelected(i_iSelectedPage - 1);
    const std::shared_ptr<editor::EditJobStructure> job = i_strctEditJob_l.value(0);
    if (job && i_prmPrint) {
        const std::optional<bool> printed[PLATE_COUNT] = {
            i_prmPrint->getRipSepPrintCyan(), i_prmPrint->getRipSepPrintMagenta(),
            i_prmPrint->getRipSepPrintYellow(), i_prmPrint->getRipSepPrintBlack()};
        // Limits the loop to the job's pages, the four flags and the rows present, so neither the
        // array nor the model is read past its end.
        const int plates = std::min({job->getPages(), PLATE_COUNT, i_oModel->getSize()});
        // A flag that is not set counts as printed, so just an explicit false is decorated.
        for (int plate = 0; plate < plates; ++plate)
            i_oModel->setDecorated(plate, !printed[plate].value_or(true));
    }
    frames::repaintList(this);
}

void RpColorEditListPanel::_reportPage(int page)
{
    if (auto *frame = dynamic_cast<AbSpColorEditPanel *>(i_mdtrColor))
        frame->reportSelectedPageChanged(page);
}

// Frame ---------------------------------------------------------------------------------------

void AbColorEditPanel::setModelLookup(std::function<ModelFlags()> lookup)
{
    // Replaces the lookup for every frame at once. An empty function brings back the query to the
    // editor controller.
    frames::modelLookup() = std::move(lookup);
}

// A lookup that has been set takes precedence over the controller. If the controller has no model,
// the flags keep their default values.
AbColorEditPanel::ModelFlags AbColorEditPanel::modelFlags()
{
    if (frames::modelLookup())
        return frames::modelLookup()();
    ModelFlags flags;
    if (const auto model = editor::EditorControler::getInstance().getModelProperty()) {
        flags.replaceable = model->isColorReplaceable();
        flags.flat = model->isFlat();
    }
    return flags;
}

// Does not build the frame: _createTabs and _createThumbnailList belong to subclasses and cannot
// be reached from here, so the concrete frames call _buildPanel.
AbColorEditPanel::AbColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode)
    : gui::AbMappablePanel(key), i_mdtrRoot(editor), i_iEditMode(editMode)
{
}

AbColorEditPanel::~AbColorEditPanel() = default;

// The tab pane has to exist before _createTabs, which places the panels in it. The thumbnail list
// is registered after the tabs, so _setTarget reaches the tabs first.
void AbColorEditPanel::_createComponents()
{
    i_tpFunc = ColorWidgets::tabs(i_mprCmp, QLatin1String(TAB_FUNC), this);
    i_ppFrame = gui::SplitPaneFactory::getInstance()->create(QLatin1String(SPL_FRAME), this);
    i_mprCmp.addComponent(i_ppFrame);
    i_pnlLeft = new QWidget();
    {
        // Filling the pane can change its current tab, and the resulting _disp would use the
        // thumbnail list before it has been created.
        const QSignalBlocker quiet(i_tpFunc);
        _createTabs();
    }
    i_pnlThumbnail = _createThumbnailList();
    _addColleague(i_pnlThumbnail);
}

void AbColorEditPanel::_layoutComponents()
{
    auto *left = new QGridLayout(i_pnlLeft);
    left->setContentsMargins(2, 2, 2, 2);
    left->addWidget(i_pnlThumbnail, 0, 0);
    i_ppFrame->setOrientation(Qt::Horizontal);
    i_ppFrame->addWidget(i_pnlLeft);
    i_ppFrame->addWidget(i_tpFunc);
    // Index 1 is the tab pane, so extra width goes to the tabs and the thumbnails keep theirs. It
    // has to follow the addWidget calls that give the panes their indices.
    i_ppFrame->setStretchFactor(1, 1);
    i_ppFrame->setSizes({100, 900});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_ppFrame);
    ColorWidgets::titleTabs(i_tpFunc);
}

void AbColorEditPanel::loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    if (settings.containsKey(QLatin1String(SPLIT_KEY))) {
        const int left = settings.getInteger(QLatin1String(SPLIT_KEY));
        // Leaves at least 400 for the tabs, even when the splitter is still narrow. A stored 150
        // with width 100 gives 150 and 400; with width 1000 it gives 150 and 850.
        const int total = qMax(i_ppFrame->width(), left + 400);
        i_ppFrame->setSizes({left, total - left});
    }
    gui::AbMappablePanel::loadProperty();
}

// The left width is enough, as loadProperty derives the other one from the total.
void AbColorEditPanel::updateProperty()
{
    const QList<int> sizes = i_ppFrame->sizes();
    if (!sizes.isEmpty())
        settings::PropEditorWindow::getInstance().set(QLatin1String(SPLIT_KEY), sizes.first());
    gui::AbMappablePanel::updateProperty();
}

// Reacts to a change of the current tab. _disp refreshes just the visible tab, so a newly shown
// one has to be refreshed here.
void AbColorEditPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source && source->objectName() == QLatin1String(TAB_FUNC) &&
        event.eType == gui::ComponentEvent::Type::StateChanged)
        _disp();
}

void AbColorEditPanel::forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                                      jobmodel::XmlPrint *print)
{
    i_jobEdit_l = jobs;
    i_prmPrint = print;
    // A job that is no longer offered is dropped, so the list picks and reports a new one. A job
    // that is kept is not reported, and the tabs receive the new print settings with the next
    // forceDisp.
    if (i_strctJob && !jobs.contains(i_strctJob))
        i_strctJob.reset();
    i_pnlThumbnail->forceSetTarget(QList(jobs), i_strctJob);
}

std::shared_ptr<editor::EditJobStructure> AbColorEditPanel::forceGetEditingJob() const
{
    return i_strctJob;
}

// Gives the targets out again before drawing, so changes to the settings since the last selection
// reach the tabs.
void AbColorEditPanel::forceDisp()
{
    _setTarget();
    _disp();
}

void AbColorEditPanel::forceDeviceProfileChanged()
{
    // Runs over a copy, so a colleague that is added or removed during the call does not disturb
    // the loop.
    for (editor::IfDeviceProfileRelatedColleague *colleague : QList(i_clgProf_l))
        colleague->forceDeviceProfileChanged();
}

void AbColorEditPanel::forceSpecialColorsetChanged() {}

bool AbColorEditPanel::forcePropertyUpdate()
{
    // Every tab writes its preset; one that cannot does not keep the others from theirs.
    bool saved = true;
    for (QObject *colleague : QList(i_clgThis_l)) {
        // The call stands to the left of &&. The other way round, short-circuit evaluation would
        // skip the remaining tabs after the first failure.
        if (auto *prop = dynamic_cast<IfColorPropEditColleague *>(colleague))
            saved = prop->forcePropertyUpdate() && saved;
    }
    return saved;
}

void AbColorEditPanel::forcePropertyDispose()
{
    for (QObject *colleague : QList(i_clgThis_l)) {
        if (auto *prop = dynamic_cast<IfColorPropEditColleague *>(colleague))
            prop->forcePropertyDispose();
    }
}

// The job is stored first because _setTarget reads its edit settings from i_strctJob.
void AbColorEditPanel::reportSelectionChanged(const std::shared_ptr<editor::EditJobStructure> &job)
{
    i_strctJob = job;
    _setTarget();
    _disp();
}

// Without a job the colleagues receive null edit settings together with the print settings. Hidden
// tabs are included, so they have their target when the user switches to them.
void AbColorEditPanel::_setTarget()
{
    jobmodel::XmlEdit *edit = i_strctJob ? i_strctJob->getEditParam() : nullptr;
    for (QObject *colleague : QList(i_clgThis_l)) {
        if (auto *target = dynamic_cast<IfColorEditColleague *>(colleague))
            target->forceSetTarget(edit, i_prmPrint);
    }
}

// Draws the visible tab and the list; the other tabs wait until update sees them become current.
void AbColorEditPanel::_disp()
{
    if (auto *tab = dynamic_cast<IfColorEditColleague *>(i_tpFunc->currentWidget()))
        tab->forceDisp();
    i_pnlThumbnail->forceDisp();
}

// Null and repeated entries are refused, so a colleague is called once per round.
void AbColorEditPanel::_addColleague(QObject *colleague)
{
    if (colleague && !i_clgThis_l.contains(colleague))
        i_clgThis_l.append(colleague);
}

void AbColorEditPanel::_removeColleague(QObject *colleague)
{
    i_clgThis_l.removeAll(colleague);
}

void AbColorEditPanel::_addDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    if (colleague && !i_clgProf_l.contains(colleague))
        i_clgProf_l.append(colleague);
}

void AbColorEditPanel::_removeDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    i_clgProf_l.removeAll(colleague);
}

// Colour --------------------------------------------------------------------------------------

AbClColorEditPanel::AbClColorEditPanel(editor::AbJobEditor *editor, const QString &key,
                                       int editMode)
    : AbColorEditPanel(editor, key, editMode)
{
}

bool AbClColorEditPanel::_isColorReplaceable() const
{
    return modelFlags().replaceable;
}

// The tabs are made in the order match, adjust, replace, special, which agrees with the positions
// 1, 2 and 3 used in _showTabsForInkType. Replace and special are created for models with
// replaceable colours, so other methods test their pointers before use.
void AbClColorEditPanel::_createTabs()
{
    i_pnlMatch = new ColorMatchingPanel(i_tpFunc, QLatin1String(PNL_MATCH), this);
    i_pnlAdj = new ClColorAdjustPanel(i_tpFunc, QLatin1String(PNL_ADJUST), this);
    for (QWidget *tab : {static_cast<QWidget *>(i_pnlMatch), static_cast<QWidget *>(i_pnlAdj)})
        i_mprCmp.addComponent(tab);
    _addColleague(i_pnlMatch);
    _addDeviceProfileRelatedColleague(i_pnlMatch);
    _addColleague(i_pnlAdj);
    _addDeviceProfileRelatedColleague(i_pnlAdj);
    if (_isColorReplaceable()) {
        i_pnlRep = new ReplacePanel(i_tpFunc, QLatin1String(PNL_REPLACE), this);
        i_pnlSpecial = new SpecialColorAdjustPanel(i_iEditMode, i_tpFunc, QLatin1String(PNL_SPECIAL), this);
        i_mprCmp.addComponent(i_pnlRep);
        i_mprCmp.addComponent(i_pnlSpecial);
        _addColleague(i_pnlRep);
        _addDeviceProfileRelatedColleague(i_pnlRep);
        _addColleague(i_pnlSpecial);
        _addDeviceProfileRelatedColleague(i_pnlSpecial);
    }
}

// The profile check reads i_prmPrint, which the base call has just stored.
void AbClColorEditPanel::forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                                        jobmodel::XmlPrint *print)
{
    AbColorEditPanel::forceSetTarget(jobs, print);
    _checkDischargeProfile();
}

// The special panel's locks are updated before the base method draws the tabs, so the visible tab
// appears in its current state.
void AbClColorEditPanel::forceDisp()
{
    if (_isColorReplaceable()) {
        _checkCompositionEnabled();
        _checkOrderEnabled();
    }
    AbColorEditPanel::forceDisp();
}

// A new profile can bring another ink type, so the set of tabs is worked out again after the
// colleagues have been told.
void AbClColorEditPanel::forceDeviceProfileChanged()
{
    AbColorEditPanel::forceDeviceProfileChanged();
    _checkDischargeProfile();
}

// The panels take over the new set first, then the special tab is shown or hidden, and last the
// settings of the jobs are adjusted to the set.
void AbClColorEditPanel::forceSpecialColorsetChanged()
{
    if (i_pnlSpecial)
        i_pnlSpecial->forceSpecialColorsetChanged();
    if (i_pnlRep)
        i_pnlRep->forceSpecialColorsetChanged();
    _checkSpecialColorset();
    _checkSpecialColorsetParam();
}

// Composition is one of the inputs of the colour order rule, so the order control is evaluated
// again.
void AbClColorEditPanel::reportSpecialColorCompositionChanged()
{
    _checkOrderEnabled();
}

void AbClColorEditPanel::_setTarget()
{
    AbColorEditPanel::_setTarget();
    if (_isColorReplaceable() && i_pnlRep)
        i_pnlRep->forceSetEditJob(i_strctJob);
    _checkSpecialColorset();
}

// A null tab, or one already in the pane, is left alone, so repeated calls are harmless. The
// position is limited to the number of tabs: asking for 3 with two tabs inserts at 2.
void AbClColorEditPanel::_insertTab(QWidget *tab, int index)
{
    if (!tab || i_tpFunc->indexOf(tab) >= 0)
        return;
    const QSignalBlocker quiet(i_tpFunc);
    i_tpFunc->insertTab(std::min(index, i_tpFunc->count()), tab,
                        ColorWidgets::tabTitle(tab->objectName()));
}

// The ink type stays -1 when there are no print settings, no profile controller, no matching
// profile or no such column. The tabs are then set up with that value.
void AbClColorEditPanel::_checkDischargeProfile()
{
    int inkType = -1;
    settings::AbDeviceProfileControler *profiles = ColorAdjustSources::of(false).profiles;
    if (profiles && i_prmPrint) {
        if (const auto profile = profiles->getProfileInfo(i_prmPrint->getDeviceProfileName())) {
            try {
                inkType = profile->getInteger(QLatin1String(settings::DbRecord::INK_TYPE_CODE));
            } catch (const settings::DbRecord::ColumnError &) {
                inkType = -1;
            }
        }
    }
    _showTabsForInkType(inkType);
}

void AbClColorEditPanel::_showTabsForInkType(int inkType)
{
    // Tabs are added and removed without signals, so the changing current tab does not trigger a
    // redraw halfway through.
    const QSignalBlocker quiet(i_tpFunc);
    if (foundation::InkLiteral::isDischargeInkType(inkType)) {
        for (QWidget *tab : {static_cast<QWidget *>(i_pnlAdj), static_cast<QWidget *>(i_pnlRep),
                             static_cast<QWidget *>(i_pnlSpecial)}) {
            // removeTab takes the page out without deleting it, so the panel keeps its state and
            // can be put back later.
            if (tab && i_tpFunc->indexOf(tab) >= 0)
                i_tpFunc->removeTab(i_tpFunc->indexOf(tab));
        }
        return;
    }
    // Inserted from left to right, so that each position already exists when it is needed and the
    // original order comes back.
    _insertTab(i_pnlAdj, 1);
    if (_isColorReplaceable()) {
        _insertTab(i_pnlRep, 2);
        _insertTab(i_pnlSpecial, 3);
    }
    // A special tab put back here still follows the special colour set.
    _checkSpecialColorset();
}

// Shows the special tab while a special colour set is chosen and removes it when the set is 0.
// Needs the special panel and the print settings.
void AbClColorEditPanel::_checkSpecialColorset()
{
    if (!i_pnlSpecial || !i_prmPrint)
        return;
    const QSignalBlocker quiet(i_tpFunc);
    const int present = i_tpFunc->indexOf(i_pnlSpecial);
    if (i_prmPrint->querySpecialColorset() == 0) {
        if (present >= 0)
            i_tpFunc->removeTab(present);
        return;
    }
    // A discharge profile shows the matching tab alone: the special tab stays out.
    if (present >= 0 || i_tpFunc->indexOf(i_pnlAdj) < 0)
        return;
    // Places the tab directly after the replace tab, or at the end without one. With match, adjust
    // and replace present, replace is at 2 and the special tab goes to 3.
    const int replace = i_pnlRep ? i_tpFunc->indexOf(i_pnlRep) : -1;
    _insertTab(i_pnlSpecial, replace >= 0 ? replace + 1 : i_tpFunc->count());
}

// Resets settings that the chosen set cannot use, for all jobs of the frame and not just the
// selected one. The cases are no set, a set of clear inks alone, and a set without clear ink.
void AbClColorEditPanel::_checkSpecialColorsetParam()
{
    if (!i_prmPrint)
        return;
    QList<int> codes;
    for (const settings::InkItem &ink : i_prmPrint->getSpecialInksetColorCodes())
        codes.append(ink.getCode().value_or(0));
    // all_of is true for an empty list, so the extra test keeps a set without inks from counting
    // as clear only.
    const bool onlyClear = !codes.isEmpty() && std::all_of(codes.cbegin(), codes.cend(),
                                                           foundation::InkLiteral::isClearInk);
    const bool containsClear =
        std::any_of(codes.cbegin(), codes.cend(), foundation::InkLiteral::isClearInk);
    const int set = i_prmPrint->querySpecialColorset();
    // Overprint of special colours needs a special ink other than clear, so it is switched off in
    // both cases.
    if (set == 0 || onlyClear)
        i_prmPrint->setSpecialColorOverPrint(false);
    for (const auto &job : std::as_const(i_jobEdit_l)) {
        jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
        if (!edit)
            continue;
        if (set != 0 && onlyClear) {
            edit->setSpecialInkEmphasis(false);
            edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
            edit->setSpecialColorComposition(false);
        } else if (set != 0 && !containsClear) {
            edit->setClearComposition(false);
        } else if (set == 0) {
            edit->setSpecialInkEmphasis(false);
            edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
            edit->setSpecialColorComposition(false);
            edit->setClearComposition(false);
            edit->setSpecialColorCompositionDensity(std::nullopt);
            edit->setSpecialColorAdjustFile(QString(QLatin1String("")));
        }
        // Without ink codes there is nothing to give a density to, so both lists are unset and not
        // left from an earlier set.
        if (codes.isEmpty()) {
            edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
            edit->setSpecialColorCompositionDensity(std::nullopt);
            continue;
        }
        QList<std::optional<int>> emphasis;
        QList<std::optional<int>> composition;
        for (int code : std::as_const(codes)) {
            // Emphasis gets a 0 for an ink that is not clear, while composition gets 255 for every
            // ink. One clear and one other ink give emphasis {0} and composition {255, 255}.
            if (!foundation::InkLiteral::isClearInk(code))
                emphasis.append(0);
            composition.append(255);
        }
        edit->setSpecialInkEmphasisMaxDensity(emphasis);
        edit->setSpecialColorCompositionDensity(composition);
    }
}

// On a flat model, composition is locked when several jobs are edited together or the editor is in
// page mode. Other models leave it open.
void AbClColorEditPanel::_checkCompositionEnabled()
{
    if (!i_pnlSpecial)
        return;
    const bool locked = modelFlags().flat &&
                        (i_jobEdit_l.size() > 1 || i_iEditMode == editor::AbJobEditor::JOB_EDIT_MODE_PAGE);
    i_pnlSpecial->forceSetSpecialColorCompositionEnabled(!locked);
}

// The order matters as soon as one job composes special colours. If none does, the overprint
// setting of the print decides.
void AbClColorEditPanel::_checkOrderEnabled()
{
    if (!i_pnlSpecial)
        return;
    bool enabled = false;
    for (const auto &job : std::as_const(i_jobEdit_l)) {
        jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
        if (edit && edit->getSpecialColorComposition().value_or(false))
            enabled = true;
    }
    if (!enabled && i_prmPrint)
        enabled = i_prmPrint->querySpecialColorOverPrint();
    i_pnlSpecial->forceSetSpecialColorOrderEnabled(enabled);
}

ClJobsColorEditPanel::ClJobsColorEditPanel(editor::AbJobEditor *editor, const QString &key,
                                           int editMode)
    : AbClColorEditPanel(editor, key, editMode)
{
    // The build waits for this constructor because _createThumbnailList is overridden here.
    _buildPanel();
}

AbColorEditListPanel *ClJobsColorEditPanel::_createThumbnailList()
{
    return new JobsColorEditListPanel(this);
}

ClPagesColorEditPanel::ClPagesColorEditPanel(editor::AbJobEditor *editor, const QString &key,
                                             int editMode)
    : AbClColorEditPanel(editor, key, editMode)
{
    _buildPanel();
}

AbColorEditListPanel *ClPagesColorEditPanel::_createThumbnailList()
{
    return new PagesColorEditListPanel(this);
}

void ClPagesColorEditPanel::forceSetTarget(
    const QList<std::shared_ptr<editor::EditJobStructure>> &jobs, jobmodel::XmlPrint *print)
{
    // The base call may select a job and report a page while it runs, so the list is given the
    // frame's page afterwards and both end on the same one.
    AbClColorEditPanel::forceSetTarget(jobs, print);
    if (auto *list = dynamic_cast<PagesColorEditListPanel *>(i_pnlThumbnail))
        list->forceSetSelectedPage(i_iSelectedPage);
}

// The job stays the same, so the targets are not given out again. The replace panel learns the
// page before the redraw.
void ClPagesColorEditPanel::reportSelectedPageChanged(int page)
{
    i_iSelectedPage = page;
    if (_isColorReplaceable() && i_pnlRep)
        i_pnlRep->forceSetSelectedPage(page);
    _disp();
}

// Separation ----------------------------------------------------------------------------------

AbSpColorEditPanel::AbSpColorEditPanel(editor::AbJobEditor *editor, const QString &key,
                                       int editMode)
    : AbColorEditPanel(editor, key, editMode)
{
}

// Separation has the adjust tab alone, so none of the tab switching of the colour frames is
// needed.
void AbSpColorEditPanel::_createTabs()
{
    i_pnlAdj = new SpColorAdjustPanel(i_tpFunc, QLatin1String(PNL_ADJUST), this);
    i_mprCmp.addComponent(i_pnlAdj);
    _addColleague(i_pnlAdj);
    _addDeviceProfileRelatedColleague(i_pnlAdj);
}

// As in the colour page frame, the page goes to the list after the jobs, once its rows have been
// rebuilt.
void AbSpColorEditPanel::forceSetTarget(const QList<std::shared_ptr<editor::EditJobStructure>> &jobs,
                                        jobmodel::XmlPrint *print)
{
    AbColorEditPanel::forceSetTarget(jobs, print);
    if (auto *list = dynamic_cast<PagesColorEditListPanel *>(i_pnlThumbnail))
        list->forceSetSelectedPage(i_iSelectedPage);
}

ApColorEditPanel::ApColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode)
    : AbSpColorEditPanel(editor, key, editMode)
{
    _buildPanel();
}

// The list made here reports pages to AbSpColorEditPanel, the base of this frame.
AbColorEditListPanel *ApColorEditPanel::_createThumbnailList()
{
    return new ApColorEditListPanel(this);
}

RpColorEditPanel::RpColorEditPanel(editor::AbJobEditor *editor, const QString &key, int editMode)
    : AbSpColorEditPanel(editor, key, editMode)
{
    _buildPanel();
}

// Uses the plate list, whose decorations follow the plate print flags instead of the printed
// pages.
AbColorEditListPanel *RpColorEditPanel::_createThumbnailList()
{
    return new RpColorEditListPanel(this);
}

} // namespace kelp::color
