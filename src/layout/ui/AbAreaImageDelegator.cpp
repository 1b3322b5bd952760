/*
 * Turns presses, drags and arrow keys on the print-area picture into new area and origin values in
 * the preset. A press tests what was hit, stores the pointer position and the values it starts
 * from, and installs a motion adapter, which the release takes off again. Drag steps work from
 * those stored values and the whole distance moved, so corrections made on the way do not add up.
 * The panel is asked to correct and redisplay what was written, then told of the change. Values
 * grow to the left and upwards on screen, hence the subtracted distances.
 */
#include "layout/ui/AbAreaImageDelegator.h"

#include "layout/AreaPresetValues.h"
#include "layout/AbCoordinatesConverter.h"
#include "layout/AbInfArea.h"
#include "layout/AbPrintAreaDelegator.h"
#include "layout/ui/AbAreaImagePanel.h"
#include "layout/ui/AreaImageAdapters.h"

#include "printsettings/AbPropArea.h"

#include "gui/ui/ScaleViewerPanel.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/SizeCalc.h"

#include <QtGui/QKeyEvent>

#include <cmath>

namespace kelp::layout {

using foundation::PtDouble;
using foundation::RectDouble;
using printsettings::AbPropArea;

AbAreaImageDelegator::AbAreaImageDelegator(AbAreaImagePanel *panel,
                                           AbCoordinatesConverter *converter,
                                           const AbInfArea *area)
    : i_pnlAreaImagePanel(panel),
      i_lsnrScaleViewerFocus(std::make_unique<ScaleViewerPanelFocusAdapter>(this)),
      i_lsnrScaleViewerKey(std::make_unique<ScaleViewerPanelKeyAdapter>(this)),
      i_lsnrScaleViewerMouse(std::make_unique<ScaleViewerPanelMouseAdapter>(this)),
      i_lsnrClipMouse(std::make_unique<AreaImageMouseAdapter>(this)),
      i_lsnrClipMouseMotion(std::make_unique<AreaImageMouseMotionListener>(this)),
      i_lsnrIndVMouse(std::make_unique<AreaImageIndVMouseAdapter>(this)),
      i_lsnrIndVMouseMotion(std::make_unique<AreaImageIndVMouseMotionListener>(this)),
      i_lsnrIndHMouse(std::make_unique<AreaImageIndHMouseAdapter>(this)),
      i_lsnrIndHMouseMotion(std::make_unique<AreaImageIndHMouseMotionListener>(this)),
      i_infArea(area), i_cvtCoordinates(converter)
{
}

// Defined here because the header only forward-declares the adapters, and unique_ptr needs their
// full types to delete them.
AbAreaImageDelegator::~AbAreaImageDelegator() = default;

double AbAreaImageDelegator::_get(const char *key) const
{
    return areapreset::get(i_propArea, key);
}

void AbAreaImageDelegator::_set(const char *key, double value)
{
    areapreset::set(i_propArea, key, value);
}

// Uses the viewer's horizontal dpi for both axes. Without a dpi above 0 the distance counts as 0
// mm, so a drag leaves the values it started from.
double AbAreaImageDelegator::_dotsToMm(double dots) const
{
    const double dpi = i_pnlAreaImagePanel->getViewer()->getDpi().getWidth();
    return dpi > 0.0 ? foundation::SizeCalc::mm(dots, dpi) : 0.0;
}

// Adapters come off before they go on, so repeated calls do not stack them. A null or
// non-removable preset still becomes the target here and in the converter, but gets no adapters.
// The preset is not owned and must stay alive until another takes its place.
void AbAreaImageDelegator::setTarget(printsettings::AbPropArea *area)
{
    i_propArea = area;
    i_cvtCoordinates->setTarget(area);
    AbAreaImagePanel &panel = *i_pnlAreaImagePanel;
    for (AbAreaImageAdapter *adapter :
         {i_lsnrScaleViewerFocus.get(), i_lsnrScaleViewerKey.get(), i_lsnrScaleViewerMouse.get()})
        panel.removeScaleViewerPanelListener(adapter);
    panel.clearViewerListener();
    panel.clearIndVListener();
    panel.clearIndHListener();
    if (!area || !area->getBoolean(QString::fromLatin1(AbPropArea::KEY_REMOVABLE)))
        return;
    for (AbAreaImageAdapter *adapter :
         {i_lsnrScaleViewerFocus.get(), i_lsnrScaleViewerKey.get(), i_lsnrScaleViewerMouse.get()})
        panel.setScaleViewerPanelListener(adapter);
    panel.setViewerListener(i_lsnrClipMouse.get());
    panel.setIndVListener(i_lsnrIndVMouse.get());
    panel.setIndHListener(i_lsnrIndHMouse.get());
}

// Adds the table rests that the preset's own values leave out; the origin tests on the indicators
// add the same ones.
RectDouble AbAreaImageDelegator::_getClipSize() const
{
    return RectDouble(_get(AbPropArea::KEY_AREA_X) + i_infArea->getTableRightRest(),
                      _get(AbPropArea::KEY_AREA_Y) + i_infArea->getTableBottomRestTotal() +
                          i_infArea->getTableBottomRest(),
                      _get(AbPropArea::KEY_AREA_SCAN), _get(AbPropArea::KEY_AREA_FEED));
}

void AbAreaImageDelegator::_buildListener(bool add, int canvas)
{
    AbAreaImagePanel &panel = *i_pnlAreaImagePanel;
    AbAreaImageAdapter *listener = canvas == IDX_VIEWER ? i_lsnrClipMouseMotion.get()
                                 : canvas == IDX_IND_V  ? i_lsnrIndVMouseMotion.get()
                                                        : i_lsnrIndHMouseMotion.get();
    auto remove = [&] {
        if (canvas == IDX_VIEWER)
            panel.removeViewerListener(listener);
        else if (canvas == IDX_IND_V)
            panel.removeIndVListener(listener);
        else
            panel.removeIndHListener(listener);
    };
    // Removing first keeps an adapter from being installed twice, and it also runs without a
    // target, so a drag can still be ended then.
    remove();
    if (!add || !i_propArea)
        return;
    if (canvas == IDX_VIEWER)
        panel.setViewerListener(listener);
    else if (canvas == IDX_IND_V)
        panel.setIndVListener(listener);
    else
        panel.setIndHListener(listener);
}

void AbAreaImageDelegator::_buildViewerListener(bool add)
{
    _buildListener(add, IDX_VIEWER);
}

void AbAreaImageDelegator::_buildIndVListener(bool add)
{
    _buildListener(add, IDX_IND_V);
}

void AbAreaImageDelegator::_buildIndHListener(bool add)
{
    _buildListener(add, IDX_IND_H);
}

void AbAreaImageDelegator::changeScaleViewerPanelSelected(const QPoint &)
{
    i_pnlAreaImagePanel->getScaleViewerPanel()->setFocus(Qt::MouseFocusReason);
}

void AbAreaImageDelegator::changeFocusGet()
{
    i_pnlAreaImagePanel->getScaleViewerPanel()->setFocusImage(true);
    i_pnlAreaImagePanel->getScaleViewerPanel()->dispBackPanel();
}

void AbAreaImageDelegator::changeFocusLost()
{
    i_pnlAreaImagePanel->getScaleViewerPanel()->setFocusImage(false);
    i_pnlAreaImagePanel->getScaleViewerPanel()->dispBackPanel();
}

void AbAreaImageDelegator::changeClipSelected(const QPoint &p)
{
    if (!i_propArea)
        return;
    i_pnlAreaImagePanel->getScaleViewerPanel()->setFocus(Qt::MouseFocusReason);
    // Cleared first, so a press that hits nothing leaves no drag for changeClipEnd() to finish.
    i_idxRangeChanging = IDX_CHANGE_NONE;
    const RectDouble mm = _getClipSize();
    gui::StrategicViewer &viewer = *i_pnlAreaImagePanel->getViewer();
    const RectDouble px = viewer.convRectToDot(mm);
    // Corners as seen on screen, tested in this order: the first that matches wins.
    const PtDouble corners[] = {
        viewer.convPointToDot(PtDouble(mm.getX() + mm.getWidth(), mm.getY() + mm.getHeight())),
        viewer.convPointToDot(PtDouble(mm.getX() + mm.getWidth(), mm.getY())),
        viewer.convPointToDot(PtDouble(mm.getX(), mm.getY())),
        viewer.convPointToDot(PtDouble(mm.getX(), mm.getY() + mm.getHeight()))};
    const int ids[] = {IDX_SIZE_LT, IDX_SIZE_LB, IDX_SIZE_RB, IDX_SIZE_RT};
    for (int i = 0; i < 4; ++i) {
        // Each corner takes a square of DOTS_VALID dots either way: one at (200, 100) is hit from
        // 190 to 210 across and 90 to 110 down.
        if (std::abs(p.x() - corners[i].getX()) <= DOTS_VALID &&
            std::abs(p.y() - corners[i].getY()) <= DOTS_VALID) {
            i_lsnrClipMouseMotion->setDragMode(AreaImageMouseMotionListener::MODE_SCALE);
            i_idxRangeChanging = IDX_CHANGE_SIZE;
            i_idxSizeChanging = ids[i];
            break;
        }
    }
    // Tested after the corners, whose squares reach into the area; the other way round a press
    // there would move instead of resize.
    if (i_idxRangeChanging == IDX_CHANGE_NONE && p.x() >= px.getX() &&
        p.x() <= px.getX() + px.getWidth() && p.y() >= px.getY() &&
        p.y() <= px.getY() + px.getHeight()) {
        i_lsnrClipMouseMotion->setDragMode(AreaImageMouseMotionListener::MODE_MOVE);
        i_idxRangeChanging = IDX_CHANGE_POS;
    }
    if (i_idxRangeChanging == IDX_CHANGE_NONE)
        return;
    i_ptAnchor = i_ptLast = i_ptStretched = p;
    // Kept without the table rests, unlike mm, because the drag steps write these values straight
    // back to the preset's keys.
    i_mmLastClip = RectDouble(_get(AbPropArea::KEY_AREA_X), _get(AbPropArea::KEY_AREA_Y),
                              _get(AbPropArea::KEY_AREA_SCAN), _get(AbPropArea::KEY_AREA_FEED));
    _buildViewerListener(true);
    i_cvtCoordinates->setOrgBeforeValue();
}

// With the area at X 50 mm, a pointer 30 mm right of the anchor gives X 20 mm. Each step applies
// the previous pointer position and then the new one, with a correction and redisplay for both,
// but reports the changed value once, at the end. On the first step the previous position is the
// anchor itself, which writes the starting values.
void AbAreaImageDelegator::changeClipOffset(const QPoint &p)
{
    if (!i_propArea)
        return;
    i_ptLast = i_ptStretched;
    i_ptStretched = p;
    for (const QPoint &at : {i_ptLast, i_ptStretched}) {
        _set(AbPropArea::KEY_AREA_X, i_mmLastClip.getX() - _dotsToMm(at.x() - i_ptAnchor.x()));
        _set(AbPropArea::KEY_AREA_Y, i_mmLastClip.getY() - _dotsToMm(at.y() - i_ptAnchor.y()));
        i_pnlAreaImagePanel->reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_OFFSET);
        i_pnlAreaImagePanel->reportDisp();
    }
    i_pnlAreaImagePanel->reportChangePropValue();
}

// The step runs two passes from the same starting clip, one for the previous pointer position and
// one for the new. setClipBeforeValue() belongs between them, while the preset still holds the
// result of the first pass, and CnvOrgAreaImageToValue() after the second, before the origin is
// corrected.
void AbAreaImageDelegator::changeClipScale(const QPoint &p)
{
    if (!i_propArea)
        return;
    i_ptLast = i_ptStretched;
    i_ptStretched = p;
    AbAreaImagePanel &panel = *i_pnlAreaImagePanel;
    _scalePass(_dotsToMm(i_ptLast.x() - i_ptAnchor.x()), _dotsToMm(i_ptLast.y() - i_ptAnchor.y()));
    panel.reportCrctOrgScan();
    panel.reportCrctOrgFeed();
    panel.reportDisp();
    i_cvtCoordinates->setClipBeforeValue();
    _scalePass(_dotsToMm(i_ptStretched.x() - i_ptAnchor.x()),
               _dotsToMm(i_ptStretched.y() - i_ptAnchor.y()));
    i_cvtCoordinates->CnvOrgAreaImageToValue();
    panel.reportCrctOrgScan();
    panel.reportCrctOrgFeed();
    panel.reportDisp();
    panel.reportChangePropValue();
}

void AbAreaImageDelegator::_scalePass(double dx, double dy)
{
    _scalePassWith(dx, dy, 1.0, 1.0, false, false);
}

// sf and ff say how much the size changes per millimetre of pointer movement. With 1 the opposite
// edge stays: X 50, width 100 and dx 10 give 40 and 110, still ending at 150. With 2 the middle
// stays: 40 and 120, still centred on 100.
void AbAreaImageDelegator::_scalePassWith(double dx, double dy, double sf, double ff, bool fixScan,
                                          bool fixFeed)
{
    AbAreaImagePanel &panel = *i_pnlAreaImagePanel;
    const RectDouble &l = i_mmLastClip;
    const int corner = i_idxSizeChanging;
    const double maxScan = i_infArea->getMaxArea().getWidth();
    const double maxFeed = i_infArea->getMaxArea().getHeight();
    if (corner == IDX_SIZE_RB || corner == IDX_SIZE_RT) {
        const double x = l.getX() - dx;
        _set(AbPropArea::KEY_AREA_X, x);
        // Past offset 0 the width stops growing with the pointer: X 10, width 100 and dx 15 would
        // give -5 and 115, but the width becomes 110, so the far edge stays at 110 once the offset
        // is 0. With fixScan it becomes the maximum width instead.
        if (x < 0.0) {
            panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_SCAN_OFFSET);
            _set(AbPropArea::KEY_AREA_SCAN, fixScan ? maxScan : l.getX() + l.getWidth());
        } else {
            const double width = l.getWidth() + sf * dx;
            _set(AbPropArea::KEY_AREA_SCAN, width);
            // Below the minimum the offset is pulled back so that the edge or middle stays put: X
            // 50, width 40, dx -20 and minimum 25.4 give width 20 and offset 70 - 5.4 = 64.6, and
            // 64.6 + 25.4 is the old far edge 90. The width key still holds 20 when its correction
            // is asked for.
            if (width < i_dMinAreaScan) {
                const double kept = l.getX() - dx - (i_dMinAreaScan - width) / sf;
                _set(AbPropArea::KEY_AREA_X, kept);
                if (kept < 0.0)
                    panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_SCAN_OFFSET);
            }
        }
        panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_SCAN);
    } else {
        _set(AbPropArea::KEY_AREA_SCAN, l.getWidth() - sf * dx);
        panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_SCAN);
    }
    // The feed axis follows the same rules with Y, ff and fixFeed; its bottom corners move the
    // offset, its top corners change the length alone.
    if (corner == IDX_SIZE_LB || corner == IDX_SIZE_RB) {
        const double y = l.getY() - dy;
        _set(AbPropArea::KEY_AREA_Y, y);
        if (y < 0.0) {
            panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_FEED_OFFSET);
            _set(AbPropArea::KEY_AREA_FEED, fixFeed ? maxFeed : l.getY() + l.getHeight());
        } else {
            const double length = l.getHeight() + ff * dy;
            _set(AbPropArea::KEY_AREA_FEED, length);
            if (length < i_dMinAreaFeed) {
                const double kept = l.getY() - dy - (i_dMinAreaFeed - length) / ff;
                _set(AbPropArea::KEY_AREA_Y, kept);
                if (kept < 0.0)
                    panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_FEED_OFFSET);
            }
        }
        panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_FEED);
    } else {
        _set(AbPropArea::KEY_AREA_FEED, l.getHeight() - ff * dy);
        panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_FEED);
    }
}

void AbAreaImageDelegator::changeClipEnd()
{
    if (i_idxRangeChanging == IDX_CHANGE_NONE)
        return;
    i_idxRangeChanging = IDX_CHANGE_NONE;
    _buildViewerListener(false);
}

void AbAreaImageDelegator::changeIndVSelected(const QPoint &p)
{
    if (!i_propArea)
        return;
    i_pnlAreaImagePanel->getScaleViewerPanel()->setFocus(Qt::MouseFocusReason);
    // The strip shows the origin on the table, so the area offset and the table rests are added to
    // the origin, which is kept relative to the area. A press more than 7 dots away starts no
    // drag.
    const double row = i_pnlAreaImagePanel->getIndicatorV()->convDoubleYToDot(
        _get(AbPropArea::KEY_AREA_Y) + _get(AbPropArea::KEY_ORG_Y) +
        i_infArea->getTableBottomRestTotal() + i_infArea->getTableBottomRest());
    if (std::abs(p.y() - row) > DOTS_ORG_VALID)
        return;
    i_ptAnchor.setY(p.y());
    i_ptLast.setY(p.y());
    i_ptStretched.setY(p.y());
    // i_lastOrg serves both strips, as do the points, of which this one uses just the y part.
    i_lastOrg = _get(AbPropArea::KEY_ORG_Y);
    _buildIndVListener(true);
}

void AbAreaImageDelegator::changeIndHSelected(const QPoint &p)
{
    if (!i_propArea)
        return;
    i_pnlAreaImagePanel->getScaleViewerPanel()->setFocus(Qt::MouseFocusReason);
    const double column = i_pnlAreaImagePanel->getIndicatorH()->convDoubleXToDot(
        _get(AbPropArea::KEY_AREA_X) + _get(AbPropArea::KEY_ORG_X) + i_infArea->getTableRightRest());
    if (std::abs(p.x() - column) > DOTS_ORG_VALID)
        return;
    i_ptAnchor.setX(p.x());
    i_ptLast.setX(p.x());
    i_ptStretched.setX(p.x());
    i_lastOrg = _get(AbPropArea::KEY_ORG_X);
    _buildIndHListener(true);
}

// last marks the newest pointer position: the earlier pass corrects and redisplays too, but the
// change is reported once per step. An origin of 10 mm with the pointer moved 3 mm down or right
// becomes 7 mm.
void AbAreaImageDelegator::_applyOrg(bool vertical, int at, bool last)
{
    AbAreaImagePanel &panel = *i_pnlAreaImagePanel;
    const int anchor = vertical ? i_ptAnchor.y() : i_ptAnchor.x();
    _set(vertical ? AbPropArea::KEY_ORG_Y : AbPropArea::KEY_ORG_X,
         i_lastOrg - _dotsToMm(at - anchor));
    if (vertical)
        panel.reportCrctOrgFeed();
    else
        panel.reportCrctOrgScan();
    panel.reportDisp();
    if (last)
        panel.reportChangePropValue();
}

void AbAreaImageDelegator::changeIndVDragged(const QPoint &p)
{
    if (!i_propArea)
        return;
    i_ptLast.setY(i_ptStretched.y());
    i_ptStretched.setY(p.y());
    _applyOrg(true, i_ptLast.y(), false);
    _applyOrg(true, i_ptStretched.y(), true);
}

void AbAreaImageDelegator::changeIndHDragged(const QPoint &p)
{
    if (!i_propArea)
        return;
    i_ptLast.setX(i_ptStretched.x());
    i_ptStretched.setX(p.x());
    _applyOrg(false, i_ptLast.x(), false);
    _applyOrg(false, i_ptStretched.x(), true);
}

void AbAreaImageDelegator::changeIndVEnd()
{
    _buildIndVListener(false);
}

void AbAreaImageDelegator::changeIndHEnd()
{
    _buildIndHListener(false);
}

void AbAreaImageDelegator::changeKeyPressed(QKeyEvent *event)
{
    if (!i_propArea || !event)
        return;
    const double step = i_pnlAreaImagePanel->getKeyMovValue();
    bool vertical = false;
    // The signs match the dragging: up and left raise the origin, down and right lower it. Any
    // other key leaves before anything is reported.
    switch (event->key()) {
    case Qt::Key_Up:
        vertical = true;
        _set(AbPropArea::KEY_ORG_Y, _get(AbPropArea::KEY_ORG_Y) + step);
        break;
    case Qt::Key_Down:
        vertical = true;
        _set(AbPropArea::KEY_ORG_Y, _get(AbPropArea::KEY_ORG_Y) - step);
        break;
    case Qt::Key_Left:
        _set(AbPropArea::KEY_ORG_X, _get(AbPropArea::KEY_ORG_X) + step);
        break;
    case Qt::Key_Right:
        _set(AbPropArea::KEY_ORG_X, _get(AbPropArea::KEY_ORG_X) - step);
        break;
    default:
        return;
    }
    // Set before the reports, so getRangeChanging() already tells of a move while the panel
    // handles them.
    i_idxRangeChanging = IDX_CHANGE_POS;
    if (vertical)
        i_pnlAreaImagePanel->reportCrctOrgFeed();
    else
        i_pnlAreaImagePanel->reportCrctOrgScan();
    i_pnlAreaImagePanel->reportDisp();
    i_pnlAreaImagePanel->reportChangePropValue();
}

// Variants -----------------------------------------------------------------------------------

void FixOrgAreaImageDelegator::_scalePass(double dx, double dy)
{
    const bool centredScan = i_propArea && i_propArea->getInteger(QString::fromLatin1(
                                               AbPropArea::KEY_FIX_ORG_SCAN)) == AbPropArea::IDX_FIX_CENTER;
    const bool centredFeed = i_propArea && i_propArea->getInteger(QString::fromLatin1(
                                               AbPropArea::KEY_FIX_ORG_FEED)) == AbPropArea::IDX_FIX_CENTER;
    _scalePassWith(dx, dy, centredScan ? 2.0 : 1.0, centredScan ? 1.0 : 2.0, centredScan,
                   centredFeed);
}

// The width changes by twice the movement on either side: at width 100, dx 5 gives 90 on a left
// corner and 110 on a right one. The offset is not written, and the bottom corners leave the feed
// size alone.
void DetectAreaImageDelegator::_scalePass(double dx, double dy)
{
    AbAreaImagePanel &panel = *i_pnlAreaImagePanel;
    const RectDouble &l = i_mmLastClip;
    const bool left = i_idxSizeChanging == IDX_SIZE_LT || i_idxSizeChanging == IDX_SIZE_LB;
    _set(AbPropArea::KEY_AREA_SCAN, left ? l.getWidth() - 2.0 * dx : l.getWidth() + 2.0 * dx);
    panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_SCAN);
    if (i_idxSizeChanging == IDX_SIZE_LT || i_idxSizeChanging == IDX_SIZE_RT) {
        _set(AbPropArea::KEY_AREA_FEED, l.getHeight() - dy);
        panel.reportCrctClipValue(AbPrintAreaDelegator::IDX_CLIP_FEED);
    }
}

} // namespace kelp::layout
