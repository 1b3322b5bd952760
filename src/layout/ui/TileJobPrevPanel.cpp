/*
 * Wraps one ruled viewer and reaches its five surfaces through an area value, so painters,
 * listeners and repaints are set on the canvas, a ruler or an indicator strip by the same calls.
 * getArea turns the value into a viewer, and the listener lists are indexed by the same value. A
 * stored viewer size lets update fit the viewer again after a resize and report it to the tile
 * preview panel. The panel must be built before any of these calls, because they dereference the
 * viewer panel.
 */
#include "layout/ui/TileJobPrevPanel.h"

#include "layout/ui/TilePrevAdapters.h"
#include "layout/ui/TilePreviewPanel.h"

#include "gui/ui/ScaleViewerPanel.h"
#include "gui/ui/ScaleViewerPanelFactory.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QVBoxLayout>

namespace kelp::layout {

TileJobPrevPanel::TileJobPrevPanel(TilePreviewPanel *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTilePrev(mediator)
{
    // Has to come first: i_pnlViewer is null until _createComponents has run, and the next line
    // dereferences it.
    _buildPanel();
    i_pnlViewer->getViewer()->setFocusPolicy(Qt::ClickFocus);
}

TileJobPrevPanel::~TileJobPrevPanel() = default;

void TileJobPrevPanel::_createComponents()
{
    i_pnlViewer =
        gui::ScaleViewerPanelFactory::getInstance()->create(QString::fromLatin1(PNL_VIEWER), this);
    i_pnlViewer->setParent(this);
    i_mprCmp.addComponent(i_pnlViewer);
}

void TileJobPrevPanel::_layoutComponents()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_pnlViewer);
}

// The width check skips resizes that arrive before forceSetViewerSize has given a size. The
// mediator hears of a resize only if setBackPanelSize returns true.
void TileJobPrevPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    try {
        // The viewer panel was resized: fit the viewer again and redraw everything.
        if (source == i_pnlViewer && i_dmViewerSize.getWidth() > 0.0 &&
            i_pnlViewer->setBackPanelSize(i_dmViewerSize))
            i_mdtrTilePrev->reportChangeViewerSize();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

gui::StrategicViewer *TileJobPrevPanel::getArea(Area area) const
{
    switch (area) {
    case Area::Viewer:
        return i_pnlViewer->getViewer();
    case Area::ScaleV:
        return i_pnlViewer->getScaleV();
    case Area::ScaleH:
        return i_pnlViewer->getScaleH();
    case Area::IndicatorV:
        return i_pnlViewer->getIndicatorV();
    case Area::IndicatorH:
        return i_pnlViewer->getIndicatorH();
    }
    // Reached only by a value that is none of the five enumerators.
    return nullptr;
}

void TileJobPrevPanel::forceSetPainter(Area area, const QList<PainterPtr> &painters,
                                       const QList<PainterPtr> &overlays)
{
    gui::StrategicViewer *viewer = getArea(area);
    viewer->addPainter(painters);
    for (const PainterPtr &overlay : overlays)
        viewer->addOverlayPainter(overlay);
    // Unlike forceDisp, this does not call update() itself.
    viewer->getCanvas().invalidate();
}

void TileJobPrevPanel::forceClearPainter(Area area)
{
    gui::StrategicViewer *viewer = getArea(area);
    viewer->clearPainter();
    viewer->clearOverlayPainter();
    viewer->getCanvas().invalidate();
}

void TileJobPrevPanel::forcePaint(Area area)
{
    getArea(area)->repaintOverlay();
}

void TileJobPrevPanel::forceDisp(Area area)
{
    gui::StrategicViewer *viewer = getArea(area);
    viewer->getCanvas().invalidate();
    viewer->update();
}

void TileJobPrevPanel::forceSetListener(Area area, QObject *listener)
{
    if (listener == nullptr)
        return;
    QList<QObject *> &listeners = i_lsnr_l[static_cast<int>(area)];
    // An adapter idled by forceRemoveListener is still in the list, so it is not installed twice
    // but only switched on again below.
    if (!listeners.contains(listener)) {
        getArea(area)->installEventFilter(listener);
        listeners.append(listener);
    }
    if (auto *adapter = qobject_cast<AbTilePrevAdapter *>(listener))
        adapter->setListening(true);
}

void TileJobPrevPanel::forceRemoveListener(Area area, QObject *listener)
{
    QList<QObject *> &listeners = i_lsnr_l[static_cast<int>(area)];
    if (!listeners.contains(listener))
        return;
    // A tile preview adapter is only made idle: a filter installed or removed while the area
    // dispatches an event shifts Qt's filter list, so the dispatching filter would run again.
    if (auto *adapter = qobject_cast<AbTilePrevAdapter *>(listener)) {
        // The adapter stays installed and listed, which is what forceSetListener relies on to wake
        // it.
        adapter->setListening(false);
        return;
    }
    listeners.removeOne(listener);
    getArea(area)->removeEventFilter(listener);
}

// Takes adapters off for real, where forceRemoveListener only idles them; a later forceSetListener
// installs them anew.
void TileJobPrevPanel::forceClearListener(Area area)
{
    QList<QObject *> &listeners = i_lsnr_l[static_cast<int>(area)];
    for (QObject *listener : listeners)
        getArea(area)->removeEventFilter(listener);
    listeners.clear();
}

void TileJobPrevPanel::forceSetViewerSize(const foundation::DimDouble &mm)
{
    // Stored before the fit, so an update() arriving during it would read the new size. The result
    // of the fit is dropped: only update() reports to the mediator.
    i_dmViewerSize = mm;
    i_pnlViewer->setBackPanelSize(mm);
}

foundation::DimDouble TileJobPrevPanel::forceGetDpi() const
{
    return i_pnlViewer->getDpi();
}

void TileJobPrevPanel::forceSetFocusDisp(bool focus)
{
    i_pnlViewer->setFocusImage(focus);
    i_pnlViewer->dispBackPanel();
}

void TileJobPrevPanel::forceRequestFocus()
{
    i_pnlViewer->getViewer()->setFocus(Qt::MouseFocusReason);
}

} // namespace kelp::layout
