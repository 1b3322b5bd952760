/*
 * Shows the selected page of a job in a zoomable viewer and turns mouse events on it into preview
 * pixels for the replacement group. Event filters on the viewer and its scroll viewport call the
 * panel's observer methods, which report to the group. Zooming, a new job and the fit after a
 * first showing set i_dMagnification, let _processViewerSizeAdjust() resize the viewer and hand
 * the same factor to the painter; these must agree, or the pixel reported is not the pixel drawn.
 * The highlighted image arrives through forceSetReplaceJobImage(), which also runs the timer that
 * alternates it with the plain one.
 */
#include "color/ui/ReplacePreviewPanel.h"

#include "color/ui/ColorWidgets.h"
#include "color/ui/ReplaceGroup.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlSpool.h"

#include "gui/ComponentEvent.h"
#include "gui/StrategicCanvas.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerSpnPanel.h"
#include "gui/ui/ViewerSpnPanelFactory.h"

#include "foundation/values/SizeCalc.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <cmath>

namespace kelp::color {

// Painter ---------------------------------------------------------------------------------------

void PainterReplaceJob::paint(const gui::StrategicCanvas &, QPainter &g)
{
    if (!i_imgJob && !i_imgReplaceJob)
        return;
    g.save();
    g.scale(i_dJobMagnification, i_dJobMagnification);
    // Without a highlighted image the flag falls back to plain, so toggling has no visible effect
    // and a later highlighted image starts with its plain turn.
    if (!i_imgReplaceJob)
        i_bDrawReplaceJob = false;
    // With a highlighted image but no plain one, the plain turns draw nothing.
    const std::optional<QImage> &image = i_bDrawReplaceJob ? i_imgReplaceJob : i_imgJob;
    if (image)
        g.drawImage(QPoint(0, 0), *image);
    g.restore();
}

// Drops both images but keeps the magnification, so the next image is drawn at the factor set
// last.
void PainterReplaceJob::clearImage()
{
    i_imgJob.reset();
    i_imgReplaceJob.reset();
}

// Mouse forwarders ------------------------------------------------------------------------------

ReplaceViewerMouseAdapter::ReplaceViewerMouseAdapter(IfReplacePreviewObserver *observer,
                                                     QObject *parent)
    : QObject(parent), i_obsvPreview(observer)
{
}

// The events are only watched: the base's false is returned, so the viewer still handles them
// itself. The filter must sit on a widget, since Enter casts the watched object to one.
bool ReplaceViewerMouseAdapter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        i_obsvPreview->changeSelected(mouse->position().toPoint(), mouse->button());
        break;
    }
    case QEvent::Enter:
        // The pointer's place is asked for on entry, so a pixel is reported before the first
        // movement.
        i_obsvPreview->changeMousePoint(
            static_cast<QWidget *>(watched)->mapFromGlobal(QCursor::pos()));
        break;
    case QEvent::Leave:
        i_obsvPreview->mouseExited();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

ReplaceViewerMouseMotionAdapter::ReplaceViewerMouseMotionAdapter(
    IfReplacePreviewObserver *observer, QObject *parent)
    : QObject(parent), i_obsvPreview(observer)
{
}

bool ReplaceViewerMouseMotionAdapter::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewer's own movements: the canvas is a strategic viewer.
    if (event->type() == QEvent::MouseMove && qobject_cast<gui::StrategicViewer *>(watched))
        i_obsvPreview->changeMousePoint(static_cast<QMouseEvent *>(event)->position().toPoint());
    return QObject::eventFilter(watched, event);
}

ReplaceViewerMouseWheelListener::ReplaceViewerMouseWheelListener(
    IfReplacePreviewObserver *observer, QObject *parent)
    : QObject(parent), i_obsvPreview(observer)
{
}

bool ReplaceViewerMouseWheelListener::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel turn can move the page under a resting pointer without any mouse movement, so the
    // pixel reported last may no longer hold.
    if (event->type() == QEvent::Wheel)
        i_obsvPreview->mouseWheelMoved();
    return QObject::eventFilter(watched, event);
}

// The preview tab -------------------------------------------------------------------------------

ReplacePreviewPanel::ReplacePreviewPanel(QTabWidget *tabPane, const QString &key,
                                         ReplaceGroup *group)
    : gui::AbTabablePanel(key, tabPane),
      i_dMaxMagnification(std::pow(ZOOM_MAGNIFICATION, ZOOM_LEVEL)), i_mdtrGrp(group),
      i_painterReplaceJob(std::make_shared<PainterReplaceJob>())
{
    _buildPanel();
}

ReplacePreviewPanel::~ReplacePreviewPanel() = default;

// Builds the controls, hooks the three event filters up to this panel and prepares the timer
// without starting it. The closing _setEnabled() finds no job yet and so disables the four
// controls.
void ReplacePreviewPanel::_createComponents()
{
    i_cbReversal = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_REVERSAL), this);
    i_pnlPreview =
        gui::ViewerSpnPanelFactory::getInstance()->create(QLatin1String(PNL_PREVIEW), this);
    i_mprCmp.addComponent(i_pnlPreview);
    gui::StrategicViewer *viewer = i_pnlPreview->getViewer();
    viewer->getCanvas().setBackground(QColor(235, 235, 235));
    viewer->addPainter(i_painterReplaceJob);
    // Without tracking Qt sends mouse movement only while a button is held, and the pixel under a
    // free pointer would not be reported.
    viewer->setMouseTracking(true);
    viewer->addMouseListener(new ReplaceViewerMouseAdapter(this, this));
    viewer->addMouseMotionListener(new ReplaceViewerMouseMotionAdapter(this, this));
    i_pnlPreview->getScrollPane()->viewport()->installEventFilter(
        new ReplaceViewerMouseWheelListener(this, this));
    i_btUpdate = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_UPDATE), this);
    i_btZoomOut = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ZOOM_OUT), this);
    i_btZoomIn = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ZOOM_IN), this);
    i_thrdFlicker = new QTimer(this);
    i_thrdFlicker->setInterval(FLICKER_MS);
    connect(i_thrdFlicker, &QTimer::timeout, this, &ReplacePreviewPanel::flickerOnce);
    _setEnabled();
}

void ReplacePreviewPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_cbReversal, 0, 0, Qt::AlignLeft);
    grid->addWidget(i_pnlPreview, 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(i_btUpdate);
    buttons->addWidget(i_btZoomOut);
    buttons->addWidget(i_btZoomIn);
    grid->addLayout(buttons, 2, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

// Tells the controls apart by object name; a null source or an unknown name is ignored.
void ReplacePreviewPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(CHK_REVERSAL)) {
        // The update button depends on the box, so it is enabled or disabled before the group is
        // asked for a new preview.
        _setEnabled();
        i_mdtrGrp->reportPressPreviewUpdate();
    } else if (name == QLatin1String(BTN_UPDATE)) {
        i_mdtrGrp->reportPressPreviewUpdate();
    } else if (name == QLatin1String(PNL_PREVIEW)) {
        _processViewerSizeAdjust();
    } else if (name == QLatin1String(BTN_ZOOM_OUT)) {
        zoomOut();
    } else if (name == QLatin1String(BTN_ZOOM_IN)) {
        zoomIn();
    }
}

// The preview's width in pixels; 0 without a job or spool, which the callers take as nothing to
// fit or show.
int ReplacePreviewPanel::_previewScan() const
{
    jobmodel::XmlSpool *spool = i_strctJob ? i_strctJob->getSpoolInfo() : nullptr;
    return spool ? spool->queryPreviewScan() : 0;
}

int ReplacePreviewPanel::_previewFeed() const
{
    jobmodel::XmlSpool *spool = i_strctJob ? i_strctJob->getSpoolInfo() : nullptr;
    return spool ? spool->queryPreviewFeed() : 0;
}

// The factor at which the whole page fits the viewport, never above 1. A 1200 x 500 preview in a
// 600 x 400 viewport gives 0.5 and 0.8, and the smaller, 0.5, is taken. A preview side of 0 counts
// as 1.0, which also avoids dividing by it.
double ReplacePreviewPanel::_getInitMagnification() const
{
    const QSize viewport =
        i_szViewportTest.isValid() ? i_szViewportTest : i_pnlPreview->getViewport()->size();
    const int scan = _previewScan();
    const int feed = _previewFeed();
    const double horizontal =
        scan > 0 && viewport.width() < scan ? double(viewport.width()) / scan : 1.0;
    const double vertical =
        feed > 0 && viewport.height() < feed ? double(viewport.height()) / feed : 1.0;
    return std::min(horizontal, vertical);
}

void ReplacePreviewPanel::zoomOut()
{
    if (i_dMagnification <= 0)
        return;
    const double zoomed = i_dMagnification / ZOOM_MAGNIFICATION;
    const double halfStep = (i_dMinMagnification * ZOOM_MAGNIFICATION - i_dMinMagnification) / 2;
    if (zoomed < i_dMinMagnification)
        i_dMagnification = _getInitMagnification();
    else if (zoomed < i_dMinMagnification + halfStep)
        i_dMagnification = i_dMinMagnification;
    else
        i_dMagnification = zoomed;
    _processViewerSizeAdjust();
    i_painterReplaceJob->setJobMagnification(i_dMagnification);
    i_pnlPreview->getViewer()->update();
}

void ReplacePreviewPanel::zoomIn()
{
    if (i_dMagnification <= 0)
        return;
    if (i_dMagnification < i_dMinMagnification) {
        i_dMagnification = i_dMinMagnification;
    } else {
        i_dMagnification *= ZOOM_MAGNIFICATION;
        const double halfStep =
            (i_dMaxMagnification - i_dMaxMagnification / ZOOM_MAGNIFICATION) / 2;
        if (i_dMagnification > i_dMaxMagnification - halfStep)
            i_dMagnification = i_dMaxMagnification;
    }
    _processViewerSizeAdjust();
    i_painterReplaceJob->setJobMagnification(i_dMagnification);
    i_pnlPreview->getViewer()->update();
}

// Sizes the viewer to the preview at the present factor and keeps the view centred when that
// factor changed. It also refreshes the buttons, whose state depends on the factor.
void ReplacePreviewPanel::_processViewerSizeAdjust()
{
    // Events of the preview panel lead back here through update(), so its listener stays off until
    // the resizing is done.
    i_pnlPreview->stopListener();
    gui::StrategicViewer *viewer = i_pnlPreview->getViewer();
    // The -1 that stands for no job becomes 0, which shrinks the viewer to nothing.
    const double magnification = std::max(0.0, i_dMagnification);
    const QSize size(int(foundation::SizeCalc::roundDecimal(_previewScan() * magnification, 0)),
                     int(foundation::SizeCalc::roundDecimal(_previewFeed() * magnification, 0)));
    const QSize old = viewer->size();
    if (size != old) {
        QScrollBar *horizontal = i_pnlPreview->getHorizontalScrollBar();
        QScrollBar *vertical = i_pnlPreview->getVerticalScrollBar();
        // Read before the resize, which can change the scroll bars' ranges and with them their
        // values.
        const int oldX = horizontal->value(), oldY = vertical->value();
        viewer->setPreferredSize(size);
        viewer->resize(size);
        // The point in the middle of the view stays in the middle.
        if (magnification != i_dPreMagnification && old.width() > 0 && old.height() > 0) {
            // Old width 1000, new width 1100, position 200 and a page step of 400: the middle was
            // at 400, is now at 440, and the position becomes 240.
            const double halfW = horizontal->pageStep() / 2.0;
            const double halfH = vertical->pageStep() / 2.0;
            horizontal->setValue(int((oldX + halfW) * size.width() / old.width() - halfW));
            vertical->setValue(int((oldY + halfH) * size.height() / old.height() - halfH));
        }
    }
    i_dPreMagnification = i_dMagnification;
    _setEnabled();
    i_pnlPreview->startListener();
}

void ReplacePreviewPanel::_setEnabled()
{
    if (!i_strctJob) {
        for (QWidget *control : {static_cast<QWidget *>(i_cbReversal),
                                 static_cast<QWidget *>(i_btUpdate),
                                 static_cast<QWidget *>(i_btZoomOut),
                                 static_cast<QWidget *>(i_btZoomIn)})
            control->setEnabled(false);
        return;
    }
    i_cbReversal->setEnabled(true);
    i_btUpdate->setEnabled(i_cbReversal->isChecked());
    i_btZoomIn->setEnabled(i_dMagnification < i_dMaxMagnification);
    // The second test matters below 1.0 and at it: at 1.0 with a fitted factor of 0.5 there is
    // still a step down, at 0.5 there is none.
    i_btZoomOut->setEnabled(i_dMagnification > i_dMinMagnification ||
                            i_dMagnification > _getInitMagnification());
}

// Pages count from 1. Without a job, or with a page outside its images, the plain image is cleared
// rather than left showing the former page.
void ReplacePreviewPanel::_setPageImage()
{
    std::optional<QImage> image;
    if (i_strctJob) {
        if (i_iSelectedPage >= 1 && i_iSelectedPage <= i_strctJob->getJobImageCount())
            image = i_strctJob->getJobImage(i_iSelectedPage);
    }
    i_painterReplaceJob->setJobImage(image);
    i_pnlPreview->getViewer()->update();
}

void ReplacePreviewPanel::forceSetEditJob(const std::shared_ptr<editor::EditJobStructure> &job)
{
    // Setting the same job again keeps the operator's zoom and scroll position.
    if (job == i_strctJob)
        return;
    i_strctJob = job;
    // A hidden tab's viewport may not have its real size yet, so the fit made here is repeated by
    // showEvent().
    i_bFitPending = job && !isVisible() && !i_szViewportTest.isValid();
    i_dMagnification = job ? _getInitMagnification() : -1;
    _processViewerSizeAdjust();
    i_painterReplaceJob->setJobMagnification(i_dMagnification);
    _setPageImage();
}

void ReplacePreviewPanel::forceSetSelectedPage(int page)
{
    // The page is kept as given, even out of range, and stays across a change of job;
    // _setPageImage() does the range check.
    if (page == i_iSelectedPage)
        return;
    i_iSelectedPage = page;
    _setPageImage();
}

void ReplacePreviewPanel::forceSetReplaceJobImage(const std::optional<QImage> &image)
{
    i_painterReplaceJob->setReplaceJobImage(image);
    if (image) {
        // Starting a running timer would begin its second anew, so images arriving quickly could
        // hold off the next turn.
        if (!i_thrdFlicker->isActive())
            i_thrdFlicker->start();
    } else {
        i_thrdFlicker->stop();
    }
    i_pnlPreview->getViewer()->update();
}

// Clears the plain image too; it comes back through _setPageImage(), when the job or the page
// changes.
void ReplacePreviewPanel::forceReplaceDataClear()
{
    i_thrdFlicker->stop();
    i_painterReplaceJob->clearImage();
    i_pnlPreview->getViewer()->update();
}

void ReplacePreviewPanel::showEvent(QShowEvent *event)
{
    gui::AbTabablePanel::showEvent(event);
    if (!i_bFitPending || !i_strctJob)
        return;
    // Cleared before the call is queued, so showing the tab again does not fit it a second time
    // and lose the zoom.
    i_bFitPending = false;
    // The layout gives the viewport its size after the show.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The job may have been taken away between the show and this queued call.
            if (!i_strctJob)
                return;
            i_dMagnification = _getInitMagnification();
            _processViewerSizeAdjust();
            i_painterReplaceJob->setJobMagnification(i_dMagnification);
            i_pnlPreview->getViewer()->update();
        },
        Qt::QueuedConnection);
}

bool ReplacePreviewPanel::forceGetReversal() const
{
    return i_cbReversal->isChecked();
}

bool ReplacePreviewPanel::isFlickering() const
{
    return i_thrdFlicker->isActive();
}

void ReplacePreviewPanel::flickerOnce()
{
    i_painterReplaceJob->toggle();
    i_pnlPreview->getViewer()->update();
}

// Undoes the magnification: at 0.5 the viewer point (150, 100) is the preview pixel (300, 200).
// The range is checked after rounding, so for a 1200 pixel wide preview x runs from 0 to 1199.
std::optional<QPoint> ReplacePreviewPanel::toImagePoint(const QPoint &point) const
{
    if (!i_strctJob || i_dMagnification <= 0)
        return std::nullopt;
    const int x = int(foundation::SizeCalc::roundDecimal(point.x() / i_dMagnification, 0));
    const int y = int(foundation::SizeCalc::roundDecimal(point.y() / i_dMagnification, 0));
    if (x < 0 || y < 0 || x >= _previewScan() || y >= _previewFeed())
        return std::nullopt;
    return QPoint(x, y);
}

// Reports no pixel until the pointer moves or enters again.
void ReplacePreviewPanel::mouseWheelMoved()
{
    if (i_strctJob)
        i_mdtrGrp->reportPixelPoint(std::nullopt);
}

void ReplacePreviewPanel::mouseExited()
{
    if (i_strctJob)
        i_mdtrGrp->reportPixelPoint(std::nullopt);
}

// The right button cancels a setup; the other buttons pick the colour. A press off the page is
// still reported, with no point.
void ReplacePreviewPanel::changeSelected(const QPoint &point, Qt::MouseButton button)
{
    if (!i_strctJob)
        return;
    const std::optional<QPoint> image = toImagePoint(point);
    if (button == Qt::RightButton)
        i_mdtrGrp->reportCancelSetup(image);
    else
        i_mdtrGrp->reportReplacePixelPoint(image);
}

void ReplacePreviewPanel::changeMousePoint(const QPoint &point)
{
    if (!i_strctJob)
        return;
    i_mdtrGrp->reportPixelPoint(toImagePoint(point));
}

} // namespace kelp::color
