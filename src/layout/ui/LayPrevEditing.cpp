// The selection and motion of the editing layout previews, with their input adapters.
#include "layout/ui/LayPrevEditing.h"
#include "layout/ui/LayPrevInputAdapters.h"

#include "layout/AbSelectionPainter.h"
#include "layout/JobPainterMapper.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/IfLayoutPreviewObserver.h"

#include "editor/EditJobStructure.h"
#include "editor/IfLayoutMediator.h"
#include "editor/ImageEditJobMapper.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"

#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/SizeCalc.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace kelp::layout {

using foundation::PtDouble;

// Input adapters.

bool LayPrevMouseAdapter::eventFilter(QObject *watched, QEvent *event)
{
    // Objects other than the viewer are passed over, so the points handed on are pixels of the
    // viewer.
    auto *viewer = qobject_cast<gui::StrategicViewer *>(watched);
    if (viewer == nullptr)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        i_obsrvr.changeSelected(mouse->position().toPoint(), mouse->button(), mouse->modifiers(),
                                viewer);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The right button opens the menu on release and does not end a drag; a release of another
        // button does.
        if (mouse->button() == Qt::RightButton)
            i_obsrvr.showPopup(viewer, mouse->position().toPoint().x(),
                               mouse->position().toPoint().y());
        else
            i_obsrvr.changeEnd();
    }
    // False lets the viewer handle the event as well; the filters here only listen.
    return false;
}

bool LayPrevMouseMotionListener::eventFilter(QObject *watched, QEvent *event)
{
    auto *viewer = qobject_cast<gui::StrategicViewer *>(watched);
    if (viewer == nullptr || event->type() != QEvent::MouseMove)
        return false;
    // For a move, button() is always NoButton in Qt; buttons() holds the ones kept down.
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A move without a button held is no drag.
    if (mouse->buttons() != Qt::NoButton && i_iDragMode == DRAG_MODE_MOVE)
        i_obsrvr.changeOffset(mouse->position().toPoint(), viewer);
    return false;
}

bool LayPrevKeyAdapter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        i_obsrvr.reportKeyPressed(static_cast<QKeyEvent *>(event)->key());
    return false;
}

bool LayPrevFocusAdapter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        i_obsrvr.reportFocusLost();
    else if (event->type() == QEvent::FocusIn)
        i_obsrvr.reportFocusGet();
    return false;
}

// This adapter sits on the viewer only while a drag can run, so a wheel turn ends the drag and
// then still reaches the viewer.
bool LayPrevMouseWheelListener::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        i_obsrvr.changeEnd();
    return false;
}

// Selection and motion.

namespace {

// The arrow keys by name, never by a localised text.
enum class ArrowKey { None, Up, Down, Left, Right };

ArrowKey arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Up: return ArrowKey::Up;
    case Qt::Key_Down: return ArrowKey::Down;
    case Qt::Key_Left: return ArrowKey::Left;
    case Qt::Key_Right: return ArrowKey::Right;
    default: return ArrowKey::None;
    }
}

// A missing job, position or offset counts as the default point, so the limit checks need no null
// tests of their own.
PtDouble offsetOf(const LayPrevEditing::JobPtr &job)
{
    const auto position = job ? job->getPositionJob() : nullptr;
    return position ? position->getOffset().value_or(PtDouble()) : PtDouble();
}

} // namespace

LayPrevEditing::LayPrevEditing(AbLayoutPreviewPanel &preview, IfLayoutPreviewObserver &observer,
                               editor::IfLayoutMediator *mediator, bool roll)
    : i_pnlPreview(preview), i_bRoll(roll), i_mdtrLayout(mediator),
      i_mprOwn(std::make_unique<editor::ImageEditJobMapper>()), i_mprImageEditJob(i_mprOwn.get()),
      i_obsrvr(observer)
{
}

LayPrevEditing::~LayPrevEditing() = default;

// The preview panel and its viewer must exist before this call. In modes other than MODE_WORK no
// adapter is made, which is why the drag helpers test theirs for null. The adapters get the
// preview as parent.
void LayPrevEditing::initialize()
{
    if (i_pnlPreview.getMode() != AbLayoutPreviewPanel::MODE_WORK)
        return;
    i_lsnrFocus = new LayPrevFocusAdapter(i_obsrvr, &i_pnlPreview);
    i_lsnrKey = new LayPrevKeyAdapter(i_obsrvr, &i_pnlPreview);
    i_lsnrMouse = new LayPrevMouseAdapter(i_obsrvr, &i_pnlPreview);
    i_lsnrMouseMotion = new LayPrevMouseMotionListener(i_obsrvr, &i_pnlPreview);
    i_lsnrMouseWheel = new LayPrevMouseWheelListener(i_obsrvr, &i_pnlPreview);
    QWidget *scroll = i_pnlPreview.getPreviewPanel()->_getViewerSpnPanel();
    // Installing again moves a filter to the front; it is there once either way.
    scroll->installEventFilter(i_lsnrFocus);
    scroll->installEventFilter(i_lsnrKey);
    gui::StrategicViewer *viewer = i_pnlPreview.getPreviewPanel()->_getViewer();
    // Listeners already on the viewer are dropped first, so that presses go to this adapter. The
    // motion and wheel adapters are left out here; _attachDragAdapters installs them when a press
    // starts a drag.
    viewer->clearMouseListener();
    viewer->clearMouseMotionListener();
    viewer->clearKeyListener();
    viewer->addMouseListener(i_lsnrMouse);
}

// Null goes back to the mapper owned here. The list of selected jobs is not touched;
// createJobPainter or the next left press rebuilds it from the new mapper.
void LayPrevEditing::setSelectionModel(editor::ImageEditJobMapper *selection)
{
    i_mprImageEditJob = selection ? selection : i_mprOwn.get();
}

// Makes no painter: it copies the selection state of the job mapper onto the selection painters
// already registered, then rebuilds the job list. Call it after the painters have been replaced,
// or the new ones do not show the selection.
void LayPrevEditing::createJobPainter()
{
    JobPainterMapper &mapper = i_pnlPreview.getJobPainterMapper();
    for (const QString &key : mapper.getKeyIterator()) {
        const std::shared_ptr<AbSelectionPainter> selection = mapper.getSelectionPainter(key);
        if (!selection)
            continue;
        selection->setEnabled(i_mprImageEditJob->getSelected(key));
        if (auto *unit = dynamic_cast<AbUnitSelectionPainter *>(selection.get()))
            unit->setSelectionState(i_bWholeSelect);
    }
    _createSelectedJobList();
}

// Rebuilds the list in the order of the selection numbers: keys numbered 3 and 1 come out as 1, 3.
// Null jobs are left out, so the loops over the list may dereference without a test. A key without
// a job in the preview adds nothing.
void LayPrevEditing::_createSelectedJobList()
{
    i_selectedJob_l.clear();
    QStringList keys = i_mprImageEditJob->getSelectedKeyIterator();
    std::stable_sort(keys.begin(), keys.end(), [this](const QString &a, const QString &b) {
        return i_mprImageEditJob->getSelNo(a) < i_mprImageEditJob->getSelNo(b);
    });
    for (const QString &key : keys)
        for (const JobPtr &job : i_pnlPreview.getEditJobs())
            if (job && job->getSubDir() == key)
                i_selectedJob_l.append(job);
}

// The selection is held in three places, the job mapper, the selection painters and the job list;
// they are cleared together so that none shows or moves a job the others have dropped.
void LayPrevEditing::_clearJobSelect()
{
    i_mprImageEditJob->clearSelected();
    i_pnlPreview.getJobPainterMapper().clearSelection();
    i_selectedJob_l.clear();
    if (i_pnlPreview.getMode() == AbLayoutPreviewPanel::MODE_WORK && i_mdtrLayout)
        i_mdtrLayout->reportChangePrevSelected();
}

void LayPrevEditing::showPopup(QWidget *component, int x, int y)
{
    QMenu *menu = i_pnlPreview.getPopupMenu();
    if (menu == nullptr || component == nullptr || i_selectedJob_l.isEmpty())
        return;
    // QMenu::popup takes screen coordinates, while x and y are pixels of the component.
    menu->popup(component->mapToGlobal(QPoint(x, y)));
}

void LayPrevEditing::changeSelected(const QPoint &point, Qt::MouseButton button,
                                    Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer)
{
    i_pnlPreview.getPreviewPanel()->forceRequestFocus();
    // Other buttons only take the focus. A right press thus keeps the selection that showPopup
    // needs on release.
    if (button != Qt::LeftButton || viewer == nullptr)
        return;
    JobPainterMapper &mapper = i_pnlPreview.getJobPainterMapper();
    QStringList preferred;
    for (const JobPtr &job : i_selectedJob_l)
        preferred.append(job->getSubDir());
    const std::optional<SearchResult> found =
        mapper.searchPoint(viewer->getCanvas(), QPointF(point), preferred);
    // State of an earlier press is dropped before the hit is judged; i_ptMouse is set again only
    // if this press may start a drag.
    i_bDrag = false;
    i_ptMouse.reset();

    std::optional<QString> key;
    // A tile hit leaves the key empty and is handled like a press beside all jobs.
    if (found && found->bHit && found->eKind != SearchResult::Kind::Tile) {
        key = found->sSubDir;
        i_bWholeSelect = found->eKind != SearchResult::Kind::Job && found->bWhole;
        if (auto *unit = dynamic_cast<AbUnitSelectionPainter *>(mapper.getSelectionPainter(*key).get()))
            unit->setSelectionState(i_bWholeSelect);
    }
    bool changed = false;
    // With Ctrl the other selected jobs stay as they are, and a press on an empty spot changes
    // nothing. i_ptMouse stays empty, so a Ctrl press starts no drag.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (key) {
            i_mprImageEditJob->setSelected(*key);
            if (const auto selection = mapper.getSelectionPainter(*key))
                selection->setEnabled();
            changed = true;
        }
    } else if (key) {
        // A press on a job that is already selected keeps the whole selection, so that several
        // jobs can be dragged together. A press on another job makes it the only one.
        if (!i_mprImageEditJob->getSelected(*key)) {
            i_mprImageEditJob->clearSelected();
            i_mprImageEditJob->setSelected(*key, true);
            mapper.clearSelection();
            if (const auto selection = mapper.getSelectionPainter(*key))
                selection->setEnabled(true);
            changed = true;
        }
        i_ptMouse = point;
    } else if (i_mprImageEditJob->getSelectedCount() > 0) {
        i_mprImageEditJob->clearSelected();
        mapper.clearSelection();
        changed = true;
    }

    // Must come before the drag test below, which asks whether the updated list holds a job.
    _createSelectedJobList();
    if (!i_selectedJob_l.isEmpty() && i_ptMouse) {
        _attachDragAdapters(true);
        _setDragMode(LayPrevMouseMotionListener::DRAG_MODE_MOVE);
    }
    if (changed) {
        _repaintViewer();
        if (i_mdtrLayout)
            i_mdtrLayout->reportChangePrevSelected();
    }
}

// Works in steps: each move event shifts the jobs by the way since the last one, not since the
// press.
void LayPrevEditing::changeOffset(const QPoint &point, gui::StrategicViewer *viewer)
{
    if (i_selectedJob_l.isEmpty() || !i_ptMouse || viewer == nullptr)
        return;
    i_bDrag = true;
    // Old point minus new point: from x 100 to x 90 gives +10, a plus scan move. The stored point
    // advances even when a limit stops the jobs, so they move back as soon as the pointer turns
    // round.
    const QPoint delta = *i_ptMouse - point;
    i_ptMouse = point;
    // The view is mirrored: left and up are plus scan and plus feed.
    const foundation::DimDouble dpi = viewer->getDpi();
    const double scan = _getScanDistance(foundation::SizeCalc::mm(delta.x(), dpi.getWidth()));
    const double feed = _getFeedDistance(foundation::SizeCalc::mm(delta.y(), dpi.getHeight()));
    if (scan == 0.0 && feed == 0.0)
        return;
    _move(scan, feed);
    JobPainterMapper &mapper = i_pnlPreview.getJobPainterMapper();
    for (const JobPtr &job : i_selectedJob_l)
        if (const auto motion = mapper.getMotionPainter(job->getSubDir()))
            motion->markMoveFrame();
    // During the drag only the overlay is repainted, for the move frames; the canvas is
    // invalidated once, in changeEnd.
    viewer->repaintOverlay();
    if (i_mdtrLayout)
        i_mdtrLayout->reportChangePrevMove();
}

// Also runs after a plain click. The adapters are detached in any case, but without a move in
// between nothing is repainted or reported.
void LayPrevEditing::changeEnd()
{
    i_ptMouse.reset();
    _attachDragAdapters(false);
    if (!i_bDrag)
        return;
    i_bDrag = false;
    JobPainterMapper &mapper = i_pnlPreview.getJobPainterMapper();
    // The frames are cleared before the repaint, so that they are gone from the new picture.
    for (const JobPtr &job : i_selectedJob_l)
        if (const auto motion = mapper.getMotionPainter(job->getSubDir()))
            motion->clearDrawRect();
    _repaintViewer();
    if (i_mdtrLayout)
        i_mdtrLayout->reportEndPrevMotion();
}

void LayPrevEditing::reportKeyPressed(int key)
{
    const ArrowKey arrow = arrowOf(key);
    if (arrow == ArrowKey::None || i_selectedJob_l.isEmpty())
        return;
    const double step = i_pnlPreview._getKeyMovValue();
    double scan = 0.0;
    double feed = 0.0;
    // Signs follow the mirrored view as in changeOffset: up and left are positive.
    switch (arrow) {
    case ArrowKey::Up: feed = _getFeedDistance(step); break;
    case ArrowKey::Down: feed = _getFeedDistance(-step); break;
    case ArrowKey::Left: scan = _getScanDistance(step); break;
    case ArrowKey::Right: scan = _getScanDistance(-step); break;
    case ArrowKey::None: break;
    }
    // Zero here means that the limits or fixed jobs leave no room, so the key causes no repaint
    // and no report.
    if (scan == 0.0 && feed == 0.0)
        return;
    _move(scan, feed);
    _repaintViewer();
    // One key press is a complete motion, so the move and its end are reported together.
    if (i_mdtrLayout) {
        i_mdtrLayout->reportChangePrevMove();
        i_mdtrLayout->reportEndPrevMotion();
    }
}

// Tells whether a job may move across the table. Flatbed jobs always may; on a roll, scan
// centering holds every job in place and a seal panel holds its own job. Feed moves are not
// affected.
bool LayPrevEditing::_isScanMovable(const JobPtr &job) const
{
    if (!i_bRoll)
        return true;
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_pnlPreview.getArea());
    if (roll && roll->isScanCentering())
        return false;
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    return !(edit && edit->getPanelType().value_or(0) == jobmodel::XmlEdit::IDX_PANEL_SEAL);
}

// Shortens the distance until every movable job stays within the limits, so the jobs keep their
// spacing. With limits 0 to 100, jobs at 20 and 90 and a distance of 30, the first allows 30, the
// second cuts it to 10, and 10 is returned. A single job already at 110 gets -10 and is pulled
// back to the limit.
double LayPrevEditing::_getScanDistance(double distance) const
{
    if (distance == 0.0)
        return 0.0;
    const PreviewGeometry::Limits &limits = i_pnlPreview.getMoveLimits();
    bool any = false;
    for (const JobPtr &job : i_selectedJob_l) {
        if (!_isScanMovable(job))
            continue;
        any = true;
        const double x = offsetOf(job).getX();
        if (x + distance < limits.dScanMin)
            distance = limits.dScanMin - x;
        if (x + distance > limits.dScanMax)
            distance = limits.dScanMax - x;
    }
    // If all selected jobs are fixed in scan, the distance is 0 and the callers see no scan move.
    return any ? distance : 0.0;
}

// Limits as in _getScanDistance, but every selected job counts, since none is fixed in feed.
double LayPrevEditing::_getFeedDistance(double distance) const
{
    if (distance == 0.0)
        return 0.0;
    const PreviewGeometry::Limits &limits = i_pnlPreview.getMoveLimits();
    for (const JobPtr &job : i_selectedJob_l) {
        const double y = offsetOf(job).getY();
        if (y + distance < limits.dFeedMin)
            distance = limits.dFeedMin - y;
        if (y + distance > limits.dFeedMax)
            distance = limits.dFeedMax - y;
    }
    return distance;
}

// Applies distances without checking them, so they must come from _getScanDistance and
// _getFeedDistance. A job fixed in scan still takes the feed part. A job without an offset starts
// from the default point.
void LayPrevEditing::_move(double scan, double feed)
{
    for (const JobPtr &job : i_selectedJob_l) {
        const auto position = job->getPositionJob();
        if (!position)
            continue;
        const PtDouble at = position->getOffset().value_or(PtDouble());
        position->setOffset(
            PtDouble(at.getX() + (_isScanMovable(job) ? scan : 0.0), at.getY() + feed));
    }
}

void LayPrevEditing::_setDragMode(int mode)
{
    if (i_lsnrMouseMotion)
        i_lsnrMouseMotion->setDragMode(mode);
}

void LayPrevEditing::_attachDragAdapters(bool attach)
{
    gui::StrategicViewer *viewer = i_pnlPreview.getPreviewPanel()->_getViewer();
    for (QObject *adapter : {static_cast<QObject *>(i_lsnrMouseMotion.data()),
                             static_cast<QObject *>(i_lsnrMouseWheel.data())}) {
        if (adapter == nullptr)
            continue;
        // Removed first in both cases, so attaching and detaching can be repeated in any order.
        viewer->removeEventFilter(adapter);
        if (attach)
            viewer->installEventFilter(adapter);
    }
}

void LayPrevEditing::_repaintViewer()
{
    gui::StrategicViewer *viewer = i_pnlPreview.getPreviewPanel()->_getViewer();
    // The canvas is invalidated before the update, so that the paint that follows draws the jobs
    // at their new state.
    viewer->getCanvas().invalidate();
    viewer->update();
}

} // namespace kelp::layout
