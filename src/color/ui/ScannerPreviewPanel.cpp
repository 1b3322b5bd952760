/*
 * Shows the scanner choice and the scanned sample, and turns button presses and clicks into
 * requests to the mediator. Three states work together: the sample's size in millimetres, the size
 * that fits it into the viewport at magnification 1.0, and the pixel size of the image last
 * received. The manuscript size has to be set first, because the fitted size comes from it and
 * forceGetLongerEdge() gives 0 without one. A zoom step changes only the magnification and asks
 * for a rendering; the viewer is resized when that image arrives. _setEnabled() derives the
 * controls' state from these values and is run again after names, an image or a clear.
 */
#include "color/ui/ScannerPreviewPanel.h"

#include "color/ui/ColorWidgets.h"

#include "foundation/lang/JavaMath.h"
#include "foundation/native/ScannerImage.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerSpnPanel.h"
#include "gui/ui/ViewerSpnPanelFactory.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <cmath>

namespace kelp::color {

namespace {
namespace scannerpreview {

constexpr int SCANNER_COLUMNS = 30;
const QColor c_clrAreaOutside(235, 235, 235);

int roundInt(double value)
{
    return int(foundation::JavaMath::round(value));
}

// Reports presses on the scanned image to the panel.
class ScannerMouseAdapter final : public QObject {
public:
    // The panel is the parent as well as the target, so Qt deletes the adapter with it and the raw
    // pointer stays valid for the adapter's life.
    explicit ScannerMouseAdapter(ScannerPreviewPanel *panel) : QObject(panel), i_pnlOwner(panel) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Presses of other buttons are passed on with 0, which changeSelected() then drops.
        const int modifiers =
            mouse->button() == Qt::LeftButton ? ScannerPreviewPanel::BUTTON1_MASK : 0;
        i_pnlOwner->changeSelected(mouse->position().toPoint(), modifiers);
        // False lets the press go on to the viewer's own handling; the adapter only listens.
        return false;
    }

private:
    ScannerPreviewPanel *i_pnlOwner;
};

} // namespace scannerpreview
} // namespace

void PainterScannerImage::paint(const gui::StrategicCanvas &, QPainter &g)
{
    // The canvas around the sample shows the outside colour, so the sample's white paper
    // keeps its edge.
    if (const QPaintDevice *device = g.device())
        g.fillRect(QRect(0, 0, device->width(), device->height()), scannerpreview::c_clrAreaOutside);
    // Before the first scan and after a clear there is no image, and only the outside colour is
    // drawn.
    if (!i_imgScanner.isNull())
        g.drawImage(0, 0, i_imgScanner);
}

ScannerPreviewPanel::ScannerPreviewPanel(QTabWidget *tabPane, const QString &key,
                                         IfScannerPreviewMediator *mediator)
    : gui::AbTabablePanel(key, tabPane),
      i_dMaxMagnification(std::pow(ZOOM_MAGNIFICATION, ZOOM_LEVEL)), i_mdtrGrp(mediator),
      i_painterScannerImage(std::make_shared<PainterScannerImage>())
{
    // The painter is made in the initialiser list because _createComponents() hands it to the
    // viewer. _setEnabled() uses the widgets, so it can only follow _buildPanel().
    _buildPanel();
    _setEnabled();
}

ScannerPreviewPanel::~ScannerPreviewPanel() = default;

void ScannerPreviewPanel::_createComponents()
{
    i_cmbScanner = ColorWidgets::combo(i_mprCmp, QLatin1String(CMB_SCANNER), this, {});
    i_cmbScanner->setMinimumContentsLength(scannerpreview::SCANNER_COLUMNS);
    i_btnStart = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_START), this);
    i_btnZoomOut = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ZOOM_OUT), this);
    i_btnZoomIn = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ZOOM_IN), this);
    // Made without a parent; adding it to the grid in _layoutComponents() makes the panel its
    // owner.
    i_pnlPreview = gui::ViewerSpnPanelFactory::getInstance()->create(QLatin1String(PNL_PREVIEW), nullptr);
    i_mprCmp.addComponent(i_pnlPreview);
    QPalette palette = i_pnlPreview->getViewport()->palette();
    palette.setColor(QPalette::Window, scannerpreview::c_clrAreaOutside);
    i_pnlPreview->getViewport()->setPalette(palette);
    i_pnlPreview->getViewport()->setAutoFillBackground(true);
    gui::StrategicViewer *viewer = i_pnlPreview->getViewer();
    viewer->addPainter(i_painterScannerImage);
    // Nothing to scroll yet: _adjustSize() gives the viewer its real size when an image arrives.
    viewer->setPreferredSize(QSize(0, 0));
    i_lsnrMouse = new scannerpreview::ScannerMouseAdapter(this);
    viewer->addMouseListener(i_lsnrMouse);
}

void ScannerPreviewPanel::_layoutComponents()
{
    // The scanner and Start on one line, the zoom buttons under them at the right: the
    // previews' pane stays narrow enough to leave the mode tabs their room.
    auto *top = new QHBoxLayout();
    top->addWidget(i_cmbScanner);
    top->addWidget(i_btnStart);
    top->addStretch(1);
    auto *zoom = new QHBoxLayout();
    zoom->addStretch(1);
    zoom->addWidget(i_btnZoomOut);
    zoom->addWidget(i_btnZoomIn);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top, 0, 0);
    layout->addLayout(zoom, 1, 0);
    layout->addWidget(i_pnlPreview, 2, 0);
    layout->setRowStretch(2, 1);
}

void ScannerPreviewPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || event.eType != gui::ComponentEvent::Type::Action)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(BTN_START))
        _processScanStart();
    else if (name == QLatin1String(BTN_ZOOM_IN))
        zoomIn();
    else if (name == QLatin1String(BTN_ZOOM_OUT))
        zoomOut();
}

void ScannerPreviewPanel::forceSetScannerName(const std::optional<QStringList> &names)
{
    // The names are kept besides the combo box because _setEnabled() reads them: none and an empty
    // list both leave every control disabled.
    i_sScannerName_a = names;
    // Refilling the combo box changes its current row, so the listener is off meanwhile. It is
    // started again only if it was on before, which keeps a caller's own stop in force.
    const bool listening = i_cmbScanner->isListening();
    i_cmbScanner->stopListener();
    i_cmbScanner->clear();
    if (names)
        i_cmbScanner->addItems(*names);
    if (listening)
        i_cmbScanner->startListener();
    _setEnabled();
}

void ScannerPreviewPanel::forceSetManuscriptSize(const std::optional<foundation::DimDouble> &size)
{
    // Only the fitted size and the magnification change here. An image already shown stays, and
    // the viewer keeps its size until _adjustSize() runs with the next image.
    i_dimSize = size;
    i_dMagnification = 1.0;
    _setMinImageSize();
}

void ScannerPreviewPanel::forceSetScannerImage(foundation::ScannerImage &image)
{
    // The image is copied out before initScannerImage() makes the ScannerImage let go of it. A
    // null image leaves i_dimImegeSize empty, so the zoom buttons go off and clicks give no point.
    const QImage scanned = image.getScannerImage();
    i_dimImegeSize = scanned.isNull() ? std::nullopt : std::optional<QSize>(scanned.size());
    i_painterScannerImage->setScannerImage(scanned);
    image.initScannerImage();
    _adjustSize();
    i_pnlPreview->getViewer()->update();
    _setEnabled();
}

void ScannerPreviewPanel::forceReplaceDataClear()
{
    // The sample's size and the fitted size are kept; without an image size the zoom buttons are
    // disabled and the fitted size follows the viewport again.
    i_painterScannerImage->clearImage();
    i_dimImegeSize.reset();
    i_pnlPreview->getViewer()->update();
    _setEnabled();
}

int ScannerPreviewPanel::forceGetLongerEdge() const
{
    if (!i_dimMinImegeSize)
        return 0;
    // For example, a fitted size of 400 x 200 at magnification 1.21 asks for 484 pixels.
    return scannerpreview::roundInt(
        std::max(i_dimMinImegeSize->width(), i_dimMinImegeSize->height()) * i_dMagnification);
}

std::optional<QSize> ScannerPreviewPanel::queryMinImageSize(
    const std::optional<foundation::DimDouble> &mm, const QSize &viewport)
{
    // A sample of no size has no shape to fit (and no scale to measure with).
    if (!mm || !(mm->getWidth() > 0) || !(mm->getHeight() > 0) || viewport.isEmpty())
        return std::nullopt;
    const double w = mm->getWidth();
    const double h = mm->getHeight();
    // Pixels per millimetre if the width, or the height, filled the viewport. The longer side is
    // tried first, and the other scale is taken when the shorter side would then stick out.
    const double sx = viewport.width() / w;
    const double sy = viewport.height() / h;
    if (h < w) {
        // A 200 x 100 mm sample in a 400 x 300 viewport has sx = 2 and needs 200 pixels of height,
        // so it becomes 400 x 200. In a 400 x 100 viewport those 200 pixels do not fit, and sy = 1
        // gives 200 x 100.
        if (sx * h > viewport.height())
            return QSize(scannerpreview::roundInt(sy * w), viewport.height());
        return QSize(viewport.width(), scannerpreview::roundInt(sx * h));
    }
    // A 100 x 200 mm sample in a 400 x 300 viewport has sy = 1.5 and becomes 150 x 300.
    if (sy * w > viewport.width())
        return QSize(viewport.width(), scannerpreview::roundInt(sx * h));
    return QSize(scannerpreview::roundInt(sy * w), viewport.height());
}

void ScannerPreviewPanel::_setMinImageSize()
{
    i_dimMinImegeSize = queryMinImageSize(i_dimSize, i_pnlPreview->getViewport()->size());
}

void ScannerPreviewPanel::resizeEvent(QResizeEvent *event)
{
    gui::AbTabablePanel::resizeEvent(event);
    // The fitted size follows the viewport only until the next rendering is asked for.
    if (i_dimSize && !i_dimImegeSize)
        _setMinImageSize();
}

void ScannerPreviewPanel::zoomOut()
{
    // Values less than half a step (0.05) above the minimum snap to exactly 1.0, so rounding left
    // over from repeated division cannot keep zoom out enabled at the lower end.
    i_dMagnification /= ZOOM_MAGNIFICATION;
    if (i_dMagnification < 1.0)
        i_dMagnification = 1.0;
    if (i_dMagnification < i_dMinMagnification + (ZOOM_MAGNIFICATION - 1.0) / 2)
        i_dMagnification = i_dMinMagnification;
    if (i_mdtrGrp)
        i_mdtrGrp->reportGetScannerImage();
}

void ScannerPreviewPanel::zoomIn()
{
    // The magnification is -1.0 until a manuscript size is set; such a value becomes 1.0 instead
    // of being multiplied.
    if (i_dMagnification < 1.0)
        i_dMagnification = 1.0;
    else
        i_dMagnification *= ZOOM_MAGNIFICATION;
    // The maximum is 1.1 to the power of 10, about 2.594, and the limit lies half a step below it,
    // about 2.476. Nine steps from 1.0 give 2.358 and stay; the tenth lands on the exact maximum,
    // which the comparison in _setEnabled() relies on.
    if (i_dMagnification >
        i_dMaxMagnification - (i_dMaxMagnification - i_dMaxMagnification / ZOOM_MAGNIFICATION) / 2)
        i_dMagnification = i_dMaxMagnification;
    if (i_mdtrGrp)
        i_mdtrGrp->reportGetScannerImage();
}

void ScannerPreviewPanel::_adjustSize()
{
    if (!i_dimMinImegeSize)
        return;
    const QSize size(scannerpreview::roundInt(i_dimMinImegeSize->width() * i_dMagnification),
                     scannerpreview::roundInt(i_dimMinImegeSize->height() * i_dMagnification));
    QScrollBar *h = i_pnlPreview->getHorizontalScrollBar();
    QScrollBar *v = i_pnlPreview->getVerticalScrollBar();
    const QSize view = i_pnlPreview->getViewport()->size();
    // The centre is read before the viewer is resized, since resizing can move the scroll bars.
    const double centreX = h->value() + view.width() / 2.0;
    const double centreY = v->value() + view.height() / 2.0;
    i_pnlPreview->getViewer()->setPreferredSize(size);
    i_pnlPreview->getViewer()->resize(size);
    // The previous magnification is -1.0 until the first image has been sized, so that one causes
    // no scrolling.
    if (i_dPreMagnification > 0 && i_dPreMagnification != i_dMagnification) {
        // Keep the centre of the view where it was.
        const double ratio = i_dMagnification / i_dPreMagnification;
        // With a 400 pixel wide view scrolled to 100, the centre is 300; going from 1.0 to 1.1
        // moves it to 330, so the bar goes to 130. This follows the resize because a scroll bar
        // clamps its value to its range.
        h->setValue(scannerpreview::roundInt(centreX * ratio - view.width() / 2.0));
        v->setValue(scannerpreview::roundInt(centreY * ratio - view.height() / 2.0));
    }
    i_dPreMagnification = i_dMagnification;
}

std::optional<foundation::PtDouble> ScannerPreviewPanel::queryMillimetrePoint(const QPoint &pixel) const
{
    if (!i_dimImegeSize || !i_dimSize || pixel.x() > i_dimImegeSize->width() ||
        pixel.y() > i_dimImegeSize->height() || pixel.x() < 0 || pixel.y() < 0)
        return std::nullopt;
    // Resolution of the shown image in dots per inch, taken from the image itself rather than from
    // the requested longer edge, so the mapping holds at every zoom step.
    const double dpiX = i_dimImegeSize->width() / i_dimSize->getWidth() * 25.4;
    const double dpiY = i_dimImegeSize->height() / i_dimSize->getHeight() * 25.4;
    // Both axes run from the opposite corner. For a 200 x 100 mm sample shown as 400 x 200 pixels,
    // pixel (100, 50) lies 50 and 25 mm from the image's origin and gives (150, 75); pixel (0, 0)
    // gives (200, 100).
    return foundation::PtDouble(i_dimSize->getWidth() - pixel.x() / dpiX * 25.4,
                                i_dimSize->getHeight() - pixel.y() / dpiY * 25.4);
}

void ScannerPreviewPanel::changeSelected(const QPoint &point, int modifiers)
{
    if (i_painterScannerImage->getScannerImage().isNull())
        return;
    const std::optional<foundation::PtDouble> mm = queryMillimetrePoint(point);
    if (mm && (modifiers & BUTTON1_MASK) != 0 && i_mdtrGrp)
        i_mdtrGrp->reportLabPixelPoint(*mm);
}

void ScannerPreviewPanel::_processScanStart()
{
    // Disabled before the request goes out, so a second press cannot follow while the scan runs.
    // They come back when _setEnabled() next runs, through a new image or forceSetEnabled().
    for (QWidget *control : {static_cast<QWidget *>(i_cmbScanner), static_cast<QWidget *>(i_btnStart),
                             static_cast<QWidget *>(i_btnZoomIn), static_cast<QWidget *>(i_btnZoomOut)})
        control->setEnabled(false);
    if (i_mdtrGrp)
        i_mdtrGrp->reportScanStart(i_cmbScanner->currentIndex());
}

void ScannerPreviewPanel::_setEnabled()
{
    const bool scanners = i_sScannerName_a && !i_sScannerName_a->isEmpty();
    i_cmbScanner->setEnabled(scanners);
    i_btnStart->setEnabled(scanners);
    // Zooming needs a fitted size to multiply and an image to replace. The plain comparisons with
    // the limits work because zoomIn() and zoomOut() snap to the exact limit values.
    const bool zoomable = scanners && i_dimMinImegeSize && i_dimImegeSize;
    i_btnZoomIn->setEnabled(zoomable && i_dMagnification < i_dMaxMagnification);
    i_btnZoomOut->setEnabled(zoomable && i_dMagnification > i_dMinMagnification);
}

} // namespace kelp::color
