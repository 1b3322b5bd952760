// The viewer panel of the layout previews and its roll and flatbed variants, which differ only
// in what they fit.
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/FlPreviewPanel.h"
#include "layout/ui/VrPreviewPanel.h"

#include "layout/AbInfArea.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/PreviewGeometry.h"
#include "layout/ui/AbLayoutPreviewPanel.h"

#include "foundation/values/SizeCalc.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/ScaleViewerSpnPanelFactory.h"
#include "gui/ui/StrategicViewer.h"

#include <QtCore/QTimer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace kelp::layout {

using foundation::DimDouble;

namespace {
const QColor kAreaOutside(235, 235, 235);
}

AbPreviewPanel::AbPreviewPanel(AbLayoutPreviewPanel *owner, const QString &key,
                               const QString &fitKey)
    : gui::AbMappablePanel(key), i_mdtrLayout(owner), i_sFitKey(fitKey)
{
}

AbPreviewPanel::~AbPreviewPanel() = default;

void AbPreviewPanel::_createComponents()
{
    i_pnlSpn = gui::ScaleViewerSpnPanelFactory::getInstance()->create(
        QString::fromLatin1(PNL_PREVIEW), this);
    i_pnlSpn->setParent(this);
    i_mprCmp.addComponent(i_pnlSpn);
    for (const QString &key : {i_sFitKey, QString::fromLatin1(BTN_ZOOM_OUT),
                               QString::fromLatin1(BTN_ZOOM_IN)}) {
        QPushButton *button = gui::ButtonFactory::getInstance()->create(key, this);
        button->setParent(this);
        i_mprCmp.addComponent(button);
    }
    _getViewer()->getCanvas().setBackground(kAreaOutside);
    // The first picture the operator sees ends the automatic fit.
    _getViewer()->installEventFilter(this);
    // A new size of the view changes the viewport as a scroll does: the rulers are placed again
    // for it. The view also grows without a scroll bar changing (a tab shown for the first time,
    // a larger window), and the rulers must not keep the size it had before.
    connect(_getViewer(), &gui::StrategicViewer::resized, this, [this] {
        _reportViewportSize();
        _getScaleV()->update();
        _getScaleH()->update();
    });
}

void AbPreviewPanel::_layoutComponents()
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(5);
    box->addWidget(i_pnlSpn, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (const QString &key : {i_sFitKey, QString::fromLatin1(BTN_ZOOM_OUT),
                               QString::fromLatin1(BTN_ZOOM_IN)})
        row->addWidget(_getButton(key));
    row->addStretch(1);
    box->addLayout(row);
}

QAbstractButton *AbPreviewPanel::_getButton(const QString &key) const
{
    return qobject_cast<QAbstractButton *>(i_mprCmp.getComponent(key));
}

gui::StrategicViewer *AbPreviewPanel::_getViewer() const
{
    return i_pnlSpn->getViewer();
}

gui::StrategicViewer *AbPreviewPanel::_getScaleV() const
{
    return i_pnlSpn->getScaleV();
}

gui::StrategicViewer *AbPreviewPanel::_getScaleH() const
{
    return i_pnlSpn->getScaleH();
}

void AbPreviewPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (source == nullptr)
        return;
    const QString key = source->objectName();
    if (key == QLatin1String(PNL_PREVIEW)) {
        _followViewportSize();
        forceViewerSizeAdjust();
    } else if (key == QLatin1String(PNL_PREVIEW) + QLatin1String("VP")) {
        _followViewportSize();
        if (!i_bOriginShown)
            _placeAtOrigin();
        _reportViewportSize();
        _getScaleV()->update();
        _getScaleH()->update();
    } else if (key == QLatin1String(BTN_ZOOM_OUT)) {
        _processZoomOut();
    } else if (key == QLatin1String(BTN_ZOOM_IN)) {
        _processZoomIn();
    } else if (key == i_sFitKey) {
        _processFit();
    }
}

void AbPreviewPanel::forceViewerSizeAdjust()
{
    if (!_processViewerSizeAdjust())
        _reportViewportSize();
}

void AbPreviewPanel::forceSetViewerPainter(const QList<PainterPtr> &painters)
{
    _getViewer()->addPainter(painters);
}

void AbPreviewPanel::forceSetScaleVPainter(const QList<PainterPtr> &painters)
{
    _getScaleV()->addPainter(painters);
}

void AbPreviewPanel::forceSetScaleHPainter(const QList<PainterPtr> &painters)
{
    _getScaleH()->addPainter(painters);
}

void AbPreviewPanel::forceClearViewerPainter()
{
    _getViewer()->clearPainter();
}

void AbPreviewPanel::forceClearScaleVPainter()
{
    _getScaleV()->clearPainter();
}

void AbPreviewPanel::forceClearScaleHPainter()
{
    _getScaleH()->clearPainter();
}

void AbPreviewPanel::forceSetFocusable(bool focusable)
{
    i_pnlSpn->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

void AbPreviewPanel::forceSetFocusDisp(bool focus)
{
    i_pnlSpn->setFocusDisp(focus);
}

void AbPreviewPanel::forceRequestFocus()
{
    i_pnlSpn->setFocus(Qt::OtherFocusReason);
}

DimDouble AbPreviewPanel::forceGetDpi() const
{
    return i_pnlSpn->getDpi();
}

void AbPreviewPanel::_setDpi()
{
    const double dpi = i_dMagnification == -1.0 ? PreviewGeometry::BASE_DPI
                                                : i_dMagnification * PreviewGeometry::BASE_DPI;
    i_pnlSpn->setDpi(DimDouble(dpi, dpi));
}

void AbPreviewPanel::_reportViewportSize()
{
    if (i_mdtrLayout == nullptr)
        return;
    const QPoint position(i_pnlSpn->getHorizontalScrollBar()->value(),
                          i_pnlSpn->getVerticalScrollBar()->value());
    i_mdtrLayout->reportViewportSize(position, _getViewer()->size());
}

bool AbPreviewPanel::_processViewerSizeAdjust()
{
    i_pnlSpn->stopListener();
    const QSize extent = i_pnlSpn->getViewport()->size();
    gui::StrategicViewer *viewer = _getViewer();
    // The view as it is shown: a preferred size below the viewport still shows the viewport's.
    const QSize shown = viewer->size();
    // The scrollable lengths before the change (Qt's maximum leaves out the visible part).
    QScrollBar *hBar = i_pnlSpn->getHorizontalScrollBar();
    QScrollBar *vBar = i_pnlSpn->getVerticalScrollBar();
    const int hMax = hBar->maximum() + hBar->pageStep();
    const int vMax = vBar->maximum() + vBar->pageStep();
    const int hVal = hBar->value();
    const int vVal = vBar->value();
    const QSize size = PreviewGeometry::viewSize(i_dMagnification, i_dmViewerDispRange, extent);
    viewer->setPreferredSize(size);
    // The view follows its preferred size at once; only a change of what is shown resizes it
    // (and reports the viewport through its resize).
    const bool changed = viewer->size() != shown;
    if (!i_bOriginShown) {
        _placeAtOrigin();
    } else if (hMax != size.width() || vMax != size.height()) {
        hBar->setValue(PreviewGeometry::keepAnchor(hVal, i_ptDispOrg.getX(), extent.width(), hMax,
                                                   size.width()));
        vBar->setValue(PreviewGeometry::keepAnchor(vVal, i_ptDispOrg.getY(), extent.height(),
                                                   vMax, size.height()));
    }
    i_dPreMagnification = i_dMagnification;
    i_pnlSpn->startListener();
    _setEnabled();
    return changed;
}

void AbPreviewPanel::_placeAtOrigin()
{
    // A view opens where jobs are placed: the display origin (the print area's origin) in
    // sight, at its place along each scroll bar.
    const QSize extent = i_pnlSpn->getViewport()->size();
    const QSize length = _getViewer()->size();
    QScrollBar *hBar = i_pnlSpn->getHorizontalScrollBar();
    QScrollBar *vBar = i_pnlSpn->getVerticalScrollBar();
    const auto at = [](double anchor, int whole, int shown) {
        return static_cast<int>(
            foundation::SizeCalc::roundDecimal(anchor * std::max(whole - shown, 0), 0));
    };
    hBar->setValue(at(i_ptDispOrg.getX(), length.width(), extent.width()));
    vBar->setValue(at(i_ptDispOrg.getY(), length.height(), extent.height()));
}

void AbPreviewPanel::showEvent(QShowEvent *event)
{
    gui::AbMappablePanel::showEvent(event);
    if (i_bOriginShown)
        return;
    // Laid out after this event: the view's and the viewport's sizes are final then.
    QTimer::singleShot(0, this, [this] {
        if (i_bOriginShown || !i_pnlSpn->getViewport()->isVisible() || i_dMagnification < 0.0)
            return;
        _placeAtOrigin();
        i_bOriginShown = true;
    });
}

bool AbPreviewPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A window's layout can pass through several sizes before it is first drawn (the viewport
    // may even be on screen at a size it never shows), so the fit follows every size until then;
    // from the first drawing on the magnification stays, whatever the window's size does.
    if (event->type() == QEvent::Paint && watched == _getViewer() && i_bAutoFit) {
        i_bAutoFit = false;
        // The viewport may have got the size it is drawn at while its resizes were not listened
        // to: one more fit for that size, after this drawing, unless the operator zooms first.
        const std::optional<double> fit = _getFitMagnification();
        if (fit && i_dMagnification >= 0.0 && *fit != i_dMagnification) {
            const double drawn = i_dMagnification;
            QTimer::singleShot(0, this, [this, drawn] {
                if (i_dMagnification != drawn || !_computeBounds())
                    return;
                i_dMagnification = *_getFitMagnification();
                _applyMagnification();
            });
        }
    }
    return gui::AbMappablePanel::eventFilter(watched, event);
}

bool AbPreviewPanel::_computeBounds()
{
    const std::optional<double> fit = _getFitMagnification();
    if (!fit)
        return false;
    i_dMinMagnification = *fit / PreviewGeometry::zoomRange();
    i_dMaxMagnification = *fit * PreviewGeometry::zoomRange();
    return true;
}

void AbPreviewPanel::_applyMagnification()
{
    _setDpi();
    if (!_processViewerSizeAdjust())
        _reportViewportSize();
    _getViewer()->update();
    _getScaleV()->update();
    _getScaleH()->update();
}

void AbPreviewPanel::_followViewportSize()
{
    if (!i_bAutoFit || i_dMagnification < 0.0)
        return;
    const std::optional<double> fit = _getFitMagnification();
    if (!fit || *fit == i_dMagnification)
        return;
    _computeBounds();
    i_dMagnification = *fit;
    _applyMagnification();
}

void AbPreviewPanel::_processZoomIn()
{
    if (i_dMagnification < 0.0)
        return;
    i_bAutoFit = false;
    i_dMagnification = PreviewGeometry::zoomIn(i_dMagnification, i_dMaxMagnification);
    _applyMagnification();
}

void AbPreviewPanel::_processZoomOut()
{
    if (i_dMagnification < 0.0)
        return;
    i_bAutoFit = false;
    i_dMagnification = PreviewGeometry::zoomOut(i_dMagnification, i_dMinMagnification);
    _applyMagnification();
}

void AbPreviewPanel::_processFit()
{
    const std::optional<double> fit = _getFitMagnification();
    if (!fit)
        return;
    i_bAutoFit = false;
    _computeBounds();
    i_dMagnification = *fit;
    _applyMagnification();
}

// Roll.

VrPreviewPanel::VrPreviewPanel(AbLayoutPreviewPanel *owner, const QString &key)
    : AbPreviewPanel(owner, key, QString::fromLatin1(BTN_FIT))
{
    _buildPanel();
}

void VrPreviewPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    AbPreviewPanel::update(source, event);
}

std::optional<double> VrPreviewPanel::_getFitMagnification() const
{
    return PreviewGeometry::fitMagnification(i_pnlSpn->getViewport()->width(),
                                             IfPreviewPrinter::get()->getValidScan());
}

void VrPreviewPanel::forceDisp()
{
    const bool media = _computeBounds();
    if (i_dMagnification < 0.0 && media) {
        i_dMagnification = *_getFitMagnification();
        i_bAutoFit = true;
    } else if (i_dMagnification >= 0.0 && !media) {
        i_dMagnification = -1.0;
    } else if (media && i_bAutoFit) {
        // Still fitting: a view first shown in a hidden tab may have got its size unheard.
        i_dMagnification = *_getFitMagnification();
    }
    _applyMagnification();
}

void VrPreviewPanel::_setEnabled()
{
    const bool media = IfPreviewPrinter::get()->getValidScan() > 0.0;
    QAbstractButton *fit = _getButton(QString::fromLatin1(BTN_FIT));
    QAbstractButton *out = _getButton(QString::fromLatin1(BTN_ZOOM_OUT));
    QAbstractButton *in = _getButton(QString::fromLatin1(BTN_ZOOM_IN));
    if (!media || i_dMagnification < 0.0) {
        fit->setEnabled(media);
        out->setEnabled(false);
        in->setEnabled(false);
        return;
    }
    fit->setEnabled(true);
    in->setEnabled(i_dMagnification < i_dMaxMagnification);
    out->setEnabled(i_dMagnification > i_dMinMagnification);
}

// Flatbed.

FlPreviewPanel::FlPreviewPanel(AbLayoutPreviewPanel *owner, const QString &key,
                               const AbInfArea *infArea)
    : AbPreviewPanel(owner, key, QString::fromLatin1(BTN_FIT)), i_infArea(infArea)
{
    _buildPanel();
}

void FlPreviewPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    AbPreviewPanel::update(source, event);
}

std::optional<double> FlPreviewPanel::_getFitMagnification() const
{
    const double width = i_infArea ? i_infArea->getTableSize().getWidth() : 0.0;
    return PreviewGeometry::fitMagnification(i_pnlSpn->getViewport()->width(), width);
}

void FlPreviewPanel::forceDisp()
{
    const bool table = _computeBounds();
    if (i_dMagnification < 0.0 && table) {
        i_dMagnification = *_getFitMagnification();
        i_bAutoFit = true;
    } else if (table && i_bAutoFit) {
        // Still fitting: a view first shown in a hidden tab may have got its size unheard.
        i_dMagnification = *_getFitMagnification();
    }
    _applyMagnification();
}

void FlPreviewPanel::_setEnabled()
{
    QAbstractButton *fit = _getButton(QString::fromLatin1(BTN_FIT));
    QAbstractButton *out = _getButton(QString::fromLatin1(BTN_ZOOM_OUT));
    QAbstractButton *in = _getButton(QString::fromLatin1(BTN_ZOOM_IN));
    const bool set = i_dMagnification >= 0.0;
    fit->setEnabled(i_infArea != nullptr);
    in->setEnabled(set && i_dMagnification < i_dMaxMagnification);
    out->setEnabled(set && i_dMagnification > i_dMinMagnification);
}

} // namespace kelp::layout
