// Selecting and moving one placed tile in a tile layout preview.
#include "layout/ui/TileLayPrevEditing.h"

#include "layout/AbSelectionPainter.h"
#include "layout/IfTileMediator.h"
#include "layout/JobPainterMapper.h"
#include "layout/JobPainterTile.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/LayPrevInputAdapters.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlAreaV.h"

#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/SizeCalc.h"

#include <QtWidgets/QMenu>

#include <algorithm>

namespace kelp::layout {

using foundation::PtDouble;

// The mediator is null for a preview that only shows, so each report to it is guarded. The
// adapters stay null until initialize() creates them in the working mode.
TileLayPrevEditing::TileLayPrevEditing(AbLayoutPreviewPanel &preview,
                                       IfLayoutPreviewObserver &observer,
                                       IfTileLayoutMediator *mediator, bool roll)
    : i_pnlPreview(preview), i_obsrvr(observer), i_mdtrTile(mediator), i_bRoll(roll)
{
}

TileLayPrevEditing::~TileLayPrevEditing() = default;

void TileLayPrevEditing::initialize()
{
    i_ptTileNm.reset();
    if (i_pnlPreview.getMode() != AbLayoutPreviewPanel::MODE_WORK)
        return;
    i_lsnrFocus = new LayPrevFocusAdapter(i_obsrvr, &i_pnlPreview);
    i_lsnrKey = new LayPrevKeyAdapter(i_obsrvr, &i_pnlPreview);
    i_lsnrMouse = new LayPrevMouseAdapter(i_obsrvr, &i_pnlPreview);
    i_lsnrMouseMotion = new LayPrevMouseMotionListener(i_obsrvr, &i_pnlPreview);
    i_lsnrMouseWheel = new LayPrevMouseWheelListener(i_obsrvr, &i_pnlPreview);
    QWidget *scroll = i_pnlPreview.getPreviewPanel()->_getViewerSpnPanel();
    scroll->removeEventFilter(i_lsnrFocus);
    scroll->installEventFilter(i_lsnrFocus);
}

void TileLayPrevEditing::createJobPainter()
{
    JobPainterMapper &mapper = i_pnlPreview.getJobPainterMapper();
    mapper.clear();
    // The mapper is already cleared here, so an empty job list leaves no painter behind.
    const AbLayoutPreviewPanel::JobList &jobs = i_pnlPreview.getEditJobs();
    if (jobs.isEmpty() || !jobs.first())
        return;
    const JobPtr &job = jobs.first();
    auto painter = std::make_shared<JobPainterTile>(i_pnlPreview.getPrint(),
                                                    i_pnlPreview.getArea(), job);
    auto selection = std::make_shared<TileSelectionPainter>(painter);
    auto motion = std::make_shared<TileMotionPainter>(painter);
    motion->setViewer(i_pnlPreview.getPreviewPanel()->_getViewer());
    // The job's sub directory is the key under which _getSelectionPainter and _getMotionPainter
    // find these painters again. Both are built on the same tile painter, so they must be replaced
    // together with it.
    mapper.addPainter(job->getSubDir(), painter, selection, motion);
    // New painters know nothing of the selection: the selected tile keeps its frame.
    if (i_ptTileNm)
        _showSelection(job->getSubDir(), *i_ptTileNm);
}

// Sets the selection from outside and sends no report to the mediator, unlike a click in
// changeSelected. With no job or several, the tile number is stored but no frame is switched on
// here; createJobPainter applies the number to the painters it makes next.
void TileLayPrevEditing::forceSetSelectedTile(const std::optional<QPoint> &tile)
{
    i_ptTileNm = tile;
    if (!tile) {
        i_pnlPreview.getJobPainterMapper().clearSelection();
    } else if (const JobPtr job = _getSingleJob()) {
        // Clearing comes first; after _showSelection it would take the new frame away again.
        i_pnlPreview.getJobPainterMapper().clearSelection();
        _showSelection(job->getSubDir(), *tile);
    }
    _repaintViewer();
}

void TileLayPrevEditing::forceSetFreeLocation(bool free)
{
    i_bFreeLocation = free;
    if (i_pnlPreview.getMode() != AbLayoutPreviewPanel::MODE_WORK)
        return;
    QWidget *scroll = i_pnlPreview.getPreviewPanel()->_getViewerSpnPanel();
    gui::StrategicViewer *viewer = i_pnlPreview.getPreviewPanel()->_getViewer();
    // Everything is detached before anything is attached, so repeated calls with the same value do
    // not stack listeners.
    scroll->removeEventFilter(i_lsnrKey);
    viewer->clearMouseListener();
    viewer->clearMouseMotionListener();
    viewer->clearKeyListener();
    // A drag under way ends with its listeners.
    _attachDragAdapters(false);
    // Without a start point changeOffset returns at once, until the next press on a tile sets one.
    i_ptMouse.reset();
    if (!free)
        return;
    scroll->installEventFilter(i_lsnrKey);
    // The motion and wheel adapters are left out here: changeSelected attaches them on a press
    // that hits a tile, and changeEnd takes them off.
    viewer->addMouseListener(i_lsnrMouse);
}

void TileLayPrevEditing::showPopup(QWidget *component, int x, int y)
{
    QMenu *menu = i_pnlPreview.getPopupMenu();
    // The menu needs a selected tile; without one the request is ignored.
    if (menu == nullptr || component == nullptr || !i_ptTileNm)
        return;
    menu->popup(component->mapToGlobal(QPoint(x, y)));
}

void TileLayPrevEditing::changeSelected(const QPoint &point, Qt::MouseButton button,
                                        gui::StrategicViewer *viewer)
{
    // Any button brings the focus to the preview, since the arrow keys need it; only the left
    // button goes on to select.
    i_pnlPreview.getPreviewPanel()->forceRequestFocus();
    if (button != Qt::LeftButton || viewer == nullptr)
        return;
    JobPainterMapper &mapper = i_pnlPreview.getJobPainterMapper();
    const std::optional<SearchResult> found =
        mapper.searchPoint(viewer->getCanvas(), QPointF(point), i_ptTileNm);
    // A press starts a fresh gesture: the drag flag rises only with the first changeOffset, so
    // changeEnd can tell a click from a drag.
    i_bDrag = false;
    i_ptMouse.reset();

    // Kept for the comparison at the end. Pressing the tile that is already selected prepares a
    // drag but causes no repaint and no report.
    const std::optional<QPoint> before = i_ptTileNm;
    if (found && found->bHit && found->oTile) {
        i_ptTileNm = found->oTile;
        mapper.clearSelection();
        _showSelection(found->sSubDir, *found->oTile);
        i_ptMouse = point;
    } else if (i_ptTileNm) {
        // A press beside the tiles drops the selection. i_ptMouse stays empty, so no drag can
        // start from there.
        i_ptTileNm.reset();
        mapper.clearSelection();
    }
    if (i_ptTileNm && i_ptMouse) {
        _attachDragAdapters(true);
        if (i_lsnrMouseMotion)
            i_lsnrMouseMotion->setDragMode(LayPrevMouseMotionListener::DRAG_MODE_MOVE);
    }
    if (before != i_ptTileNm) {
        _repaintViewer();
        if (i_mdtrTile)
            i_mdtrTile->reportChangePrevSelected(i_ptTileNm);
    }
}

void TileLayPrevEditing::changeOffset(const QPoint &point, gui::StrategicViewer *viewer)
{
    const JobPtr job = _getSingleJob();
    if (!job || !i_ptTileNm || !i_ptMouse || viewer == nullptr)
        return;
    i_bDrag = true;
    // Previous minus current position: from (100, 50) to (90, 45) the delta is (10, 5), so a move
    // to the left and up gives positive scan and feed.
    const QPoint delta = *i_ptMouse - point;
    // Moved along on each step, so a delta covers only the latest step. Once the pointer has gone
    // past a limit, turning back moves the tile at once, without first making up the excess.
    i_ptMouse = point;
    // The view is mirrored: left and up are plus scan and plus feed.
    const foundation::DimDouble dpi = viewer->getDpi();
    const double scan =
        _isScanMovable() ? foundation::SizeCalc::mm(delta.x(), dpi.getWidth()) : 0.0;
    const double feed = foundation::SizeCalc::mm(delta.y(), dpi.getHeight());
    if (!_move(scan, feed))
        return;
    if (const auto motion = _getMotionPainter(job->getSubDir()))
        motion->drawMoveFrame();
    if (i_mdtrTile)
        i_mdtrTile->reportChangePrevMove();
}

// Ends a press with or without movement. A plain click stops at the drag check, so the move frame,
// the repaint and the end report belong to real drags only.
void TileLayPrevEditing::changeEnd()
{
    i_ptMouse.reset();
    _attachDragAdapters(false);
    if (!i_bDrag)
        return;
    i_bDrag = false;
    if (const JobPtr job = _getSingleJob())
        if (const auto motion = _getMotionPainter(job->getSubDir()))
            motion->clearDrawRect();
    _repaintViewer();
    if (i_mdtrTile)
        i_mdtrTile->reportEndPrevMotion();
}

// One key press is a whole move: it reports both the change and the end, which a drag sends
// separately. The signs follow the drag, so with a step of 5 the right key gives scan -5 and the
// up key feed +5.
void TileLayPrevEditing::reportKeyPressed(int key)
{
    if (!_getSingleJob() || !i_ptTileNm)
        return;
    const double step = i_pnlPreview._getKeyMovValue();
    double scan = 0.0;
    double feed = 0.0;
    switch (key) {
    case Qt::Key_Left: scan = step; break;
    case Qt::Key_Right: scan = -step; break;
    case Qt::Key_Up: feed = step; break;
    case Qt::Key_Down: feed = -step; break;
    default: return;
    }
    // Across a centred roll the tile keeps its place: the key does nothing.
    if (scan != 0.0 && !_isScanMovable())
        return;
    if (!_move(scan, feed))
        return;
    _repaintViewer();
    if (i_mdtrTile) {
        i_mdtrTile->reportChangePrevMove();
        i_mdtrTile->reportEndPrevMotion();
    }
}

void TileLayPrevEditing::_checkMoveLimit(PtDouble &offset) const
{
    const PreviewGeometry::Limits &limits = i_pnlPreview.getMoveLimits();
    // std::clamp is undefined when the upper bound lies below the lower one. The inner max
    // prevents that: with limits 0 to -3 the range shrinks to 0 to 0, and an offset of 4 becomes
    // 0.
    offset = PtDouble(std::clamp(offset.getX(), limits.dScanMin,
                                 std::max(limits.dScanMin, limits.dScanMax)),
                      std::clamp(offset.getY(), limits.dFeedMin,
                                 std::max(limits.dFeedMin, limits.dFeedMax)));
}

void TileLayPrevEditing::clearSelectionForNoMedia()
{
    i_ptTileNm.reset();
    i_pnlPreview.getJobPainterMapper().clearSelection();
    // Sent even if no tile was selected before.
    if (i_mdtrTile)
        i_mdtrTile->reportChangePrevSelected(std::nullopt);
}

// createJobPainter draws the first job even when there are several, but moving and framing a tile
// from here need exactly one.
TileLayPrevEditing::JobPtr TileLayPrevEditing::_getSingleJob() const
{
    const AbLayoutPreviewPanel::JobList &jobs = i_pnlPreview.getEditJobs();
    return jobs.size() == 1 ? jobs.first() : nullptr;
}

std::shared_ptr<TileSelectionPainter>
TileLayPrevEditing::_getSelectionPainter(const QString &key) const
{
    // Gives null when the key has no painter or one of another type; the callers test for it.
    return std::dynamic_pointer_cast<TileSelectionPainter>(
        i_pnlPreview.getJobPainterMapper().getSelectionPainter(key));
}

std::shared_ptr<TileMotionPainter> TileLayPrevEditing::_getMotionPainter(const QString &key) const
{
    return std::dynamic_pointer_cast<TileMotionPainter>(
        i_pnlPreview.getJobPainterMapper().getMotionPainter(key));
}

void TileLayPrevEditing::_showSelection(const QString &key, const QPoint &tile)
{
    if (const auto selection = _getSelectionPainter(key)) {
        selection->setSelectionTileNumber(tile);
        selection->setEnabled(true);
    }
    // The motion painter only learns the tile number here; its frame appears with drawMoveFrame
    // during a drag.
    if (const auto motion = _getMotionPainter(key))
        motion->setSelectionTileNumber(tile);
}

bool TileLayPrevEditing::_isScanMovable() const
{
    if (!i_bRoll)
        return true;
    // A roll area of another type than XmlAreaV counts as movable.
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_pnlPreview.getArea());
    return !(roll && roll->isScanCentering());
}

bool TileLayPrevEditing::_move(double scan, double feed)
{
    const JobPtr job = _getSingleJob();
    const auto position = job && i_ptTileNm ? job->getPositionJob() : nullptr;
    const std::shared_ptr<jobmodel::PositionTile> tile =
        position ? position->getPosition(*i_ptTileNm) : nullptr;
    if (!tile)
        return false;
    // A tile without an offset starts from (0, 0). The limit applies to the sum, not to the step:
    // from 95, a step of 10 with a maximum of 100 ends at 100.
    const PtDouble at = tile->getOffset().value_or(PtDouble());
    PtDouble offset(at.getX() + scan, at.getY() + feed);
    _checkMoveLimit(offset);
    tile->setOffset(offset);
    // Also true when the limit left the tile where it was, so the callers still repaint and
    // report.
    return true;
}

void TileLayPrevEditing::_attachDragAdapters(bool attach)
{
    gui::StrategicViewer *viewer = i_pnlPreview.getPreviewPanel()->_getViewer();
    // The casts give both adapters one element type for the list. The entries are null in a
    // preview that only shows, hence the check in the loop.
    for (QObject *adapter : {static_cast<QObject *>(i_lsnrMouseMotion.data()),
                             static_cast<QObject *>(i_lsnrMouseWheel.data())}) {
        if (adapter == nullptr)
            continue;
        // Qt ignores the removal of a filter that is not installed, so this is harmless on the
        // first attach and keeps a second one from changing the result.
        viewer->removeEventFilter(adapter);
        if (attach)
            viewer->installEventFilter(adapter);
    }
}

void TileLayPrevEditing::_repaintViewer()
{
    gui::StrategicViewer *viewer = i_pnlPreview.getPreviewPanel()->_getViewer();
    viewer->getCanvas().invalidate();
    viewer->update();
}

} // namespace kelp::layout
