// The mediator of the layout previews and its roll and flatbed variants.
#include "layout/ui/AbFlLayoutPreviewPanel.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbVrLayoutPreviewPanel.h"

#include "layout/AbInfArea.h"
#include "layout/AbJobPainter.h"
#include "layout/AbSelectionPainter.h"
#include "layout/AreaPainters.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/InfAreaFactory.h"
#include "layout/JobPainterMapper.h"
#include "layout/MarkPainters.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/FlPreviewPanel.h"
#include "layout/ui/JobPainterBuilder.h"
#include "layout/ui/VrPreviewPanel.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobStructure.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlAreaV.h"

#include "gui/AbPainterScale.h"
#include "gui/FlInchPainterScaleH.h"
#include "gui/FlInchPainterScaleV.h"
#include "gui/FlMmPainterScaleH.h"
#include "gui/FlMmPainterScaleV.h"
#include "gui/VrInchPainterScaleH.h"
#include "gui/VrInchPainterScaleV.h"
#include "gui/VrMmPainterScaleH.h"
#include "gui/VrMmPainterScaleV.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/LengthUnit.h"
#include "gui/ui/LengthUnitLabelFactory.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace kelp::layout {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

namespace {

// Falls back to a default rectangle when there is no area or the area has no print area, so the
// display code below can run before a target is set without testing for null each time.
RectDouble printAreaOf(const jobmodel::AbXmlArea *area)
{
    return area ? area->queryPrintArea().value_or(RectDouble()) : RectDouble();
}

// Same fallback as printAreaOf. The scan part of a stored origin can also be the marker NONE_MM,
// which is passed through unchanged, so the roll code has to test for it before doing arithmetic
// with it.
PtDouble originOf(const jobmodel::AbXmlArea *area)
{
    return area ? area->getOrgPosition().value_or(PtDouble()) : PtDouble();
}

} // namespace

// Only stores the key and mode. The rest of the setup calls virtual methods, which would not reach
// the roll or flatbed overrides from a base constructor, so each derived constructor calls
// _initialize() from its own body.
AbLayoutPreviewPanel::AbLayoutPreviewPanel(const QString &key, int mode)
    : gui::AbMappablePanel(key), i_iMode(mode), i_sKey(key)
{
}

AbLayoutPreviewPanel::~AbLayoutPreviewPanel() = default;

// Must run once from the derived constructor. The movement lists are filled before _buildPanel()
// because _createComponents() passes them to the combo box. With a unit other than mm or inch, or
// outside MODE_WORK, both lists stay empty and _getKeyMovValue() yields 0.
void AbLayoutPreviewPanel::_initialize()
{
    i_oPmn = nullptr;
    i_mprJobPainter = std::make_unique<JobPainterMapper>();
    if (i_iMode == MODE_WORK) {
        const int unit = gui::LengthUnit::current();
        if (unit == gui::LengthUnit::IDX_UNIT_LEN_MM || unit == gui::LengthUnit::IDX_UNIT_LEN_INCH) {
            i_stKeyMov_a = PreviewGeometry::movementItems(unit);
            i_dKeyMov_a = PreviewGeometry::movementSteps(unit);
        }
    }
    _buildPanel();
    // i_pnlPreview exists only after _buildPanel() has led to _createComponents(), so this line
    // cannot move up. Only the work mode takes the keyboard focus, as only there can a key move a
    // job.
    i_pnlPreview->forceSetFocusable(i_iMode == MODE_WORK);
    _createScalePainter();
    _createPainter();
}

// The caption, combo box and unit label exist in MODE_WORK alone, and _layoutComponents() looks
// them up under the same condition, so the two tests must stay alike. An empty movement list
// selects index -1, meaning no choice, instead of the usual initial index.
void AbLayoutPreviewPanel::_createComponents()
{
    if (i_iMode == MODE_WORK) {
        QLabel *caption = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_MOVEMENT));
        caption->setParent(this);
        i_mprCmp.addComponent(caption);
        gui::StoppableComboBox *combo = gui::ComboBoxFactory::getInstance()->create(
            QString::fromLatin1(CMB_MOVEMENT), this, 5, i_stKeyMov_a,
            i_stKeyMov_a.isEmpty() ? -1 : PreviewGeometry::MOVEMENT_INITIAL_INDEX);
        combo->setParent(this);
        i_mprCmp.addComponent(combo);
        QLabel *unit =
            gui::LengthUnitLabelFactory::getInstance()->create(QString::fromLatin1(LBL_MOVEMENT_UNIT));
        unit->setParent(this);
        i_mprCmp.addComponent(unit);
    }
    i_pnlPreview = _createPreviewPanel();
    i_pnlPreview->setParent(this);
    i_mprCmp.addComponent(i_pnlPreview);
}

// The movement row is pushed to the right by a leading stretch, and the preview takes the
// remaining height through its stretch factor of 1.
void AbLayoutPreviewPanel::_layoutComponents()
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (i_iMode == MODE_WORK) {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        for (const char *key : {LBL_MOVEMENT, CMB_MOVEMENT, LBL_MOVEMENT_UNIT})
            row->addWidget(qobject_cast<QWidget *>(i_mprCmp.getComponent(QString::fromLatin1(key))));
        box->addLayout(row);
    }
    box->addWidget(i_pnlPreview, 1);
}

void AbLayoutPreviewPanel::update(QObject *, const gui::ComponentEvent &)
{
    // The movement combo is read when a key moves a job; nothing to do on a change.
}

// Turns the combo's current index into a step by looking up the same index in i_dKeyMov_a, so the
// item texts and the steps must keep the same order and length. A missing combo, no selection (-1)
// or an index past the list gives 0, which means no movement.
double AbLayoutPreviewPanel::_getKeyMovValue() const
{
    if (i_iMode == MODE_REFER)
        return 0.0;
    auto *combo = qobject_cast<gui::StoppableComboBox *>(
        i_mprCmp.getComponent(QString::fromLatin1(CMB_MOVEMENT)));
    if (combo == nullptr)
        return 0.0;
    const int index = combo->currentIndex();
    return index >= 0 && index < i_dKeyMov_a.size() ? i_dKeyMov_a[index] : 0.0;
}

// Called by the preview panel after a scroll or a resize, with the scroll bar values and the size
// of the whole view, not of its visible part. Both values are unset until the first report, which
// _setupScalePainter() and forceSetTarget() use to tell whether the view has been measured.
void AbLayoutPreviewPanel::reportViewportSize(const QPoint &viewPosition, const QSize &viewSize)
{
    i_ptViewPosition = viewPosition;
    i_dmViewSize = viewSize;
    _setupScalePainter();
}

void AbLayoutPreviewPanel::reportFocusLost()
{
    i_pnlPreview->forceSetFocusDisp(false);
    // The call is qualified because the panel's own update(QObject *, const ComponentEvent &)
    // hides the repaint method of QWidget.
    i_pnlPreview->QWidget::update();
}

void AbLayoutPreviewPanel::reportFocusGet()
{
    i_pnlPreview->forceSetFocusDisp(true);
    i_pnlPreview->QWidget::update();
}

// Keeps the print and area pointers without owning them, so they must outlive their use here. The
// job painters are rebuilt at once, but the display range, margins and painter lists change only
// with the next _disp().
void AbLayoutPreviewPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                          const JobList &jobs)
{
    i_prmPrint = print;
    i_prmArea = area;
    i_strctEditJob_l = jobs;
    _createJobPainter();
    // Without a report so far the rulers cannot be placed. This adjustment leads to one either
    // way: through the view's resize, or directly when the size stays the same.
    if (!i_ptViewPosition)
        i_pnlPreview->forceViewerSizeAdjust();
}

void AbLayoutPreviewPanel::forceSetPopupMenu(QMenu *menu)
{
    i_oPmn = menu;
}

QMenu *AbLayoutPreviewPanel::getPopupMenu() const
{
    return i_oPmn;
}

void AbLayoutPreviewPanel::forceSetScaleScanLimit(double min, double max)
{
    i_dScaleScanMin = min;
    i_dScaleScanMax = max;
}

void AbLayoutPreviewPanel::forceSetScaleFeedLimit(double min, double max)
{
    i_dScaleFeedMin = min;
    i_dScaleFeedMax = max;
}

// The move limits enter the display range through _getViewerDispRange(), so new values show only
// after the next _disp().
void AbLayoutPreviewPanel::forceSetMoveScanLimit(double min, double max)
{
    i_oMoveLimits.dScanMin = min;
    i_oMoveLimits.dScanMax = max;
}

void AbLayoutPreviewPanel::forceSetMoveFeedLimit(double min, double max)
{
    i_oMoveLimits.dFeedMin = min;
    i_oMoveLimits.dFeedMax = max;
}

void AbLayoutPreviewPanel::forceDisp()
{
    _disp();
}

// Starts from an empty mapper, so painters of jobs no longer in the list disappear. Null jobs and
// jobs without a painter are skipped. A job may lack a motion painter and is still added, under
// its sub directory as the key.
void AbLayoutPreviewPanel::_createJobPainter()
{
    i_mprJobPainter->clear();
    gui::StrategicViewer *viewer = i_pnlPreview ? i_pnlPreview->_getViewer() : nullptr;
    for (const auto &job : i_strctEditJob_l) {
        if (!job)
            continue;
        std::shared_ptr<AbJobPainter> painter =
            JobPainterBuilder::buildJobPainter(i_prmPrint, i_prmArea, job);
        if (!painter)
            continue;
        std::shared_ptr<AbMotionPainter> motion = JobPainterBuilder::buildMotionPainter(painter);
        if (motion)
            motion->setViewer(viewer);
        i_mprJobPainter->addPainter(job->getSubDir(), painter,
                                    JobPainterBuilder::buildSelectionPainter(painter), motion);
    }
}

// Besides returning the size to show, this stores i_dmRBMargin, which the ruler, media and job
// painter setups all read. It therefore has to run before them in _disp(), or they would use the
// margin of the previous display.
DimDouble AbLayoutPreviewPanel::_getViewerDispRange()
{
    RectDouble jobs;
    if (i_prmArea != nullptr)
        jobs = editor::ArrangementCondition::getArrangementRect(i_prmPrint, *i_prmArea,
                                                                 i_strctEditJob_l);
    // The job rectangle goes in by non-const reference and may come back changed, so the display
    // range must be computed after this call and not before it.
    const RectDouble media = _getMediaRect(jobs);
    const PreviewGeometry::Range range = PreviewGeometry::displayRange(jobs, media, i_oMoveLimits);
    i_dmRBMargin = range.oRBMargin;
    return range.oSize;
}

void AbLayoutPreviewPanel::_createScalePainter()
{
    const bool inch = gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH;
    if (_isRoll()) {
        // The cast to the base pointer gives the conditional expression a common type; the inch
        // and mm painters have unrelated shared_ptr types and would not compile together without
        // it.
        i_painterScaleV = inch ? std::shared_ptr<gui::AbPainterScale>(
                                     std::make_shared<gui::VrInchPainterScaleV>())
                               : std::make_shared<gui::VrMmPainterScaleV>();
        i_painterScaleH = inch ? std::shared_ptr<gui::AbPainterScale>(
                                     std::make_shared<gui::VrInchPainterScaleH>())
                               : std::make_shared<gui::VrMmPainterScaleH>();
    } else {
        i_painterScaleV = inch ? std::shared_ptr<gui::AbPainterScale>(
                                     std::make_shared<gui::FlInchPainterScaleV>())
                               : std::make_shared<gui::FlMmPainterScaleV>();
        i_painterScaleH = inch ? std::shared_ptr<gui::AbPainterScale>(
                                     std::make_shared<gui::FlInchPainterScaleH>())
                               : std::make_shared<gui::FlMmPainterScaleH>();
    }
    i_painterScaleV->setMinusScale(true);
    i_painterScaleH->setMinusScale(true);
}

// Reached both from _disp() and from each viewport report. It does nothing until there is an area,
// a reported view and a positive resolution, so an early call is harmless and a later one
// completes the work.
void AbLayoutPreviewPanel::_setupScalePainter()
{
    if (i_prmArea == nullptr || !i_ptViewPosition || !i_dmViewSize)
        return;
    const DimDouble dpi = i_pnlPreview->forceGetDpi();
    if (!(dpi.getWidth() > 0.0))
        return;
    const PtDouble z = _getScaleOrigin();
    // Millimetres become pixels through 25.4 mm per inch. With an origin of 10 mm, a margin of
    // 15.4 mm and 72 dpi, zx is 25.4 * 72 / 25.4 = 72 pixels, so a view 500 pixels wide gives a
    // ruler area of 428.
    const double zx = (z.getX() + i_dmRBMargin.getWidth()) * dpi.getWidth() / 25.4;
    const double zy = (z.getY() + i_dmRBMargin.getHeight()) * dpi.getHeight() / 25.4;
    // The rulers are as long as the view; their zero sits Z from the view's far edges.
    const DimDouble area(i_dmViewSize->width() - zx, i_dmViewSize->height() - zy);
    i_painterScaleV->setDrawArea(QPoint(0, 0), area);
    i_painterScaleH->setDrawArea(QPoint(0, 0), area);
    i_pnlPreview->_getScaleV()->update();
    i_pnlPreview->_getScaleH()->update();
}

// Rebuilds the whole picture from the current target and printer state. The range comes first
// because it sets the margin used by the three setups that follow.
void AbLayoutPreviewPanel::_disp()
{
    i_pnlPreview->forceSetViewerDispRange(_getViewerDispRange());
    _setupScalePainter();
    _setupPainter();
    _setupJobPainter();
    // The setters below add painters to those already present, so without clearing, every
    // redisplay would leave the earlier ones in place as well.
    i_pnlPreview->forceClearViewerPainter();
    i_pnlPreview->forceClearScaleVPainter();
    i_pnlPreview->forceClearScaleHPainter();
    i_pnlPreview->forceSetViewerPainter(_createViewerPainterList());
    i_pnlPreview->forceSetScaleVPainter({i_painterScaleV});
    i_pnlPreview->forceSetScaleHPainter({i_painterScaleH});
    // Comes last because it may change the magnification and so the view's size. The viewport
    // report that results places the rulers again through reportViewportSize(), replacing the
    // values set above from the old size.
    i_pnlPreview->forceDisp();
}

// Roll.

AbVrLayoutPreviewPanel::AbVrLayoutPreviewPanel(const QString &key, int mode)
    : AbLayoutPreviewPanel(key, mode)
{
    _initialize();
}

AbVrLayoutPreviewPanel::~AbVrLayoutPreviewPanel() = default;

AbPreviewPanel *AbVrLayoutPreviewPanel::_createPreviewPanel()
{
    return new VrPreviewPanel(this, QString::fromLatin1(PNL_PREVIEW));
}

// Both media painters are made up front, since the printer can change between one roll and two
// while the panel lives; _createViewerPainterList() picks one at each display.
void AbVrLayoutPreviewPanel::_createPainter()
{
    i_painterMediaSize = std::make_shared<PainterMediaSize>();
    i_painterTwinRoll = std::make_shared<PainterTwinRoll>();
    i_bMadiaSizeError = false;
}

void AbVrLayoutPreviewPanel::mediaStatusChanged()
{
    // Status readings may run on a worker: the redisplay belongs to the GUI thread.
    if (QThread::currentThread() != thread()) {
        // With the panel as context object, the queued call runs in the panel's thread and is
        // dropped if the panel is destroyed first.
        QMetaObject::invokeMethod(this, [this] { _disp(); }, Qt::QueuedConnection);
        return;
    }
    _disp();
}

// Asked anew at each display, by _setupPainter() to place a painter and by
// _createViewerPainterList() to choose one. Both must use this same test, or the painter shown
// would not be the one just placed.
bool AbVrLayoutPreviewPanel::isTwinRoll() const
{
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    return printer->isSupport(QStringLiteral("A_TwinRoll")) && printer->isAutoMediaWidth() &&
           printer->getMedia().iCount > 1;
}

// Gives the shift that centres the jobs across the print area, and 0 when the origin has a real
// scan position. For an area 1000 wide and jobs at 50 with a width of 200, it is 500 - 100 - 50 =
// 350, which moves the jobs to 400..600, around the middle at 500.
double AbVrLayoutPreviewPanel::_getCenteringOffset() const
{
    if (i_prmArea == nullptr)
        return 0.0;
    const PtDouble origin = originOf(i_prmArea);
    if (origin.getX() != jobmodel::AbXmlArea::NONE_MM)
        return 0.0;
    const RectDouble area = printAreaOf(i_prmArea);
    const RectDouble jobs =
        editor::ArrangementCondition::getArrangementRect(i_prmPrint, *i_prmArea, i_strctEditJob_l);
    return area.getWidth() / 2.0 - jobs.getWidth() / 2.0 - jobs.getX();
}

RectDouble AbVrLayoutPreviewPanel::_getMediaRect(RectDouble &jobs) const
{
    return PreviewGeometry::rollMedia(printAreaOf(i_prmArea), originOf(i_prmArea),
                                      IfPreviewPrinter::get()->getValidScan(), jobs);
}

// The marker NONE_MM is not a distance, so it counts as 0 here instead of entering the sum.
PtDouble AbVrLayoutPreviewPanel::_getScaleOrigin() const
{
    const RectDouble area = printAreaOf(i_prmArea);
    const PtDouble origin = originOf(i_prmArea);
    const double x = origin.getX() == jobmodel::AbXmlArea::NONE_MM ? 0.0 : origin.getX();
    return PtDouble(area.getX() + x, area.getY() + origin.getY());
}

void AbVrLayoutPreviewPanel::_setupPainter()
{
    const RectDouble area = printAreaOf(i_prmArea);
    const PtDouble origin = originOf(i_prmArea);
    const DimDouble rb = i_dmRBMargin;
    if (isTwinRoll()) {
        const IfPreviewPrinter::Media media = IfPreviewPrinter::get()->getMedia();
        // Leaving the margin aside, the first rectangle runs from dOrgPosLeft to the right edge of
        // the print area, the second from the left edge of the print area to dValidAreaRight. With
        // an area at 20 of width 1500, dOrgPosLeft 700 and dValidAreaRight 650, they cover
        // 700..1520 and 20..650.
        i_painterTwinRoll->setPrintArea(
            RectDouble(rb.getWidth() + media.dOrgPosLeft, rb.getHeight() + area.getY(),
                       area.getX() + area.getWidth() - media.dOrgPosLeft, 0.0),
            RectDouble(rb.getWidth() + area.getX(), rb.getHeight() + area.getY(),
                       media.dValidAreaRight - area.getX(), 0.0));
    } else {
        // A height of NONE_MM marks a medium without a fixed length. The painter gets height 0 and
        // the flag, so the marker is never used as a measure.
        const bool endless = area.getHeight() == jobmodel::AbXmlArea::NONE_MM;
        i_painterMediaSize->setPrintArea(RectDouble(area.getX() + rb.getWidth(),
                                                    area.getY() + rb.getHeight(), area.getWidth(),
                                                    endless ? 0.0 : area.getHeight()),
                                         endless);
    }
    const double feed = PreviewGeometry::anchorFraction(origin.getY(), area.getHeight());
    // Without a scan position the view is anchored at the middle. The preview multiplies the
    // fraction by the scrollable length: 0.5 with a view of 1000 and 400 visible puts the scroll
    // bar at 300.
    if (origin.getX() == jobmodel::AbXmlArea::NONE_MM)
        i_pnlPreview->forceSetDispOrg(PtDouble(0.5, feed));
    else
        i_pnlPreview->forceSetDispOrg(
            PtDouble(PreviewGeometry::anchorFraction(origin.getX(), area.getWidth()), feed));
}

void AbVrLayoutPreviewPanel::_setupJobPainter()
{
    // The cast gives null for a missing area or one of another type, and the offset is then 0. It
    // is also 0 when the roll area does not ask for centring, whatever _getCenteringOffset() would
    // return.
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea);
    i_mprJobPainter->setCenteringOffset(roll && roll->isScanCentering() ? _getCenteringOffset()
                                                                        : 0.0);
    i_mprJobPainter->setRBMargin(i_dmRBMargin);
}

QList<AbLayoutPreviewPanel::PainterPtr> AbVrLayoutPreviewPanel::_createViewerPainterList()
{
    QList<PainterPtr> painters;
    if (isTwinRoll())
        painters.append(i_painterTwinRoll);
    else
        painters.append(i_painterMediaSize);
    painters.append(i_mprJobPainter->getPainter());
    return painters;
}

// Flatbed.

AbFlLayoutPreviewPanel::AbFlLayoutPreviewPanel(const QString &key, int mode)
    : AbLayoutPreviewPanel(key, mode), i_infArea(InfAreaFactory::getInstance().create())
{
    // i_infArea is created in the initializer list, before this call, because
    // _createPreviewPanel() passes its raw pointer to the preview panel, which does not own it.
    _initialize();
}

AbFlLayoutPreviewPanel::~AbFlLayoutPreviewPanel() = default;

AbPreviewPanel *AbFlLayoutPreviewPanel::_createPreviewPanel()
{
    return new FlPreviewPanel(this, QString::fromLatin1(PNL_PREVIEW), i_infArea.get());
}

void AbFlLayoutPreviewPanel::_createPainter()
{
    i_painterTableArea = std::make_shared<PainterTableArea>();
    i_painterPrintArea = std::make_shared<PainterPrintArea>();
    i_painterOrigin = std::make_shared<PainterOrigin>();
    i_painterLedPointer = std::make_shared<PainterLedPointer>();
    i_painterRegisterMark = std::make_shared<PainterRegisterMark>();
}

// The painter exists from construction on, so the state can be set whether or not the printer's
// functions currently put this painter in the viewer's list.
void AbFlLayoutPreviewPanel::forceSetRegisterMarkState(int state)
{
    i_painterRegisterMark->forceSetRegisterMarkState(state);
}

void AbFlLayoutPreviewPanel::forceSetLedState(int state)
{
    i_painterLedPointer->forceSetLedState(state);
}

void AbFlLayoutPreviewPanel::forceSetImageOriginPoint(double scan, double feed)
{
    i_painterLedPointer->forceSetImageOriginPoint(scan, feed);
}

void AbFlLayoutPreviewPanel::forceGetRegisterMark()
{
    i_painterRegisterMark->forceGetRegisterMark();
}

void AbFlLayoutPreviewPanel::forceGetLed()
{
    i_painterLedPointer->forceGetLed();
}

DimDouble AbFlLayoutPreviewPanel::_getRests() const
{
    return i_infArea ? DimDouble(i_infArea->getTableRightRest(), i_infArea->getTableBottomRest())
                     : DimDouble();
}

// Places the table relative to the origin, hence the negative position. With a print area at 10,
// an origin of 5 and a right rest of 20, the table starts at -35. The sums are those of
// _getScaleOrigin() with the sign reversed, so a change to one must be made in the other. The job
// rectangle is left as it is.
RectDouble AbFlLayoutPreviewPanel::_getMediaRect(RectDouble &) const
{
    const RectDouble area = printAreaOf(i_prmArea);
    const PtDouble origin = originOf(i_prmArea);
    const DimDouble rests = _getRests();
    const DimDouble table = i_infArea ? i_infArea->getTableSize() : DimDouble();
    return RectDouble(-(area.getX() + origin.getX() + rests.getWidth()),
                      -(area.getY() + origin.getY() + rests.getHeight()), table.getWidth(),
                      table.getHeight());
}

PtDouble AbFlLayoutPreviewPanel::_getScaleOrigin() const
{
    const RectDouble area = printAreaOf(i_prmArea);
    const PtDouble origin = originOf(i_prmArea);
    const DimDouble rests = _getRests();
    return PtDouble(area.getX() + origin.getX() + rests.getWidth(),
                    area.getY() + origin.getY() + rests.getHeight());
}

// Everything is shifted by the margin. The table sits directly at it, and the print area is
// further in by the table's rests and its own offset: with a margin of 5, a rest of 20 and an
// offset of 10, it starts at 35.
void AbFlLayoutPreviewPanel::_setupPainter()
{
    const RectDouble area = printAreaOf(i_prmArea);
    const PtDouble origin = originOf(i_prmArea);
    const DimDouble rests = _getRests();
    const DimDouble rb = i_dmRBMargin;
    const DimDouble table = i_infArea ? i_infArea->getTableSize() : DimDouble();
    i_painterTableArea->setTableArea(
        RectDouble(rb.getWidth(), rb.getHeight(), table.getWidth(), table.getHeight()));
    const RectDouble print(area.getX() + rests.getWidth() + rb.getWidth(),
                           area.getY() + rests.getHeight() + rb.getHeight(), area.getWidth(),
                           area.getHeight());
    i_painterPrintArea->setPrintArea(print);
    i_painterOrigin->setOrign(print, origin);
    // The same sum of rests and margin goes to the job painters in _setupJobPainter(), which keeps
    // the LED pointer, the register marks and the jobs on one base.
    const DimDouble marks(rests.getWidth() + rb.getWidth(), rests.getHeight() + rb.getHeight());
    i_painterLedPointer->setRBMargin(marks);
    i_painterRegisterMark->setRBMargin(marks);
    i_pnlPreview->forceSetDispOrg(
        PtDouble(PreviewGeometry::anchorFraction(origin.getX(), area.getWidth()),
                 PreviewGeometry::anchorFraction(origin.getY(), area.getHeight())));
}

void AbFlLayoutPreviewPanel::_setupJobPainter()
{
    const DimDouble rests = _getRests();
    // Centring applies to rolls only, so the flatbed sets the offset to 0 explicitly.
    i_mprJobPainter->setCenteringOffset(0.0);
    i_mprJobPainter->setRBMargin(DimDouble(rests.getWidth() + i_dmRBMargin.getWidth(),
                                           rests.getHeight() + i_dmRBMargin.getHeight()));
}

QList<AbLayoutPreviewPanel::PainterPtr> AbFlLayoutPreviewPanel::_createViewerPainterList()
{
    QList<PainterPtr> painters{i_painterTableArea, i_painterPrintArea, i_painterOrigin};
    painters.append(i_mprJobPainter->getPainter());
    // At most one of the two position aids is shown. A printer that supports both gets the LED
    // pointer, as it is tested first.
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    if (printer->isSupport(QStringLiteral("A_PositionAdjustmentLED")))
        painters.append(i_painterLedPointer);
    else if (printer->isSupport(QStringLiteral("A_PositionAdjustmentRegisterMark")))
        painters.append(i_painterRegisterMark);
    return painters;
}

} // namespace kelp::layout
