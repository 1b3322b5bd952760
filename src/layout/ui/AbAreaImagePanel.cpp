/*
 * Draws a to-scale, editable picture of the print area and turns Qt input events into calls on an
 * observer. A concrete constructor runs _initialize, which builds the widgets, creates the
 * variant's delegator, installs the painters and draws once with no preset. forceSetTarget then
 * hands one preset to the delegator and the painters that depend on it, and _disp refreshes sizes,
 * rulers and indicators from it. Edits travel back from the delegator through the report methods,
 * which either redraw here or go to the tab's mediator. The adapters only observe: their event
 * filters return false, so the widget still handles the event.
 */
#include "layout/ui/AbAreaImagePanel.h"

#include "layout/AbCoordinatesConverter.h"
#include "layout/AbInfArea.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/PrintAreaPainters.h"
#include "layout/ui/AbAreaImageDelegator.h"
#include "layout/ui/AreaImageAdapters.h"

#include "printsettings/AbPropArea.h"


#include "gui/ComponentEvent.h"
#include "gui/FlInchPainterScaleH.h"
#include "gui/FlInchPainterScaleV.h"
#include "gui/FlMmPainterScaleH.h"
#include "gui/FlMmPainterScaleV.h"
#include "gui/ResourceLoader.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/LengthUnit.h"
#include "gui/ui/LengthUnitLabelFactory.h"
#include "gui/ui/ScaleViewerPanel.h"
#include "gui/ui/ScaleViewerPanelFactory.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace kelp::layout {

namespace {

// The sample job shown at the origin; when its picture file is missing, a plain page with a
// folded corner stands in, so it still reads as a sheet placed there.
QImage sampleJobImage()
{
    // The picture is returned by value, so the caller holds its own QImage, which shares pixel
    // data with the loaded one until either is changed.
    if (auto image = gui::ResourceLoader::getInstance().getImage(QStringLiteral("OmitRect.png")))
        return *image;
    // The format needs an alpha channel: the area outside the folded corner stays transparent and
    // lets the table show through.
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setPen(QColor(110, 110, 110));
    g.setBrush(Qt::white);
    // Coordinates run from 0 to 63 for the 64 pixels. The cut goes from (51, 0) to (63, 12), which
    // takes a 12 pixel triangle off the top right corner.
    g.drawPolygon(QPolygon({QPoint(0, 0), QPoint(51, 0), QPoint(63, 12), QPoint(63, 63),
                            QPoint(0, 63)}));
    // Adds the two inner edges of the fold, which together with the cut close the small triangle
    // of the turned-down corner.
    g.drawPolyline(QPolygon({QPoint(51, 0), QPoint(51, 12), QPoint(63, 12)}));
    return image;
}

// Decides which family of indicator painters _initialize installs. With no current printer the
// answer is false, which selects the RB painters.
bool areaDispOrgLT()
{
    // The local shared_ptr keeps the printer alive for the query even if the current printer is
    // replaced meanwhile.
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    return printer && printer->isSupport(QStringLiteral("AreaDispOrgLT"));
}

} // namespace

// Adapters -----------------------------------------------------------------------------------

bool ScaleViewerPanelFocusAdapter::eventFilter(QObject *, QEvent *event)
{
    // Only focus changes are forwarded.
    if (event->type() == QEvent::FocusIn)
        i_obsvAreaImage->changeFocusGet();
    else if (event->type() == QEvent::FocusOut)
        i_obsvAreaImage->changeFocusLost();
    return false;
}

bool ScaleViewerPanelKeyAdapter::eventFilter(QObject *, QEvent *event)
{
    // The casts in these filters rely on the type check just before them: QEvent carries no key or
    // mouse data, so the type must be tested first.
    if (event->type() == QEvent::KeyPress)
        i_obsvAreaImage->changeKeyPressed(static_cast<QKeyEvent *>(event));
    else if (event->type() == QEvent::KeyRelease)
        i_obsvAreaImage->changeKeyReleased(static_cast<QKeyEvent *>(event));
    return false;
}

bool ScaleViewerPanelMouseAdapter::eventFilter(QObject *, QEvent *event)
{
    // The position is relative to the widget the filter is installed on, and toPoint rounds the
    // fractional coordinates to whole pixels.
    if (event->type() == QEvent::MouseButtonPress)
        i_obsvAreaImage->changeScaleViewerPanelSelected(
            static_cast<QMouseEvent *>(event)->position().toPoint());
    return false;
}

bool AreaImageMouseAdapter::eventFilter(QObject *, QEvent *event)
{
    // The button is not looked at, so a press of any button starts a selection and a release of
    // any button ends it.
    if (event->type() == QEvent::MouseButtonPress)
        i_obsvAreaImage->changeClipSelected(static_cast<QMouseEvent *>(event)->position().toPoint());
    else if (event->type() == QEvent::MouseButtonRelease)
        i_obsvAreaImage->changeClipEnd();
    return false;
}

bool AreaImageMouseMotionListener::eventFilter(QObject *, QEvent *event)
{
    // Other event types must leave before the cast to QMouseEvent below.
    if (event->type() != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // With mouse tracking on, Qt also sends moves while no button is held; those are not drags and
    // must not shift the area.
    if (mouse->buttons() == Qt::NoButton)
        return false;
    // The mode decides whether the same drag moves or resizes the area. In any other mode the drag
    // is ignored.
    if (i_iDragMode == MODE_MOVE)
        i_obsvAreaImage->changeClipOffset(mouse->position().toPoint());
    else if (i_iDragMode == MODE_SCALE)
        i_obsvAreaImage->changeClipScale(mouse->position().toPoint());
    return false;
}

bool AreaImageIndVMouseAdapter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        i_obsvAreaImage->changeIndVSelected(static_cast<QMouseEvent *>(event)->position().toPoint());
    else if (event->type() == QEvent::MouseButtonRelease)
        i_obsvAreaImage->changeIndVEnd();
    return false;
}

bool AreaImageIndVMouseMotionListener::eventFilter(QObject *, QEvent *event)
{
    // The type is tested first, and && stops there for other events, so the cast is reached only
    // for a mouse move.
    if (event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
        i_obsvAreaImage->changeIndVDragged(static_cast<QMouseEvent *>(event)->position().toPoint());
    return false;
}

bool AreaImageIndHMouseAdapter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        i_obsvAreaImage->changeIndHSelected(static_cast<QMouseEvent *>(event)->position().toPoint());
    else if (event->type() == QEvent::MouseButtonRelease)
        i_obsvAreaImage->changeIndHEnd();
    return false;
}

bool AreaImageIndHMouseMotionListener::eventFilter(QObject *, QEvent *event)
{
    // As with the vertical strip, a move counts as a drag only while some button is down.
    if (event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
        i_obsvAreaImage->changeIndHDragged(static_cast<QMouseEvent *>(event)->position().toPoint());
    return false;
}

// Panel --------------------------------------------------------------------------------------

AbAreaImagePanel::AbAreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                                   AbCoordinatesConverter *converter, const AbInfArea *area)
    : gui::AbMappablePanel(key), i_mdtrArea(mediator), i_cvtCoordinates(converter), i_infArea(area)
{
    // Must be filled before _initialize, which passes the image to the sample-job painter.
    i_omitImage = sampleJobImage();
    // A unit other than inches shows millimetres.
    if (gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH) {
        // The texts and the mm steps are parallel lists: the selected index reads both. For inches
        // each step is the text times 25.4, so "0.25" gives 6.35 mm and "10" gives 254 mm. Both
        // lists share one table of decimals, so an entry at a given index must need the same
        // number of decimals in either unit.
        i_stKeyMov_a = {QStringLiteral("0.25"), QStringLiteral("0.5"), QStringLiteral("1"),
                        QStringLiteral("10"), QStringLiteral("100")};
        i_mmMovStep_a = {6.35, 12.7, 25.4, 254.0, 2540.0};
    } else {
        i_stKeyMov_a = {QStringLiteral("0.01"), QStringLiteral("0.1"), QStringLiteral("1"),
                        QStringLiteral("10"), QStringLiteral("100")};
        i_mmMovStep_a = {0.01, 0.1, 1.0, 10.0, 100.0};
    }
}

// The body runs before the members and the child widgets are destroyed, so both the adapters and
// the canvases still exist here. The pointer is null if construction failed before the ruler panel
// was made.
AbAreaImagePanel::~AbAreaImagePanel()
{
    // The adapters die with the delegator; take them off the widgets first.
    if (i_pnlScaleViewer) {
        clearViewerListener();
        clearIndVListener();
        clearIndHListener();
    }
}

// Uses virtual hooks, so it must run from the concrete constructor; during the base constructor
// the derived overrides are not yet in place and _createDelegator is pure virtual. Call it once
// per panel.
void AbAreaImagePanel::_initialize()
{
    // Has to come first: the viewer, rulers and strips used below are all reached through the
    // ruler panel, which _createComponents makes.
    _buildPanel();
    i_delegatorAreaImage = _createDelegator();
    getViewer()->getCanvas().setBackground(AbInfArea::colorTableOutside());
    // Each canvas is emptied before painters are added, so that only those installed below draw on
    // it.
    getViewer()->clearPainter();
    i_pnlScaleViewer->getScaleV()->clearPainter();
    i_pnlScaleViewer->getScaleH()->clearPainter();
    getIndicatorV()->clearPainter();
    getIndicatorH()->clearPainter();
    i_painterTable = std::make_shared<PainterTable>(i_infArea);
    i_painterClip = std::make_shared<PainterClip>(i_infArea);
    i_painterOmit = std::make_shared<PainterOmit>(i_infArea, i_omitImage);
    i_painterOrg = std::make_shared<PainterOrg>(i_infArea);
    getViewer()->addPainter({i_painterTable, i_painterClip, i_painterOmit, i_painterOrg});
    // One flag picks both the rulers and the indicators, so the two cannot end up in different
    // units.
    const bool inch = gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH;
    if (inch) {
        i_painterScaleV = std::make_shared<gui::FlInchPainterScaleV>();
        i_painterScaleH = std::make_shared<gui::FlInchPainterScaleH>();
    } else {
        i_painterScaleV = std::make_shared<gui::FlMmPainterScaleV>();
        i_painterScaleH = std::make_shared<gui::FlMmPainterScaleH>();
    }
    i_pnlScaleViewer->getScaleV()->addPainter(i_painterScaleV);
    i_pnlScaleViewer->getScaleH()->addPainter(i_painterScaleH);
    const bool lt = areaDispOrgLT();
    if (lt) {
        // The two branches give shared_ptrs to unrelated types, which ?: cannot combine.
        // Converting the first to the base pointer lets the second convert implicitly; the same
        // holds for the three choices below.
        i_painterIndicatorV = inch ? std::shared_ptr<AbPainterAreaIndicator>(
                                         std::make_shared<PainterAreaIndicatorVLTinch>(i_infArea))
                                   : std::make_shared<PainterAreaIndicatorVLTmm>(i_infArea);
        i_painterIndicatorH = inch ? std::shared_ptr<AbPainterAreaIndicator>(
                                         std::make_shared<PainterAreaIndicatorHLTinch>(i_infArea))
                                   : std::make_shared<PainterAreaIndicatorHLTmm>(i_infArea);
    } else {
        i_painterIndicatorV = inch ? std::shared_ptr<AbPainterAreaIndicator>(
                                         std::make_shared<PainterAreaIndicatorVRBinch>(i_infArea))
                                   : std::make_shared<PainterAreaIndicatorVRBmm>(i_infArea);
        i_painterIndicatorH = inch ? std::shared_ptr<AbPainterAreaIndicator>(
                                         std::make_shared<PainterAreaIndicatorHRBinch>(i_infArea))
                                   : std::make_shared<PainterAreaIndicatorHRBmm>(i_infArea);
    }
    getIndicatorV()->addPainter(i_painterIndicatorV);
    getIndicatorH()->addPainter(i_painterIndicatorH);
    // There is no preset yet, so this call collapses the viewer to zero size until forceSetTarget
    // supplies one.
    _disp();
}

void AbAreaImagePanel::_createComponents()
{
    i_lblMovement = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_MOVEMENT));
    // The item texts come from the constructor's unit choice. DEFAULT_STEP is index 2, the "1"
    // entry in both units.
    i_cmbMovement = gui::ComboBoxFactory::getInstance()->create(
        QString::fromLatin1(CMB_MOVEMENT), this, 5, i_stKeyMov_a, DEFAULT_STEP);
    i_lblMovementUnit =
        gui::LengthUnitLabelFactory::getInstance()->create(QString::fromLatin1(LBL_MOVEMENT_UNIT));
    i_pnlScaleViewer =
        gui::ScaleViewerPanelFactory::getInstance()->create(QString::fromLatin1(PNL_AREA_IMAGE), this);
    // The explicit list type is needed because the pointers have different static types. The step
    // widgets are registered even in variants that hide them.
    for (QWidget *widget : std::initializer_list<QWidget *>{i_lblMovement, i_cmbMovement,
                                                            i_lblMovementUnit, i_pnlScaleViewer})
        i_mprCmp.addComponent(widget);
}

void AbAreaImagePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    if (_showsStep()) {
        // Made without a parent; addLayout below hands it to the grid, which then owns it.
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(i_lblMovement);
        row->addSpacing(1);
        row->addWidget(i_cmbMovement);
        row->addSpacing(1);
        row->addWidget(i_lblMovementUnit);
        row->addStretch(1);
        grid->addLayout(row, 0, 0);
        grid->addWidget(i_pnlScaleViewer, 1, 0);
        grid->setRowMinimumHeight(1, 1);
        // The ruler panel takes all spare height, while the step row keeps its natural height.
        grid->setRowStretch(1, 1);
    } else {
        // The step widgets are hidden rather than left out, because getKeyMovValue and
        // _setDispShowInfo still read the combo box.
        i_lblMovement->hide();
        i_cmbMovement->hide();
        i_lblMovementUnit->hide();
        grid->addWidget(i_pnlScaleViewer, 0, 0);
        grid->setRowStretch(0, 1);
    }
}

gui::StrategicViewer *AbAreaImagePanel::getViewer() const
{
    return i_pnlScaleViewer->getViewer();
}

gui::StrategicViewer *AbAreaImagePanel::getIndicatorV() const
{
    return i_pnlScaleViewer->getIndicatorV();
}

gui::StrategicViewer *AbAreaImagePanel::getIndicatorH() const
{
    return i_pnlScaleViewer->getIndicatorH();
}

// Returns mm whatever unit is shown: index 0 gives 6.35 for the inch list and 0.01 for the
// millimetre list. With nothing selected the index is -1, and the default step is used.
double AbAreaImagePanel::getKeyMovValue() const
{
    const int index = i_cmbMovement ? i_cmbMovement->currentIndex() : DEFAULT_STEP;
    return index >= 0 && index < 5 ? i_mmMovStep_a[static_cast<size_t>(index)]
                                   : i_mmMovStep_a[DEFAULT_STEP];
}

// The preset is kept as a plain pointer and not owned, so it must stay alive until another target
// is set. Null is accepted and collapses the viewer. Every user of the preset is switched before
// _disp, so that no repaint mixes the old and the new one. The table painter is left out since it
// depends only on the table information.
void AbAreaImagePanel::forceSetTarget(printsettings::AbPropArea *area)
{
    i_propArea = area;
    i_delegatorAreaImage->setTarget(area);
    i_painterClip->setTarget(area);
    i_painterOmit->setTarget(area);
    i_painterOrg->setTarget(area);
    i_painterIndicatorV->setTarget(area);
    i_painterIndicatorH->setTarget(area);
    _disp();
}

void AbAreaImagePanel::forceDisp()
{
    _disp();
}

// Passes the limit on in mm and does not redraw.
void AbAreaImagePanel::forceSetPrintAreaScanLimit(double mm)
{
    i_delegatorAreaImage->setPrintAreaScanLimit(mm);
}

void AbAreaImagePanel::forceSetPrintAreaFeedLimit(double mm)
{
    i_delegatorAreaImage->setPrintAreaFeedLimit(mm);
}

// Tells the sources apart by object name. A new step changes only the decimals of the indicators,
// so just the two strips are repainted; an event of the ruler panel needs the full _disp. A null
// source is ignored.
void AbAreaImagePanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source)
        return;
    try {
        if (source->objectName() == QLatin1String(CMB_MOVEMENT)) {
            _setDispShowInfo();
            getIndicatorV()->update();
            getIndicatorH()->update();
        } else if (source->objectName() == QLatin1String(PNL_AREA_IMAGE)) {
            _disp();
        }
    } catch (...) {
        // Every exception ends here, so none passes back into the code that delivered the event.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Gives the indicators as many decimals as the step has: index 0 ("0.25" or "0.01") gives 2, index
// 1 gives 1, the others 0. No selection also gives 0, which matches the default step.
void AbAreaImagePanel::_setDispShowInfo()
{
    const int index = i_cmbMovement ? i_cmbMovement->currentIndex() : DEFAULT_STEP;
    const int decimals = index >= 0 && index < 5 ? i_dcmlsKeyMov_a[static_cast<size_t>(index)] : 0;
    i_painterIndicatorV->setDcmlKeyMov(decimals);
    i_painterIndicatorH->setDcmlKeyMov(decimals);
}

// Ends each ruler where the table ends by taking the margin beyond it off the ruler's length.
// Margins are in mm and become pixels through dpi / 25.4: at 100 dpi a bottom margin of 50.8 mm is
// 200 pixels, so a ruler 600 pixels high is drawn for 400. Height uses the vertical dpi and width
// the horizontal one, as they may differ.
void AbAreaImagePanel::_setScaleSize()
{
    const foundation::DimDouble dpi = i_pnlScaleViewer->getDpi();
    gui::StrategicViewer *rulerV = i_pnlScaleViewer->getScaleV();
    gui::StrategicViewer *rulerH = i_pnlScaleViewer->getScaleH();
    i_painterScaleV->setDrawArea(
        QPoint(0, 0), foundation::DimDouble(0.0, rulerV->height() - i_infArea->getTableBottomRest() *
                                                                       dpi.getHeight() / 25.4));
    i_painterScaleH->setDrawArea(
        QPoint(0, 0), foundation::DimDouble(rulerH->width() - i_infArea->getTableRightRest() *
                                                                  dpi.getWidth() / 25.4,
                                            0.0));
}

// The back panel is the table plus the strips above and below it; the width gets no addition. A
// table 1000 wide and 700 high with totals of 20 and 30 gives 1000 by 750.
void AbAreaImagePanel::_updateScaleViewerPanel()
{
    const foundation::DimDouble table = i_infArea->getTableSize();
    i_pnlScaleViewer->setBackPanelSize(foundation::DimDouble(
        table.getWidth(), table.getHeight() + i_infArea->getTableTopRestTotal() +
                              i_infArea->getTableBottomRestTotal()));
}

// The full refresh. Painter settings and sizes are brought up to date first and the repaints
// requested last, so that the canvases draw with current values. It returns early while the panel
// is incomplete.
void AbAreaImagePanel::_disp()
{
    if (!i_pnlScaleViewer || !i_infArea)
        return;
    gui::StrategicViewer *viewer = getViewer();
    // Without a preset only the viewer is collapsed; rulers and strips are neither recalculated
    // nor repainted.
    if (!i_propArea) {
        viewer->setPreferredSize(QSize(0, 0));
        viewer->setFixedSize(0, 0);
        return;
    }
    _setDispShowInfo();
    _updateScaleViewerPanel();
    _setScaleSize();
    for (gui::StrategicViewer *canvas :
         {viewer, i_pnlScaleViewer->getScaleV(), i_pnlScaleViewer->getScaleH(), getIndicatorV(),
          getIndicatorH()}) {
        // The canvas is invalidated before the repaint is requested, so that the paint does not
        // reuse the earlier picture.
        canvas->getCanvas().invalidate();
        canvas->update();
    }
    i_pnlScaleViewer->update();
}

// Stays inside the panel: it redraws without telling the mediator.
void AbAreaImagePanel::reportDisp()
{
    _disp();
}

void AbAreaImagePanel::reportCrctOrgScan()
{
    i_mdtrArea->reportCrctOrgScan();
}

void AbAreaImagePanel::reportCrctOrgFeed()
{
    i_mdtrArea->reportCrctOrgFeed();
}

void AbAreaImagePanel::reportCrctClipValue(int index)
{
    i_mdtrArea->reportCrctClipValue(index);
}

void AbAreaImagePanel::reportChangePropValue()
{
    // The index is fixed here, unlike reportCrctClipValue, where the delegator chooses it.
    i_mdtrArea->reportChangePropValue(11);
}

// Listener plumbing --------------------------------------------------------------------------

namespace {

// Registers an adapter in the canvas list that matches its kind. A focus adapter is not installed
// on a canvas; it takes effect only through setScaleViewerPanelListener.
void addTo(gui::StrategicViewer *canvas, AbAreaImageAdapter *listener)
{
    switch (listener->getKind()) {
    case AbAreaImageAdapter::Kind::Mouse: canvas->addMouseListener(listener); break;
    case AbAreaImageAdapter::Kind::MouseMotion: canvas->addMouseMotionListener(listener); break;
    case AbAreaImageAdapter::Kind::Key: canvas->addKeyListener(listener); break;
    case AbAreaImageAdapter::Kind::Focus: break;
    }
}

} // namespace

void AbAreaImagePanel::setViewerListener(AbAreaImageAdapter *listener)
{
    addTo(getViewer(), listener);
}

void AbAreaImagePanel::setIndVListener(AbAreaImageAdapter *listener)
{
    addTo(getIndicatorV(), listener);
}

void AbAreaImagePanel::setIndHListener(AbAreaImageAdapter *listener)
{
    addTo(getIndicatorH(), listener);
}

void AbAreaImagePanel::setScaleViewerPanelListener(AbAreaImageAdapter *listener)
{
    // Setting the same listener again leaves it installed once, as the newest filter, which Qt
    // runs first. Removing one that is not installed does nothing.
    i_pnlScaleViewer->removeEventFilter(listener);
    i_pnlScaleViewer->installEventFilter(listener);
}

void AbAreaImagePanel::removeViewerListener(AbAreaImageAdapter *listener)
{
    // Takes the adapter off as a plain event filter, so its kind does not matter here.
    getViewer()->removeEventFilter(listener);
}

void AbAreaImagePanel::removeIndVListener(AbAreaImageAdapter *listener)
{
    getIndicatorV()->removeEventFilter(listener);
}

void AbAreaImagePanel::removeIndHListener(AbAreaImageAdapter *listener)
{
    getIndicatorH()->removeEventFilter(listener);
}

void AbAreaImagePanel::removeScaleViewerPanelListener(AbAreaImageAdapter *listener)
{
    i_pnlScaleViewer->removeEventFilter(listener);
}

// Drops the mouse, motion and key listeners of the picture only; those on the ruler panel itself
// stay.
void AbAreaImagePanel::clearViewerListener()
{
    getViewer()->clearMouseListener();
    getViewer()->clearMouseMotionListener();
    getViewer()->clearKeyListener();
}

void AbAreaImagePanel::clearIndVListener()
{
    getIndicatorV()->clearMouseListener();
    getIndicatorV()->clearMouseMotionListener();
    getIndicatorV()->clearKeyListener();
}

void AbAreaImagePanel::clearIndHListener()
{
    getIndicatorH()->clearMouseListener();
    getIndicatorH()->clearMouseMotionListener();
    getIndicatorH()->clearKeyListener();
}

// Variants -----------------------------------------------------------------------------------

AreaImagePanel::AreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                               AbCoordinatesConverter *converter, const AbInfArea *area)
    : AbAreaImagePanel(mediator, key, converter, area)
{
    // By now the base part is complete and the class is final, so the virtual calls reach this
    // variant's overrides.
    _initialize();
}

std::unique_ptr<AbAreaImageDelegator> AreaImagePanel::_createDelegator()
{
    // The delegator gets a pointer back to the panel that owns it, so it cannot outlive the panel.
    // The converter and the table information are borrowed and must outlive both.
    return std::make_unique<AreaImageDelegator>(this, i_cvtCoordinates, i_infArea);
}

FixOrgAreaImagePanel::FixOrgAreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                                           AbCoordinatesConverter *converter, const AbInfArea *area)
    : AbAreaImagePanel(mediator, key, converter, area)
{
    // _showsStep is false in this variant, so the layout built here hides the step row and the
    // operator cannot pick another step.
    _initialize();
}

std::unique_ptr<AbAreaImageDelegator> FixOrgAreaImagePanel::_createDelegator()
{
    return std::make_unique<FixOrgAreaImageDelegator>(this, i_cvtCoordinates, i_infArea);
}

DetectAreaImagePanel::DetectAreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                                           AbCoordinatesConverter *converter, const AbInfArea *area)
    : AbAreaImagePanel(mediator, key, converter, area)
{
    // Like the fixed-origin variant this hides the step row; the two differ only in the delegator
    // they create.
    _initialize();
}

std::unique_ptr<AbAreaImageDelegator> DetectAreaImagePanel::_createDelegator()
{
    return std::make_unique<DetectAreaImageDelegator>(this, i_cvtCoordinates, i_infArea);
}

} // namespace kelp::layout
