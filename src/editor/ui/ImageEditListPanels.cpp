/*
 * Keeps three thumbnail lists, for jobs, pages and plates, in step with the data behind them. In
 * each list forceDisp copies the data into the model's selection marks, and _changeSelect writes
 * the user's changes back and then tells the mediator. The mark means selected in the job list but
 * left out of printing in the page and plate lists, so those two invert it both ways. The job list
 * also has two event filters that turn raw mouse and key events into reordering, removal and the
 * popup.
 */
#include "editor/ui/ImageEditListPanels.h"

#include "editor/EditJobStructure.h"
#include "editor/IfImageEditListMediator.h"
#include "editor/ImageEditJobMapper.h"
#include "editor/ImageEditRules.h"

#include "gui/ComponentEvent.h"
#include "gui/ImageListModel.h"
#include "gui/ui/ImageListPane.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>

namespace kelp::editor {

AbImageEditListPanel::AbImageEditListPanel(ImageEditState *state,
                                           IfImageEditListMediator *mediator, int selection,
                                           int selImage, QWidget *parent)
    : AbThumbnailListPanel(parent), i_mdtrList(mediator), i_staImageEdit(state)
{
    _getList()->setSelection(selection);
    _getList()->setSelImage(selImage);
}

AbImageEditListPanel::~AbImageEditListPanel() = default;

// Jobs --------------------------------------------------------------------------------------

JobsImageEditListPanel::JobsImageEditListPanel(ImageEditState *state,
                                               IfImageEditListMediator *mediator, QWidget *parent)
    : AbImageEditListPanel(state, mediator, gui::ImageListPane::MULTIPLE_CTRL_SELECTION,
                           gui::ImageListPane::SELECT_RECT, parent)
{
    QListView *list = _getList()->getList();
    i_lsnrMouse = new JobsListMouseInputAdapter(this);
    i_lsnrKey = new JobsListKeyAdapter(this);
    // Qt delivers an item view's mouse events to its viewport but key events to the view itself,
    // hence two filters on two different widgets.
    list->viewport()->installEventFilter(i_lsnrMouse);
    list->installEventFilter(i_lsnrKey);
}

JobsImageEditListPanel::~JobsImageEditListPanel()
{
    // The list's own teardown sends leave events; the adapters go before it.
    delete i_lsnrMouse;
    // Both adapters are also children of the panel. Deleting a QObject takes it off its parent's
    // list, so the panel's own teardown does not delete them a second time.
    delete i_lsnrKey;
}

void JobsImageEditListPanel::forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                                            ImageEditJobMapper *selection)
{
    AbThumbnailListPanel::forceSetTarget(jobs);
    i_mprImageEditJob = selection;
}

void JobsImageEditListPanel::forceDisp()
{
    // Row i belongs to job i. Both sizes bound the loop because the model may hold fewer or more
    // rows than there are jobs. A null job or a missing mapper leaves the row unselected.
    for (int i = 0; i < i_strctEditJob_l.size() && i < i_oModel->getSize(); ++i) {
        const auto &job = i_strctEditJob_l.at(i);
        i_oModel->setSelected(i, job && i_mprImageEditJob &&
                                     i_mprImageEditJob->getSelected(job->getSubDir()));
    }
    _getList()->getList()->viewport()->update();
}

// Looks at every row instead of the event, since one action can change several, and writes just
// the differences to the mapper under the job's sub directory. The mediator is told even if
// nothing differed, but not when there is no mapper.
void JobsImageEditListPanel::_changeSelect(const gui::ComponentEvent &)
{
    if (!i_mprImageEditJob)
        return;
    for (int i = 0; i < i_strctEditJob_l.size() && i < i_oModel->getSize(); ++i) {
        const auto &job = i_strctEditJob_l.at(i);
        if (!job)
            continue;
        const bool flag = i_oModel->getSelected(i);
        if (flag != i_mprImageEditJob->getSelected(job->getSubDir()))
            i_mprImageEditJob->setSelected(job->getSubDir(), flag);
    }
    i_mdtrList->reportChangeSelect();
}

// A point counts only if it lies inside the item's visual rectangle as well. Anything else gives
// -1, which the mouse methods read as no job.
int JobsImageEditListPanel::_indexAt(const QPoint &point) const
{
    QListView *list = _getList()->getList();
    const QModelIndex index = list->indexAt(point);
    if (!index.isValid() || !list->visualRect(index).contains(point))
        return -1;
    return index.row();
}

// Remembers the row a drag may start from; on empty ground it is -1, and the drag then has no
// effect.
void JobsImageEditListPanel::processMousePressed(const QPoint &point)
{
    i_idxZOrderChangeJob = _indexAt(point);
}

void JobsImageEditListPanel::processMouseDragged(const QPoint &)
{
    if (i_idxZOrderChangeJob >= 0)
        _getList()->getList()->viewport()->setCursor(Qt::OpenHandCursor);
}

// Only the cursor is reset. The pressed row is kept, so moving back in with the button still down
// shows the hand again and the drop still works.
void JobsImageEditListPanel::processMouseExited(const QPoint &)
{
    QWidget *viewport = _getList()->getList()->viewport();
    if (i_idxZOrderChangeJob >= 0 && viewport->cursor().shape() == Qt::OpenHandCursor)
        viewport->unsetCursor();
}

void JobsImageEditListPanel::processMouseReleased(const QPoint &point)
{
    // The start row is copied and cleared before any check, so a drop that leads nowhere cannot
    // leave it behind for the next release.
    const int from = i_idxZOrderChangeJob;
    const int to = _indexAt(point);
    i_idxZOrderChangeJob = -1;
    _getList()->getList()->viewport()->unsetCursor();
    if (from < 0 || to < 0 || from >= i_strctEditJob_l.size() || to >= i_strctEditJob_l.size())
        return;
    // A job without position data enters as 0 rather than being skipped, because z has to match
    // the job list index for index: from and to are row numbers.
    QList<int> z;
    for (const auto &job : i_strctEditJob_l)
        z << (job && job->getPositionJob() ? job->getPositionJob()->queryZOrder() : 0);
    const QList<int> moved = ImageEditRules::dropZOrder(z, from, to);
    // Writes only the orders that changed. The report below goes out in any case, also for a plain
    // click, where from equals to.
    for (int i = 0; i < moved.size(); ++i)
        if (moved.at(i) != z.at(i) && i_strctEditJob_l.at(i)->getPositionJob())
            i_strctEditJob_l.at(i)->getPositionJob()->setZOrder(moved.at(i));
    i_mdtrList->reportChangeOrder();
}

// The selection is not examined here, unlike for the popup, so the report can arrive with no job
// or all jobs selected.
void JobsImageEditListPanel::processDeleteKeyPressed()
{
    i_mdtrList->reportClearGroup();
}

// At least one job must be selected and at least one must remain unselected. With three jobs the
// popup opens for one or two selected but not for none or three, and with a single job it does not
// open.
bool JobsImageEditListPanel::canShowPopup() const
{
    if (!i_oPmn || !i_mprImageEditJob)
        return false;
    const int selected = int(ImageEditRules::selectedInOrder(i_strctEditJob_l, *i_mprImageEditJob).size());
    return selected >= 1 && selected < i_strctEditJob_l.size();
}

// The coordinates are relative to component and are converted for the menu, which wants screen
// positions. The menu opens without waiting for a choice, so true means shown, not used.
bool JobsImageEditListPanel::showPopup(QWidget *component, int x, int y)
{
    if (!canShowPopup() || !component)
        return false;
    i_oPmn->popup(component->mapToGlobal(QPoint(x, y)));
    return true;
}

JobsListKeyAdapter::JobsListKeyAdapter(JobsImageEditListPanel *list)
    : QObject(list), i_obsvJobsList(list)
{
}

// Only the first key to go down counts: i_bKeyPress stays set until a real release, and
// auto-repeat is passed over. Holding Delete thus asks for one removal, not a series. Delete
// itself is consumed, while other keys go on to the list.
bool JobsListKeyAdapter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || i_bKeyPress)
            return false;
        i_bKeyPress = true;
        if (key->key() == Qt::Key_Delete) {
            try {
                i_obsvJobsList->processDeleteKeyPressed();
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
            }
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            i_bKeyPress = false;
    }
    return false;
}

JobsListMouseInputAdapter::JobsListMouseInputAdapter(JobsImageEditListPanel *list)
    : QObject(list), i_obsvJobsList(list)
{
}

// Watches without taking over: every event but the context menu is passed on, so the list's own
// selection still works alongside dragging.
bool JobsListMouseInputAdapter::eventFilter(QObject *watched, QEvent *event)
{
    try {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A press with Ctrl held or the right button down starts no drag.
            if (mouse->button() == Qt::LeftButton && !(mouse->buttons() & Qt::RightButton) &&
                !(mouse->modifiers() & Qt::ControlModifier))
                i_obsvJobsList->processMousePressed(mouse->position().toPoint());
            break;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A move event carries no single button, so the set of held buttons is tested instead.
            if (mouse->buttons() & Qt::LeftButton)
                i_obsvJobsList->processMouseDragged(mouse->position().toPoint());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                i_obsvJobsList->processMouseReleased(mouse->position().toPoint());
            break;
        }
        case QEvent::Leave: i_obsvJobsList->processMouseExited(QPoint()); break;
        case QEvent::ContextMenu: {
            // The platform's popup trigger.
            auto *menu = static_cast<QContextMenuEvent *>(event);
            if (auto *widget = qobject_cast<QWidget *>(watched))
                i_obsvJobsList->showPopup(widget, menu->pos().x(), menu->pos().y());
            // The event ends here whether or not a popup was allowed.
            return true;
        }
        default: break;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return false;
}

// Pages -------------------------------------------------------------------------------------

PagesImageEditListPanel::PagesImageEditListPanel(ImageEditState *state,
                                                 IfImageEditListMediator *mediator,
                                                 QWidget *parent)
    : AbImageEditListPanel(state, mediator, gui::ImageListPane::MULTIPLE_CLICK_SELECTION,
                           gui::ImageListPane::SELECT_CROSS, parent)
{
}

PagesImageEditListPanel::~PagesImageEditListPanel() = default;

void PagesImageEditListPanel::forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                                             const jobmodel::XmlPrint *print)
{
    AbThumbnailListPanel::forceSetTarget(jobs);
    i_prmPrint = print;
}

int PagesImageEditListPanel::_getPrintPageCount() const
{
    // The list shows the pages of the first job only. The conditional produces a temporary shared
    // pointer, which the const reference keeps alive to the end of the method.
    const auto &job = i_strctEditJob_l.isEmpty() ? nullptr : i_strctEditJob_l.first();
    return job ? int(job->_getPrintPages(i_prmPrint).size()) : 0;
}

// Pages count from 1 and rows from 0, and the mark means not printed. If pages 1 and 3 of four are
// printed, rows 1 and 3 are marked.
void PagesImageEditListPanel::forceDisp()
{
    const auto &job = i_strctEditJob_l.isEmpty() ? nullptr : i_strctEditJob_l.first();
    if (job) {
        const QList<int> printed = job->_getPrintPages(i_prmPrint);
        for (int p = 1; p <= job->_getPages() && p - 1 < i_oModel->getSize(); ++p)
            i_oModel->setSelected(p - 1, !printed.contains(p));
    }
    _getList()->getList()->viewport()->update();
}

// The model already holds the new mark while the job still has the old pages, and comparing the
// two reveals an attempt to drop the last one. With only page 3 printed, marking row 2 finds a
// count of 1 and the mark is taken back. Otherwise the whole page list is rebuilt from the
// unmarked rows: marking row 1 of three leaves pages 1 and 3.
void PagesImageEditListPanel::_changeSelect(const gui::ComponentEvent &event)
{
    const auto &job = i_strctEditJob_l.isEmpty() ? nullptr : i_strctEditJob_l.first();
    const int index = event.iIndex;
    if (!job || index < 0 || index >= i_oModel->getSize())
        return;
    if (i_oModel->getSelected(index) && _getPrintPageCount() <= 1) {
        // The last printed page stays.
        i_oModel->setSelected(index, false);
        _getList()->getList()->viewport()->update();
    } else if (jobmodel::XmlRip *rip = job->getRipInfo()) {
        QList<int> pages;
        for (int i = 0; i < i_oModel->getSize(); ++i)
            if (!i_oModel->getSelected(i))
                pages << i + 1;
        rip->setPages(pages);
    }
    i_mdtrList->reportChangeSelect();
}

// Plates ------------------------------------------------------------------------------------

RpImageEditListPanel::RpImageEditListPanel(ImageEditState *state,
                                           IfImageEditListMediator *mediator, QWidget *parent)
    : AbImageEditListPanel(state, mediator, gui::ImageListPane::MULTIPLE_CLICK_SELECTION,
                           gui::ImageListPane::SELECT_CROSS, parent)
{
}

RpImageEditListPanel::~RpImageEditListPanel() = default;

void RpImageEditListPanel::forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                                          jobmodel::XmlPrint *print)
{
    AbThumbnailListPanel::forceSetTarget(jobs);
    i_prmPrint = print;
}

// Fixes the row order of the plates: cyan, magenta, yellow, black. An unset flag, a missing print
// document and an index outside 0 to 3 all read as not printed.
bool RpImageEditListPanel::_plate(int index) const
{
    if (!i_prmPrint)
        return false;
    switch (index) {
    case 0: return i_prmPrint->getRipSepPrintCyan().value_or(false);
    case 1: return i_prmPrint->getRipSepPrintMagenta().value_or(false);
    case 2: return i_prmPrint->getRipSepPrintYellow().value_or(false);
    case 3: return i_prmPrint->getRipSepPrintBlack().value_or(false);
    default: return false;
    }
}

// Writes only on a difference. As an unset flag already reads as false, switching it off leaves it
// unset.
void RpImageEditListPanel::_setPlate(int index, bool flag)
{
    if (!i_prmPrint || _plate(index) == flag)
        return;
    switch (index) {
    case 0: i_prmPrint->setRipSepPrintCyan(flag); break;
    case 1: i_prmPrint->setRipSepPrintMagenta(flag); break;
    case 2: i_prmPrint->setRipSepPrintYellow(flag); break;
    case 3: i_prmPrint->setRipSepPrintBlack(flag); break;
    default: break;
    }
}

// Counts from the print document and not from the rows, so during _changeSelect it still gives the
// number before the click.
int RpImageEditListPanel::_getPrintPageCount() const
{
    int count = 0;
    for (int i = 0; i < 4; ++i)
        count += _plate(i) ? 1 : 0;
    return count;
}

// At most four rows are touched, fewer if the first job has fewer pages. The marks are inverted as
// in the page list.
void RpImageEditListPanel::forceDisp()
{
    const auto &job = i_strctEditJob_l.isEmpty() ? nullptr : i_strctEditJob_l.first();
    if (job)
        for (int p = 1; p <= std::min(job->_getPages(), 4) && p - 1 < i_oModel->getSize(); ++p)
            i_oModel->setSelected(p - 1, !_plate(p - 1));
    _getList()->getList()->viewport()->update();
}

void RpImageEditListPanel::_changeSelect(const gui::ComponentEvent &event)
{
    const int index = event.iIndex;
    if (!i_prmPrint || index < 0 || index >= i_oModel->getSize())
        return;
    // The last printed plate stays, as with pages: if only black prints, marking row 3 is undone
    // and the document is left alone.
    if (i_oModel->getSelected(index) && _getPrintPageCount() <= 1) {
        i_oModel->setSelected(index, false);
        _getList()->getList()->viewport()->update();
    } else {
        // All plates are passed on, not just the clicked one; _setPlate drops those that did not
        // change.
        for (int i = 0; i < 4 && i < i_oModel->getSize(); ++i)
            _setPlate(i, !i_oModel->getSelected(i));
    }
    i_mdtrList->reportChangeSelect();
}

} // namespace kelp::editor
