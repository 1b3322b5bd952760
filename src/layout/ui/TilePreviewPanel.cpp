/*
 * Shows a tiled job with rulers and two indicator strips, and lets the user edit the tiling by
 * mouse and keys. forceSetTarget builds the painters for a job, and _disp installs and draws them.
 * Adapters deliver the events: a press picks what is moved and wakes the motion adapter, a drag
 * turns the movement since the last point into mm and writes it to the edit parameters, and the
 * release ends it. After a write the mediator is asked for corrections, the affected areas are
 * repainted and the change is reported. In tile mode a click picks tiles instead.
 */
#include "layout/ui/TilePreviewPanel.h"

#include "layout/AbPainterTileDivision.h"
#include "layout/AbPainterTileIndicator.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/IfTileMediator.h"
#include "layout/PainterTileSelNo.h"
#include "layout/PainterTileWork.h"
#include "layout/TileGridValues.h"
#include "layout/TileJobPainter.h"
#include "layout/ui/TileJobPrevPanel.h"
#include "layout/ui/TilePrevAdapters.h"

#include "editor/EditJobStructure.h"

#include "gui/ComponentEvent.h"
#include "gui/FlInchPainterScaleH.h"
#include "gui/FlInchPainterScaleV.h"
#include "gui/FlMmPainterScaleH.h"
#include "gui/FlMmPainterScaleV.h"
#include "gui/VrInchPainterScaleH.h"
#include "gui/VrInchPainterScaleV.h"
#include "gui/VrMmPainterScaleH.h"
#include "gui/VrMmPainterScaleV.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/LengthUnit.h"
#include "gui/ui/LengthUnitLabelFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/StrategicViewer.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/SizeCalc.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>

namespace kelp::layout {

using Area = TileJobPrevPanel::Area;
using foundation::DimDouble;
using foundation::RectDouble;
using foundation::SizeCalc;
using jobmodel::XmlEdit;

namespace {

constexpr int c_iTilePrevStepIndex = 2;

// Column widths (row heights) of a job with entry index changed by d, kept as long as the grid.
void tilePrevAddPosition(XmlEdit &edit, bool scan, int index, double d)
{
    // The changed list is stored back whole. A missing list or an index outside it changes
    // nothing, and an empty entry counts as 0. Widths 100, 150, 200 with index 1 and d = 10 become
    // 100, 160, 200, so the later boundaries shift by 10 too.
    jobmodel::EditDoubles values = scan ? edit.getTileScanPositions() : edit.getTileFeedPositions();
    if (!values || index < 0 || index >= values->size())
        return;
    (*values)[index] = values->at(index).value_or(0.0) + d;
    if (scan)
        edit.setTileScanPositions(values);
    else
        edit.setTileFeedPositions(values);
}

} // namespace

TilePreviewPanel::TilePreviewPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    // The listeners below are attached to i_pnlPreview, which _createComponents makes, so the
    // panel has to be built first.
    _buildPanel();
    i_lsnrFocus = new TilePrevFocusAdapter(this, this);
    i_lsnrKey = new TilePrevKeyAdapter(this, this);
    i_lsnrPanelMouse = new TilePrevMouseAdapter(this, this);
    i_lsnrViewerMouse = new TilePrevViewerMouseAdapter(this, this);
    i_lsnrViewerMotion = new TilePrevViewerMouseMotionAdapter(this, this);
    i_lsnrIndicatorVMouse = new TilePrevIndicatorVMouseAdapter(this, this);
    i_lsnrIndicatorVMotion = new TilePrevIndicatorVMouseMotionAdapter(this, this);
    i_lsnrIndicatorHMouse = new TilePrevIndicatorHMouseAdapter(this, this);
    i_lsnrIndicatorHMotion = new TilePrevIndicatorHMouseMotionAdapter(this, this);
    i_pnlPreview->forceSetListener(Area::Viewer, i_lsnrKey);
    i_pnlPreview->forceSetListener(Area::Viewer, i_lsnrFocus);
    i_pnlPreview->forceSetListener(Area::Viewer, i_lsnrPanelMouse);
    i_pnlPreview->forceSetListener(Area::Viewer, i_lsnrViewerMouse);
    i_pnlPreview->forceSetListener(Area::IndicatorV, i_lsnrIndicatorVMouse);
    i_pnlPreview->forceSetListener(Area::IndicatorH, i_lsnrIndicatorHMouse);
    // The motion adapters are installed idle now; a press only wakes them.
    for (auto [where, motion] : {std::pair{Area::Viewer, i_lsnrViewerMotion},
                                 std::pair{Area::IndicatorV, i_lsnrIndicatorVMotion},
                                 std::pair{Area::IndicatorH, i_lsnrIndicatorHMotion}}) {
        i_pnlPreview->forceSetListener(where, motion);
        i_pnlPreview->forceRemoveListener(where, motion);
    }
    _setKeySteps();
    // Start values are set with the listeners stopped so that they do not arrive in update as user
    // input.
    i_rdoMouseSize->stopListener();
    i_rdoMouseSize->setChecked(true);
    i_rdoMouseSize->startListener();
    i_chkDivDisp->stopListener();
    i_chkDivDisp->setChecked(true);
    i_chkDivDisp->startListener();

    // Rulers count from the right (bottom) edge of the output like the layout frame.
    const auto printer = IfPreviewPrinter::get();
    // Without a printer the panel falls back to the roll rulers.
    const bool roll = !printer || printer->isRoll();
    const bool inch = gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH;
    if (roll) {
        i_painterScaleV =
            inch
                ? std::shared_ptr<gui::AbPainterScale>(std::make_shared<gui::VrInchPainterScaleV>())
                : std::make_shared<gui::VrMmPainterScaleV>();
        i_painterScaleH =
            inch
                ? std::shared_ptr<gui::AbPainterScale>(std::make_shared<gui::VrInchPainterScaleH>())
                : std::make_shared<gui::VrMmPainterScaleH>();
    } else {
        i_painterScaleV =
            inch
                ? std::shared_ptr<gui::AbPainterScale>(std::make_shared<gui::FlInchPainterScaleV>())
                : std::make_shared<gui::FlMmPainterScaleV>();
        i_painterScaleH =
            inch
                ? std::shared_ptr<gui::AbPainterScale>(std::make_shared<gui::FlInchPainterScaleH>())
                : std::make_shared<gui::FlMmPainterScaleH>();
    }
    i_painterScaleV->setMinusScale(true);
    i_painterScaleH->setMinusScale(true);
}

TilePreviewPanel::~TilePreviewPanel()
{
    // Focus leaves the viewer while the window closes; no adapter may reach a panel being
    // destroyed.
    for (Area area : {Area::Viewer, Area::ScaleV, Area::ScaleH, Area::IndicatorV, Area::IndicatorH})
        i_pnlPreview->forceClearListener(area);
}

void TilePreviewPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    i_lblMouse = labels->create(QString::fromLatin1(LBL_MOUSE));
    // The button order follows the key order: index 0 is the size button, index 1 the tile button.
    // The casts rely on the factory making StoppableRadioButton objects.
    i_grpMouse = gui::RadioButtonGroupFactory::getInstance()->create(
        {QString::fromLatin1(RDO_MOUSE_SIZE), QString::fromLatin1(RDO_MOUSE_TILE)}, this);
    i_grpMouse->setParent(this);
    i_rdoMouseSize = static_cast<gui::StoppableRadioButton *>(i_grpMouse->buttons().value(0));
    i_rdoMouseTile = static_cast<gui::StoppableRadioButton *>(i_grpMouse->buttons().value(1));
    i_lblMovement = labels->create(QString::fromLatin1(LBL_MOVEMENT));
    i_cmbMovement =
        gui::ComboBoxFactory::getInstance()->create(QString::fromLatin1(CMB_MOVEMENT), this, 5);
    i_lblMovementUnit =
        gui::LengthUnitLabelFactory::getInstance()->create(QString::fromLatin1(LBL_MOVEMENT_UNIT));
    i_chkDivDisp =
        gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(CHK_DIV_DISP), this);
    i_pnlPreview = new TileJobPrevPanel(this, QString::fromLatin1(PNL_PREVIEW), this);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             i_lblMouse, i_rdoMouseSize, i_rdoMouseTile, i_lblMovement, i_cmbMovement,
             i_lblMovementUnit, i_chkDivDisp, i_pnlPreview})
        i_mprCmp.addComponent(widget);
}

void TilePreviewPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    auto *controls = new QHBoxLayout();
    controls->addWidget(i_lblMouse);
    controls->addWidget(i_rdoMouseSize);
    controls->addWidget(i_rdoMouseTile);
    controls->addSpacing(12);
    controls->addWidget(i_lblMovement);
    controls->addWidget(i_cmbMovement);
    controls->addWidget(i_lblMovementUnit);
    controls->addSpacing(12);
    controls->addWidget(i_chkDivDisp);
    controls->addStretch(1);
    grid->addLayout(controls, 0, 0);
    grid->addWidget(i_pnlPreview, 1, 0);
    grid->setRowStretch(1, 1);
}

void TilePreviewPanel::_setKeySteps()
{
    // Another unit than inch shows mm steps rather than none.
    const bool inch = gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH;
    // Steps are held in mm whatever the unit shown. In inches the label 0.1 stands for 0.1 * 25.4
    // = 2.54 mm; in mm it stays 0.1.
    const double factor = inch ? SizeCalc::MM_PER_INCH : 1.0;
    const std::array<const char *, 5> labels{"0.01", "0.1", "1", "10", "100"};
    const std::array<double, 5> steps{0.01, 0.1, 1.0, 10.0, 100.0};
    // Decimals for the indicator values, entry by entry with the steps: 0.01 needs two, 0.1 one,
    // whole steps none.
    i_iDispDecimal_a = {2, 1, 0, 0, 0};
    QStringList items;
    for (int i = 0; i < 5; ++i) {
        i_sKeyStep_a[i] = QString::fromLatin1(labels[i]);
        i_dKeyStep_a[i] = steps[i] * factor;
        items.append(i_sKeyStep_a[i]);
    }
    // Clearing and filling the box changes its current index, which could otherwise reach update
    // as a user's choice.
    i_cmbMovement->stopListener();
    i_cmbMovement->clear();
    i_cmbMovement->addItems(items);
    i_cmbMovement->setCurrentIndex(c_iTilePrevStepIndex);
    i_cmbMovement->startListener();
}

double TilePreviewPanel::getKeyStep() const
{
    // An empty or unselected combo box has index -1, which the clamp turns into the smallest step.
    const int index = std::clamp(i_cmbMovement->currentIndex(), 0, 4);
    return i_dKeyStep_a[index];
}

bool TilePreviewPanel::_isWorkMode() const
{
    return !i_rdoMouseTile->isChecked();
}

// Drops a drag in progress, because its last point belongs to the former job, and rebuilds the
// painters that are made with the job. A null job, or one without edit parameters, leaves none of
// them. Showing the new job is left to forceDisp.
void TilePreviewPanel::forceSetTarget(const JobPtr &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
    i_ptViewerLast.reset();
    i_ptIndicatorVLast.reset();
    i_ptIndicatorHLast.reset();
    i_iWorkChangeMode = WORK_CHANGE_NONE;
    if (!i_strctEditJob) {
        i_painterJob.reset();
        i_painterIndicatorV.reset();
        i_painterIndicatorH.reset();
        i_painterWork.reset();
        i_painterDivScan.reset();
        i_painterDivFeed.reset();
        i_painterSelNo.reset();
        return;
    }
    const DimDouble scale = i_strctEditJob->getEditParam()->getScale().value_or(DimDouble());
    i_pnlPreview->forceSetViewerSize(scale);
    if (gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH) {
        i_painterIndicatorV = std::make_shared<PainterTileIndicatorVInch>(i_strctEditJob);
        i_painterIndicatorH = std::make_shared<PainterTileIndicatorHInch>(i_strctEditJob);
    } else {
        i_painterIndicatorV = std::make_shared<PainterTileIndicatorVMm>(i_strctEditJob);
        i_painterIndicatorH = std::make_shared<PainterTileIndicatorHMm>(i_strctEditJob);
    }
    i_painterJob = std::make_shared<TileJobPainter>(i_strctEditJob);
    i_painterWork = std::make_shared<PainterTileWork>(i_strctEditJob);
    i_painterDivScan = std::make_shared<PainterTileDivisionScan>(i_strctEditJob);
    i_painterDivFeed = std::make_shared<PainterTileDivisionFeed>(i_strctEditJob);
    i_painterSelNo = std::make_shared<PainterTileSelNo>(i_strctEditJob);
}

void TilePreviewPanel::forceSetScanDivIndex(int index)
{
    // An unchanged index ends here, and a new one is painted without a report to the mediator. So
    // an index that is passed back after a key or a click does not go round again.
    if (index == i_iMovingLineH)
        return;
    i_iMovingLineH = index;
    _paintIndicatorH();
}

void TilePreviewPanel::forceSetFeedDivIndex(int index)
{
    if (index == i_iMovingLineV)
        return;
    i_iMovingLineV = index;
    _paintIndicatorV();
}

void TilePreviewPanel::forceDisp()
{
    _disp();
}

void TilePreviewPanel::reportChangeViewerSize()
{
    _disp();
}

void TilePreviewPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(RDO_MOUSE_SIZE) || name == QLatin1String(RDO_MOUSE_TILE) ||
            name == QLatin1String(CMB_MOVEMENT) || name == QLatin1String(CHK_DIV_DISP))
            _disp();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TilePreviewPanel::_disp()
{
    // Painters are cleared first, so without a job the areas are drawn empty instead of showing
    // the former one.
    for (Area area : {Area::Viewer, Area::ScaleV, Area::ScaleH, Area::IndicatorV, Area::IndicatorH})
        i_pnlPreview->forceClearPainter(area);
    if (i_strctEditJob)
        _installPainters();
    for (Area area : {Area::Viewer, Area::ScaleV, Area::ScaleH, Area::IndicatorV, Area::IndicatorH})
        i_pnlPreview->forceDisp(area);
}

// Needs a job: forceSetTarget makes the job's painters only then, and they are dereferenced here
// unchecked.
void TilePreviewPanel::_installPainters()
{
    const QSize view = i_pnlPreview->getArea(Area::Viewer)->size();
    i_painterScaleV->setDrawArea(QPoint(0, 0), view);
    i_painterScaleH->setDrawArea(QPoint(0, 0), view);
    const bool work = _isWorkMode();
    const int decimals = i_iDispDecimal_a[std::clamp(i_cmbMovement->currentIndex(), 0, 4)];
    for (const auto &indicator : {i_painterIndicatorV, i_painterIndicatorH}) {
        indicator->setOperateMode(work ? AbPainterTileIndicator::MODE_OPERATE_WORK
                                       : AbPainterTileIndicator::MODE_OPERATE_SELECT);
        indicator->setDrawStart(0);
        indicator->setDivValDrawing(i_chkDivDisp->isChecked());
        indicator->setDispDecimal(decimals);
    }
    i_painterIndicatorV->setMovingLine(i_iMovingLineV);
    i_painterIndicatorH->setMovingLine(i_iMovingLineH);
    i_painterDivScan->setDrawStart(0);
    i_painterDivFeed->setDrawStart(0);
    i_painterSelNo->setTileSelNoDrawing(!work);
    // The tiling figures are redrawn over the cached job picture on every drag step.
    i_pnlPreview->forceSetPainter(
        Area::Viewer, {i_painterJob},
        {i_painterWork, i_painterDivScan, i_painterDivFeed, i_painterSelNo});
    i_pnlPreview->forceSetPainter(Area::ScaleV, {i_painterScaleV});
    i_pnlPreview->forceSetPainter(Area::ScaleH, {i_painterScaleH});
    i_pnlPreview->forceSetPainter(Area::IndicatorV, {}, {i_painterIndicatorV});
    i_pnlPreview->forceSetPainter(Area::IndicatorH, {}, {i_painterIndicatorH});
}

// Keys act in work mode alone. Arrows change the size of the column or row that the chosen line
// ends by one key step, while Q, A, Z and X choose the line and leave the job as it is.
void TilePreviewPanel::reportKeyPressed(QKeyEvent *event)
{
    if (!i_strctEditJob || event == nullptr || !_isWorkMode())
        return;
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid)
        return;
    const double step = getKeyStep();
    const int rows = grid->rows();
    const int columns = grid->columns();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Line i ends row i, so the last valid index, rows - 1, is the far edge of the last row.
        // Feed lengths count from the bottom, so Up adds and Down takes away.
        if (i_iMovingLineV >= 0 && i_iMovingLineV < rows)
            _changeFeedDivPosition(event->key() == Qt::Key_Up ? step : -step);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Scan lengths count from the right, so Left adds.
        if (i_iMovingLineH >= 0 && i_iMovingLineH < columns)
            _changeScanDivPosition(event->key() == Qt::Key_Left ? step : -step);
        break;
    case Qt::Key_Q:
        // Q moves on among the inner lines and stops at rows - 2, the last boundary between two
        // rows: with 4 rows 0, 1, 2, then 2 again. With a single row rows - 2 is -1, and the outer
        // max gives 0.
        i_iMovingLineV = std::max(0, std::min(i_iMovingLineV + 1, rows - 2));
        _paintIndicatorV();
        i_mdtrTile->reportChangeTilePrevFeedDivIndex(i_iMovingLineV);
        break;
    case Qt::Key_A:
        // A goes the other way and stops at 0: with 4 rows, from 2 to 1 to 0 and then 0 again.
        i_iMovingLineV = std::max(0, std::min(i_iMovingLineV, rows - 2) - 1);
        _paintIndicatorV();
        i_mdtrTile->reportChangeTilePrevFeedDivIndex(i_iMovingLineV);
        break;
    case Qt::Key_Z:
        i_iMovingLineH = std::max(0, std::min(i_iMovingLineH + 1, columns - 2));
        _paintIndicatorH();
        i_mdtrTile->reportChangeTilePrevScanDivIndex(i_iMovingLineH);
        break;
    case Qt::Key_X:
        i_iMovingLineH = std::max(0, std::min(i_iMovingLineH, columns - 2) - 1);
        _paintIndicatorH();
        i_mdtrTile->reportChangeTilePrevScanDivIndex(i_iMovingLineH);
        break;
    default:
        break;
    }
}

void TilePreviewPanel::reportFocusLost()
{
    i_pnlPreview->forceSetFocusDisp(false);
    _disp();
}

void TilePreviewPanel::reportFocusGet()
{
    i_pnlPreview->forceSetFocusDisp(true);
    _disp();
}

void TilePreviewPanel::processRequestFocus()
{
    i_pnlPreview->forceRequestFocus();
}

void TilePreviewPanel::processViewerMousePressed(gui::StrategicViewer *viewer, const QPoint &point)
{
    (void)viewer;
    if (!i_strctEditJob)
        return;
    if (_isWorkMode())
        _setWorkChangeMode(point);
    else
        _selectPrintTileNo(point);
}

void TilePreviewPanel::processViewerMouseDragged(gui::StrategicViewer *viewer, const QPoint &point)
{
    (void)viewer;
    // No last point means that no press has hit a corner or the inside of the work area, so the
    // move is ignored.
    if (!i_strctEditJob || !i_ptViewerLast)
        return;
    if (i_iWorkChangeMode == WORK_CHANGE_SIZE)
        _changeWorkSize(point);
    else if (i_iWorkChangeMode == WORK_CHANGE_POS)
        _changeWorkOffset(point);
}

void TilePreviewPanel::processViewerMouseReleased(QMouseEvent *event)
{
    (void)event;
    i_ptViewerLast.reset();
    i_pnlPreview->forceRemoveListener(Area::Viewer, i_lsnrViewerMotion);
    i_iWorkChangeMode = WORK_CHANGE_NONE;
}

// Decides by the press point what the coming drags do: near a corner they resize, elsewhere inside
// the work area they shift it, and outside it no drag is started.
void TilePreviewPanel::_setWorkChangeMode(const QPoint &point)
{
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid)
        return;
    const RectDouble dot =
        i_pnlPreview->getArea(Area::Viewer)->getCanvas().convRectToDot(grid->oWork);
    const int left = static_cast<int>(dot.getX());
    const int top = static_cast<int>(dot.getY());
    const int right = left + static_cast<int>(dot.getWidth());
    const int bottom = top + static_cast<int>(dot.getHeight());
    const std::array<std::pair<int, QPoint>, 4> corners{
        std::pair{WORK_SIZE_CHANGE_LT, QPoint(left, top)},
        std::pair{WORK_SIZE_CHANGE_LB, QPoint(left, bottom)},
        std::pair{WORK_SIZE_CHANGE_RB, QPoint(right, bottom)},
        std::pair{WORK_SIZE_CHANGE_RT, QPoint(right, top)}};
    i_iWorkChangeMode = WORK_CHANGE_NONE;
    // Corners are tested before the inside, since the catch square of DOTS_VALID dots around a
    // corner overlaps it. The first hit wins, so in a very small area the left top corner is
    // taken.
    for (const auto &[corner, at] : corners) {
        if (std::abs(point.x() - at.x()) <= DOTS_VALID &&
            std::abs(point.y() - at.y()) <= DOTS_VALID) {
            i_iWorkChangeMode = WORK_CHANGE_SIZE;
            i_iWorkSizeChangeMode = corner;
            break;
        }
    }
    if (i_iWorkChangeMode == WORK_CHANGE_NONE && point.x() >= left && point.x() <= right &&
        point.y() >= top && point.y() <= bottom)
        i_iWorkChangeMode = WORK_CHANGE_POS;
    if (i_iWorkChangeMode == WORK_CHANGE_NONE)
        return;
    i_ptViewerLast = point;
    i_pnlPreview->forceSetListener(Area::Viewer, i_lsnrViewerMotion);
}

// Returns last minus current, so movement to the left and upward is positive, matching lengths
// that count from the right and bottom. From x 110 to 100 gives 10 dots, which is 1 mm at 254 dpi.
// The last point moves on with each call, so call this once per drag event; a second call would
// give 0.
std::pair<double, double> TilePreviewPanel::_takeDelta(const QPoint &point)
{
    const DimDouble dpi = i_pnlPreview->forceGetDpi();
    const QPoint last = i_ptViewerLast.value_or(point);
    i_ptViewerLast = point;
    return {SizeCalc::mm(static_cast<double>(last.x() - point.x()), dpi.getWidth()),
            SizeCalc::mm(static_cast<double>(last.y() - point.y()), dpi.getHeight())};
}

// Holds the work area within the output, with index saying which value gives way. For scale 1000,
// x 800 and width 300, IDX_WIDTH keeps x and cuts the width to 200, while IDX_WIDTH_OFFSET keeps
// the width and moves x to 700. The two height cases do the same with y.
RectDouble TilePreviewPanel::crctWorkValue(RectDouble work, const DimDouble &scale, int index)
{
    double x = work.getX(), y = work.getY(), w = work.getWidth(), h = work.getHeight();
    const double sw = scale.getWidth(), sh = scale.getHeight();
    switch (index) {
    case IDX_WIDTH:
        if (w < 0.0)
            w = 0.0;
        else if (x + w > sw)
            w = sw - x;
        break;
    case IDX_HEIGHT:
        if (h < 0.0)
            h = 0.0;
        else if (y + h > sh)
            h = sh - y;
        break;
    case IDX_WIDTH_OFFSET:
        if (x < 0.0)
            x = 0.0;
        else if (x + w > sw)
            x = sw - w;
        break;
    case IDX_HEIGHT_OFFSETT:
        if (y < 0.0)
            y = 0.0;
        else if (y + h > sh)
            y = sh - h;
        break;
    default:
        // The lengths are limited first, so that the offset can then be pulled back to the scale
        // minus the length. x 710 with width 300 in a scale of 1000 becomes 700.
        x = std::max(x, 0.0);
        y = std::max(y, 0.0);
        w = std::clamp(w, 0.0, std::max(sw, 0.0));
        h = std::clamp(h, 0.0, std::max(sh, 0.0));
        x = std::min(x, sw - w);
        y = std::min(y, sh - h);
        break;
    }
    return RectDouble(x, y, w, h);
}

void TilePreviewPanel::_changeWorkSize(const QPoint &point)
{
    XmlEdit *edit = i_strctEditJob->getEditParam();
    const auto stored = edit->getTileWorkSize();
    if (!stored)
        return;
    const DimDouble scale = edit->getScale().value_or(DimDouble());
    const auto [dx, dy] = _takeDelta(point);
    RectDouble work = *stored;
    const int corner = i_iWorkSizeChangeMode;
    // One far edge moves by growing the length; a near edge moves the offset and shrinks the
    // length, never past the far edge nor past the output's edge.
    const auto moveNear = [&scale](RectDouble r, bool scan, double d) {
        double at = scan ? r.getX() : r.getY();
        double length = scan ? r.getWidth() : r.getHeight();
        at += d;
        length -= d;
        int index = scan ? IDX_WIDTH : IDX_HEIGHT;
        // The near edge was pulled past the far one. From x 100 and width 300, d = 350 gives x 450
        // and width -50; adding the width puts x back to 400, the far edge, and crctWorkValue
        // makes the width 0.
        if (length < 0.0) {
            at += length;
        } else if (at < 0.0) {
            // The near edge left the output. From x 100 and width 300, d = -120 gives x -20 and
            // width 420; the width is cut to 400 and the offset case sets x to 0, so the far edge
            // stays at 400.
            length += at;
            index = scan ? IDX_WIDTH_OFFSET : IDX_HEIGHT_OFFSETT;
        }
        r = scan ? RectDouble(at, r.getY(), length, r.getHeight())
                 : RectDouble(r.getX(), at, r.getWidth(), length);
        return crctWorkValue(r, scale, index);
    };
    // x counts from the right, so the left corners hold the far edge: x stays and the width takes
    // dx. The right corners move the near edge. From x 100 and width 300, 20 mm to the left gives
    // width 320 at a left corner, and x 120 with width 280 at a right one.
    if (corner == WORK_SIZE_CHANGE_LT || corner == WORK_SIZE_CHANGE_LB)
        work = crctWorkValue(
            RectDouble(work.getX(), work.getY(), work.getWidth() + dx, work.getHeight()), scale,
            IDX_WIDTH);
    else
        work = moveNear(work, true, dx);
    if (corner == WORK_SIZE_CHANGE_LT || corner == WORK_SIZE_CHANGE_RT)
        work = crctWorkValue(
            RectDouble(work.getX(), work.getY(), work.getWidth(), work.getHeight() + dy), scale,
            IDX_HEIGHT);
    else
        work = moveNear(work, false, dy);
    // The new size goes into the job before the mediator is asked for corrections, and painting
    // waits until both calls are done, so that the picture shows the job as they leave it. The
    // report of the change comes last.
    edit->setTileWorkSize(work);
    i_mdtrTile->reportCrctScanPosition();
    i_mdtrTile->reportCrctFeedPosition();
    _repaintWork();
    i_mdtrTile->reportChangeTilePrevWorkSize();
}

void TilePreviewPanel::_changeWorkOffset(const QPoint &point)
{
    XmlEdit *edit = i_strctEditJob->getEditParam();
    const auto stored = edit->getTileWorkSize();
    if (!stored)
        return;
    const auto [dx, dy] = _takeDelta(point);
    const RectDouble moved(stored->getX() + dx, stored->getY() + dy, stored->getWidth(),
                           stored->getHeight());
    // IDX_ALL has no case of its own and takes the default branch, which keeps the size of an area
    // that fits and limits the offset alone.
    edit->setTileWorkSize(crctWorkValue(moved, edit->getScale().value_or(DimDouble()), IDX_ALL));
    i_mdtrTile->reportCrctScanPosition();
    i_mdtrTile->reportCrctFeedPosition();
    _repaintWork();
    i_mdtrTile->reportChangeTilePrevWorkOffset();
}

void TilePreviewPanel::_repaintWork()
{
    // Repaints with the painters already installed, without the clearing and reinstalling that
    // _disp does. The rulers are left out because their painters are not made from the job.
    i_pnlPreview->forcePaint(Area::Viewer);
    i_pnlPreview->forcePaint(Area::IndicatorV);
    i_pnlPreview->forcePaint(Area::IndicatorH);
}

void TilePreviewPanel::_changeScanDivPosition(double d)
{
    tilePrevAddPosition(*i_strctEditJob->getEditParam(), true, i_iMovingLineH, d);
    i_mdtrTile->reportCrctScanPosition();
    i_mdtrTile->reportCrctSelection();
    i_pnlPreview->forcePaint(Area::Viewer);
    i_pnlPreview->forcePaint(Area::IndicatorH);
    i_mdtrTile->reportChangeTilePrevDivInterval();
}

void TilePreviewPanel::_changeFeedDivPosition(double d)
{
    tilePrevAddPosition(*i_strctEditJob->getEditParam(), false, i_iMovingLineV, d);
    i_mdtrTile->reportCrctFeedPosition();
    i_mdtrTile->reportCrctSelection();
    i_pnlPreview->forcePaint(Area::Viewer);
    i_pnlPreview->forcePaint(Area::IndicatorV);
    i_mdtrTile->reportChangeTilePrevDivInterval();
}

// The scan indicator is the horizontal strip: its lines are the column boundaries along x. The
// feed indicator is the vertical one: row boundaries along y.
struct TilePreviewPanel::Indicator {
    bool bScan;
    Area area;
    QObject *lsnrMotion;
    // References into the panel: setting them through an Indicator, even a const one, changes the
    // panel's own chosen line and last point.
    int &iMovingLine;
    std::optional<QPoint> &ptLast;
};

// Lets one press, drag and release routine serve both strips. The result is built anew for each
// event and is not to be kept, since it refers to the panel's members.
TilePreviewPanel::Indicator TilePreviewPanel::_indicator(bool scan)
{
    if (scan)
        return {true, Area::IndicatorH, i_lsnrIndicatorHMotion, i_iMovingLineH, i_ptIndicatorHLast};
    return {false, Area::IndicatorV, i_lsnrIndicatorVMotion, i_iMovingLineV, i_ptIndicatorVLast};
}

void TilePreviewPanel::_pressIndicator(const Indicator &indicator, const QPoint &point)
{
    if (!i_strctEditJob || !_isWorkMode())
        return;
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid)
        return;
    const gui::StrategicCanvas &canvas = i_pnlPreview->getArea(indicator.area)->getCanvas();
    const bool scan = indicator.bScan;
    const int mouse = scan ? point.x() : point.y();
    // Line i is the end of column or row i, hence the i + 1. With widths 100, 150 and 200 the
    // lines lie 100, 250 and 450 from the origin of the work area, and the last one is the outer
    // edge. The first line within DOTS_LINE wins, so of two close lines the lower index is taken.
    for (int i = 0; i < (scan ? grid->columns() : grid->rows()); ++i) {
        const double boundary =
            scan ? canvas.convDoubleXToDot(grid->oWork.getX() + grid->scanUpTo(i + 1))
                 : canvas.convDoubleYToDot(grid->oWork.getY() + grid->feedUpTo(i + 1));
        const int line = static_cast<int>(boundary) - 1;
        if (mouse < line - DOTS_LINE || mouse > line + DOTS_LINE)
            continue;
        indicator.iMovingLine = i;
        indicator.ptLast = point;
        // A second button pressed during a drag finds the adapter still awake, so it is taken off
        // before it is put on again.
        i_pnlPreview->forceRemoveListener(indicator.area, indicator.lsnrMotion);
        i_pnlPreview->forceSetListener(indicator.area, indicator.lsnrMotion);
        if (scan) {
            _paintIndicatorH();
            i_mdtrTile->reportChangeTilePrevScanDivIndex(i);
        } else {
            _paintIndicatorV();
            i_mdtrTile->reportChangeTilePrevFeedDivIndex(i);
        }
        return;
    }
}

void TilePreviewPanel::_dragIndicator(const Indicator &indicator, const QPoint &point)
{
    if (!i_strctEditJob || !indicator.ptLast)
        return;
    const bool scan = indicator.bScan;
    const QPoint moved = *indicator.ptLast - point;
    const foundation::DimDouble dpi = i_pnlPreview->forceGetDpi();
    const double d = SizeCalc::mm(static_cast<double>(scan ? moved.x() : moved.y()),
                                  scan ? dpi.getWidth() : dpi.getHeight());
    if (scan)
        _changeScanDivPosition(d);
    else
        _changeFeedDivPosition(d);
    indicator.ptLast = point;
    // The outer edge moves one step per press.
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (grid && indicator.iMovingLine == (scan ? grid->columns() : grid->rows()) - 1)
        i_pnlPreview->forceRemoveListener(indicator.area, indicator.lsnrMotion);
}

void TilePreviewPanel::_releaseIndicator(const Indicator &indicator)
{
    // The chosen line stays after the release, so the arrow keys can go on moving it.
    indicator.ptLast.reset();
    i_pnlPreview->forceRemoveListener(indicator.area, indicator.lsnrMotion);
}

void TilePreviewPanel::processIndicatorHMousePressed(gui::StrategicViewer *, const QPoint &point)
{
    _pressIndicator(_indicator(true), point);
}

void TilePreviewPanel::processIndicatorHMouseDragged(gui::StrategicViewer *, const QPoint &point)
{
    _dragIndicator(_indicator(true), point);
}

void TilePreviewPanel::processIndicatorHMouseReleased(QMouseEvent *)
{
    _releaseIndicator(_indicator(true));
}

void TilePreviewPanel::processIndicatorVMousePressed(gui::StrategicViewer *, const QPoint &point)
{
    _pressIndicator(_indicator(false), point);
}

void TilePreviewPanel::processIndicatorVMouseDragged(gui::StrategicViewer *, const QPoint &point)
{
    _dragIndicator(_indicator(false), point);
}

void TilePreviewPanel::processIndicatorVMouseReleased(QMouseEvent *)
{
    _releaseIndicator(_indicator(false));
}

void TilePreviewPanel::_selectPrintTileNo(const QPoint &point)
{
    XmlEdit *edit = i_strctEditJob->getEditParam();
    // Clicks pick tiles only while the job's print order is the one for specified tiles; an unset
    // order is read as -1.
    if (edit->getTilePrintOrder().value_or(-1) != XmlEdit::IDX_TILE_PRINT_SPECIFY)
        return;
    const auto grid = TileGridValues::read(edit);
    if (!grid)
        return;
    const gui::StrategicCanvas &canvas = i_pnlPreview->getArea(Area::Viewer)->getCanvas();
    for (int column = 0; column < grid->columns(); ++column) {
        for (int row = 0; row < grid->rows(); ++row) {
            const RectDouble dot =
                canvas.convRectToDot(RectDouble(grid->oWork.getX() + grid->scanUpTo(column),
                                                grid->oWork.getY() + grid->feedUpTo(row),
                                                grid->oScan_l[column], grid->oFeed_l[row]));
            const int left = static_cast<int>(dot.getX()) - 1;
            const int top = static_cast<int>(dot.getY()) - 1;
            // Both ends count as inside, so a dot on a shared border goes to the tile found first:
            // the one with the lower column, or in the same column the lower row.
            if (point.x() < left || point.x() > left + static_cast<int>(dot.getWidth()) ||
                point.y() < top || point.y() > top + static_cast<int>(dot.getHeight()))
                continue;
            QList<QPoint> tiles = edit->getTilePrintTile().value_or(QList<QPoint>());
            // Stored numbers start at 1, column first: column 0 and row 1 of the loops give (1,
            // 2).
            const QPoint tile(column + 1, row + 1);
            // A second click on a listed tile changes nothing. New tiles go to the end, so the
            // list keeps the order of the clicks.
            if (tiles.contains(tile))
                return;
            tiles.append(tile);
            edit->setTilePrintTile(tiles);
            _disp();
            i_mdtrTile->reportChangeTilePrevPrintTileNo();
            return;
        }
    }
}

void TilePreviewPanel::_paintIndicatorV()
{
    // Without a job there is no painter; the index is still kept, and _installPainters passes it
    // on later.
    if (i_painterIndicatorV)
        i_painterIndicatorV->setMovingLine(i_iMovingLineV);
    i_pnlPreview->forcePaint(Area::IndicatorV);
}

void TilePreviewPanel::_paintIndicatorH()
{
    if (i_painterIndicatorH)
        i_painterIndicatorH->setMovingLine(i_iMovingLineH);
    i_pnlPreview->forcePaint(Area::IndicatorH);
}

} // namespace kelp::layout
