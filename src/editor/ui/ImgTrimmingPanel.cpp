/*
 * Turns spinner input and mouse drags into trims of one job and keeps those trims within size
 * limits. Both inputs take the same path: the source-side trim is written, the stored side it maps
 * to under the job's rotation and mirroring is corrected, and the spinners are refilled from the
 * job, so they show the corrected result. The job's edit parameters are the shared state, and the
 * preview's frame painter is created for the same job. After forceSetTarget() the caller needs
 * forceDisp() to correct, show and enable the new target.
 */
#include "editor/ui/ImgTrimmingPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfImgMediator.h"
#include "editor/ui/EditSpinnerUtil.h"
#include "editor/ui/IfTrimmingPainters.h"
#include "editor/ui/TrimmingMouseAdapter.h"
#include "editor/ui/TrimmingMouseMotionAdapter.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerPanel.h"
#include "gui/ui/ViewerPanelFactory.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/SizeCalc.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <cmath>

namespace kelp::editor {

using foundation::DimDouble;
using jobmodel::XmlEdit;

namespace {

// [source side][rotation index]: the stored side; the left and right rows have a mirrored twin.
constexpr int c_aTrimSide[6][4] = {
    {ImgTrimmingPanel::IDX_CHG_TOP, ImgTrimmingPanel::IDX_CHG_LEFT, ImgTrimmingPanel::IDX_CHG_BOTTOM,
     ImgTrimmingPanel::IDX_CHG_RIGHT},
    {ImgTrimmingPanel::IDX_CHG_BOTTOM, ImgTrimmingPanel::IDX_CHG_RIGHT, ImgTrimmingPanel::IDX_CHG_TOP,
     ImgTrimmingPanel::IDX_CHG_LEFT},
    {ImgTrimmingPanel::IDX_CHG_LEFT, ImgTrimmingPanel::IDX_CHG_BOTTOM, ImgTrimmingPanel::IDX_CHG_RIGHT,
     ImgTrimmingPanel::IDX_CHG_TOP},
    {ImgTrimmingPanel::IDX_CHG_RIGHT, ImgTrimmingPanel::IDX_CHG_TOP, ImgTrimmingPanel::IDX_CHG_LEFT,
     ImgTrimmingPanel::IDX_CHG_BOTTOM},
    {ImgTrimmingPanel::IDX_CHG_RIGHT, ImgTrimmingPanel::IDX_CHG_TOP, ImgTrimmingPanel::IDX_CHG_LEFT,
     ImgTrimmingPanel::IDX_CHG_BOTTOM},
    {ImgTrimmingPanel::IDX_CHG_LEFT, ImgTrimmingPanel::IDX_CHG_BOTTOM, ImgTrimmingPanel::IDX_CHG_RIGHT,
     ImgTrimmingPanel::IDX_CHG_TOP},
};

// Sides here are stored sides, not source sides; callers holding a source side map it with
// rotateChangeIndex() first. A value other than top, bottom or left is taken as right, as in the
// other side switches with a default branch.
std::optional<double> storedTrimOf(const XmlEdit &edit, int side)
{
    switch (side) {
    case ImgTrimmingPanel::IDX_CHG_TOP:
        return edit.getTrimTop();
    case ImgTrimmingPanel::IDX_CHG_BOTTOM:
        return edit.getTrimBottom();
    case ImgTrimmingPanel::IDX_CHG_LEFT:
        return edit.getTrimLeft();
    default:
        return edit.getTrimRight();
    }
}

void setStoredTrim(XmlEdit &edit, int side, double mm)
{
    switch (side) {
    case ImgTrimmingPanel::IDX_CHG_TOP:
        edit.setTrimTop(mm);
        break;
    case ImgTrimmingPanel::IDX_CHG_BOTTOM:
        edit.setTrimBottom(mm);
        break;
    case ImgTrimmingPanel::IDX_CHG_LEFT:
        edit.setTrimLeft(mm);
        break;
    default:
        edit.setTrimRight(mm);
        break;
    }
}

int oppositeTrimSide(int side)
{
    switch (side) {
    case ImgTrimmingPanel::IDX_CHG_TOP:
        return ImgTrimmingPanel::IDX_CHG_BOTTOM;
    case ImgTrimmingPanel::IDX_CHG_BOTTOM:
        return ImgTrimmingPanel::IDX_CHG_TOP;
    case ImgTrimmingPanel::IDX_CHG_LEFT:
        return ImgTrimmingPanel::IDX_CHG_RIGHT;
    default:
        return ImgTrimmingPanel::IDX_CHG_LEFT;
    }
}

} // namespace

ImgTrimmingPanel::ImgTrimmingPanel(ImageEditState *state, IfImgMediator *mediator,
                                   QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrImg(mediator)
{
    // Building comes first because the mouse listeners attach to the viewer it creates. The
    // closing forceDisp() runs without a job, so it corrects nothing and leaves the panel
    // disabled.
    _buildPanel();
    i_lsnrMouse = new TrimmingMouseAdapter(this);
    i_lsnrMotion = new TrimmingMouseMotionAdapter(this);
    i_pnlViewer->getViewer()->addMouseListener(i_lsnrMouse);
    i_pnlViewer->getViewer()->addMouseMotionListener(i_lsnrMotion);
    forceDisp();
}

ImgTrimmingPanel::~ImgTrimmingPanel() = default;

void ImgTrimmingPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    // update() recognises a source by these same keys, so a spinner must keep the key that its
    // branch there tests.
    i_pnlViewer = gui::ViewerPanelFactory::getInstance()->create(QString::fromLatin1(PNL_VIEWER), this);
    i_lblTop = labels->create(QString::fromLatin1(LBL_TOP));
    i_spnTop = lengths->create(QString::fromLatin1(SPI_TOP), this, 2, 8);
    i_lblBottom = labels->create(QString::fromLatin1(LBL_BOTTOM));
    i_spnBottom = lengths->create(QString::fromLatin1(SPI_BOTTOM), this, 2, 8);
    i_lblLeft = labels->create(QString::fromLatin1(LBL_LEFT));
    i_spnLeft = lengths->create(QString::fromLatin1(SPI_LEFT), this, 2, 8);
    i_lblRight = labels->create(QString::fromLatin1(LBL_RIGHT));
    i_spnRight = lengths->create(QString::fromLatin1(SPI_RIGHT), this, 2, 8);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             i_pnlViewer, i_lblTop, i_spnTop, i_lblBottom, i_spnBottom, i_lblLeft, i_spnLeft,
             i_lblRight, i_spnRight})
        i_mprCmp.addComponent(widget);
}

void ImgTrimmingPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_pnlViewer, 0, 0);
    // The preview row takes the spare height, so the spinners below keep their natural size.
    grid->setRowStretch(0, 1);
    auto *trims = new QGridLayout();
    int row = 0;
    for (auto [label, spinner] : {std::pair<QLabel *, QWidget *>{i_lblTop, i_spnTop},
                                  {i_lblBottom, i_spnBottom},
                                  {i_lblLeft, i_spnLeft},
                                  {i_lblRight, i_spnRight}}) {
        trims->addWidget(label, row, 0, west);
        trims->addWidget(spinner, row, 1, west);
        ++row;
    }
    // The empty third column absorbs spare width, which keeps each spinner next to its label.
    trims->setColumnStretch(2, 1);
    grid->addLayout(trims, 1, 0, Qt::AlignTop);
}

void ImgTrimmingPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    // An exception thrown while a change is handled ends here instead of passing into the event
    // code that called. Names not listed are ignored.
    try {
        if (name == QLatin1String(PNL_VIEWER))
            _updateViewerPanel();
        else if (name == QLatin1String(SPI_TOP))
            _updateTrim(IDX_CHG_TOP);
        else if (name == QLatin1String(SPI_BOTTOM))
            _updateTrim(IDX_CHG_BOTTOM);
        else if (name == QLatin1String(SPI_LEFT))
            _updateTrim(IDX_CHG_LEFT);
        else if (name == QLatin1String(SPI_RIGHT))
            _updateTrim(IDX_CHG_RIGHT);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Replaces the job and its painters but neither corrects, shows nor reports anything. A job
// without edit parameters counts as no job, so the other methods test only i_strctEditJob before
// using them.
void ImgTrimmingPanel::forceSetTarget(const jobmodel::XmlPrint *printParams,
                                      const std::shared_ptr<EditJobStructure> &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
    gui::StrategicViewer *viewer = i_pnlViewer->getViewer();
    viewer->clearPainter();
    viewer->clearOverlayPainter();
    if (i_strctEditJob) {
        IfTrimmingPainters &painters = IfTrimmingPainters::getInstance();
        i_painterTrimmingJob = painters.createJobPainter(printParams, i_strctEditJob);
        i_painterTrimming = painters.createFramePainter(i_strctEditJob);
        viewer->addPainter(i_painterTrimmingJob);
        // The frame follows the mouse, so it is drawn above the cached page.
        viewer->addOverlayPainter(i_painterTrimming);
    } else {
        // With no frame painter left, _repaintFrame() does nothing.
        i_painterTrimmingJob.reset();
        i_painterTrimming.reset();
    }
}

// This limit and the two below only store a value: trims already in the job are held to it at the
// next correction, for example by forceDisp() or forceCrctTriming().
void ImgTrimmingPanel::forceSetOrgSizeLimit(double min)
{
    i_dMinOrgSize = min;
}

void ImgTrimmingPanel::forceSetJobScanLimit(double min)
{
    i_dMinJobScan = min;
}

void ImgTrimmingPanel::forceSetJobFeedLimit(double min)
{
    i_dMinJobFeed = min;
}

// The correction runs before _disp(), so the spinners never show a trim that is about to change.
// It may write to the job, yet nothing is reported to the mediator from here.
void ImgTrimmingPanel::forceDisp()
{
    if (i_strctEditJob)
        _crctAll();
    _disp();
    _updateViewerPanel();
    i_pnlViewer->getViewer()->update();
    _setEnabled();
}

void ImgTrimmingPanel::forceCrctTriming()
{
    if (i_strctEditJob)
        _crctAll();
}

// The order decides which side gives way, since each correction measures against the current
// opposite trim. With height 100, limits of 1 and a ratio of 100 %, top 70 and bottom 60 overlap
// by 30: bottom goes first and drops to 29, then top finds 1 mm left and stays at 70.
void ImgTrimmingPanel::_crctAll()
{
    for (int side : {IDX_CHG_BOTTOM, IDX_CHG_TOP, IDX_CHG_RIGHT, IDX_CHG_LEFT})
        _crctTriming(side);
}

// Lowers one stored trim until both the output and the source keep their minimum length, without
// touching the opposite trim. Example: size 100, opposite trim 50, this trim 60, limits 1, ratio
// 200 %. The remainder is -10, so the trim drops by 11 to 49; the 1 mm left is only 0.5 mm of
// source, so it drops by a further 0.5 * 2 to 48. Needs a job to be set.
void ImgTrimmingPanel::_crctTriming(int side)
{
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    // Top and bottom are measured against the height and the feed limit, left and right against
    // the width and the scan limit.
    const bool feed = side == IDX_CHG_TOP || side == IDX_CHG_BOTTOM;
    const DimDouble scale = edit.getScale().value_or(DimDouble());
    const DimDouble ratio = edit.getScaleRatio().value_or(DimDouble(100.0, 100.0));
    const double size = feed ? scale.getHeight() : scale.getWidth();
    const double percent = feed ? ratio.getHeight() : ratio.getWidth();
    const double minimum = feed ? i_dMinJobFeed : i_dMinJobScan;
    const std::optional<double> stored = storedTrimOf(edit, side);
    // An unset trim counts as 0 here and in the comparison at the end, so it stays unset when the
    // result is 0.
    double t = stored.value_or(0.0);
    const double o = storedTrimOf(edit, oppositeTrimSide(side)).value_or(0.0);
    if (t < 0.0) {
        t = 0.0;
    } else {
        const double remaining = size - t - o;
        if (minimum > remaining) {
            // The trim gives up exactly the shortfall. If that would take it below 0, it stops
            // there, and the rest can only come from correcting the opposite side.
            t -= minimum - remaining;
            if (t < 0.0)
                t = 0.0;
        }
        // A zero ratio leaves no source length to keep.
        if (percent != 0.0 && std::isfinite(percent)) {
            // Dividing by the ratio turns the output remainder into source length. The shortfall
            // below is multiplied by it again, because the trim being lowered is in output mm.
            const double sourceRemaining = (size - t - o) / (percent / 100.0);
            if (i_dMinOrgSize > sourceRemaining) {
                t -= (i_dMinOrgSize - sourceRemaining) * percent / 100.0;
                if (t < 0.0)
                    t = 0.0;
            }
        }
    }
    // An unchanged trim is not written, so a document nobody edited stays as it was.
    if (t != stored.value_or(0.0))
        setStoredTrim(edit, side, t);
}

// The rotation picks the column and the source side the row; mirroring matters only for left and
// right. At 90 degrees a source top maps to the stored left either way, while a source left maps
// to the stored bottom, or to the stored top when mirrored.
int ImgTrimmingPanel::rotateChangeIndex(int side, int rotation, bool mirrored)
{
    int column;
    switch (rotation) {
    case 0:
        column = 0;
        break;
    case 90:
        column = 1;
        break;
    case 180:
        column = 2;
        break;
    case 270:
        column = 3;
        break;
    default:
        return side;
    }
    switch (side) {
    case IDX_CHG_TOP:
        return c_aTrimSide[0][column];
    case IDX_CHG_BOTTOM:
        return c_aTrimSide[1][column];
    case IDX_CHG_LEFT:
        return c_aTrimSide[mirrored ? 3 : 2][column];
    case IDX_CHG_RIGHT:
        return c_aTrimSide[mirrored ? 5 : 4][column];
    default:
        return side;
    }
}

int ImgTrimmingPanel::_getRotateChangeIndex(int side) const
{
    // Needs a job; an unset rotation counts as 0 and an unset mirror flag as not mirrored.
    const XmlEdit &edit = *i_strctEditJob->getEditParam();
    return rotateChangeIndex(side, edit.getRotate().value_or(0), edit.getMirror().value_or(false));
}

// Guards the paths that write source trims, and lets processMouseDragged() use the spool info
// without testing it again. An unset ratio counts as 100 %, so it does not block trimming; zero,
// negative, infinite or NaN sizes and ratios do.
bool ImgTrimmingPanel::_isTrimmable() const
{
    if (!i_strctEditJob || !i_strctEditJob->getSpoolInfo())
        return false;
    const DimDouble page = i_strctEditJob->getSpoolInfo()->queryPaperSizeMm();
    const DimDouble ratio =
        i_strctEditJob->getEditParam()->getScaleRatio().value_or(DimDouble(100.0, 100.0));
    const auto usable = [](double v) { return std::isfinite(v) && v > 0.0; };
    return usable(page.getWidth()) && usable(page.getHeight()) && usable(ratio.getWidth()) &&
           usable(ratio.getHeight());
}

double ImgTrimmingPanel::_getOrgTrim(int side) const
{
    const XmlEdit &edit = *i_strctEditJob->getEditParam();
    switch (side) {
    case IDX_CHG_TOP:
        return edit.getOrgTrimTop();
    case IDX_CHG_BOTTOM:
        return edit.getOrgTrimBottom();
    case IDX_CHG_LEFT:
        return edit.getOrgTrimLeft();
    default:
        return edit.getOrgTrimRight();
    }
}

void ImgTrimmingPanel::_setOrgTrim(int side, double mm)
{
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    switch (side) {
    case IDX_CHG_TOP:
        edit.setOrgImageTrimTop(mm);
        break;
    case IDX_CHG_BOTTOM:
        edit.setOrgImageTrimBottom(mm);
        break;
    case IDX_CHG_LEFT:
        edit.setOrgImageTrimLeft(mm);
        break;
    default:
        edit.setOrgImageTrimRight(mm);
        break;
    }
}

// Takes one spinner's value into the job. Only the stored side it maps to is corrected, so an
// excessive entry is cut back itself instead of pushing the opposite trim.
void ImgTrimmingPanel::_updateTrim(int side)
{
    if (!i_strctEditJob)
        return;
    gui::AbLengthSpinnerExPanel &spinner = side == IDX_CHG_TOP      ? *i_spnTop
                                           : side == IDX_CHG_BOTTOM ? *i_spnBottom
                                           : side == IDX_CHG_LEFT   ? *i_spnLeft
                                                                    : *i_spnRight;
    // The comparison uses the same floor of 0 as _disp(), so a negative trim that shows as 0 is
    // not rewritten just because its spinner fires.
    if (EditSpinnerUtil::showsLength(spinner, std::max(0.0, _getOrgTrim(side))))
        return;
    // The entry is refused by filling the spinners from the job again.
    if (!_isTrimmable()) {
        _disp();
        return;
    }
    _setOrgTrim(side, spinner.getLength());
    _crctTriming(_getRotateChangeIndex(side));
    i_mdtrImg->reportChangeTriming();
    // Shown after the correction, so an entry beyond the limit is replaced by the value actually
    // kept.
    _disp();
    _repaintFrame();
}

void ImgTrimmingPanel::processMousePressed(const QPoint &point, gui::StrategicViewer *canvas)
{
    (void)canvas;
    if (!i_strctEditJob)
        return;
    // The anchor stays fixed for the whole gesture. Clearing the flag lets the release tell a
    // plain click from a drag.
    i_bDragged = false;
    i_ptAnchor = point;
}

// Recomputes all four trims from the anchor and the current pointer on every move, so the
// rectangle follows the mouse in any direction. The job changes on each move, but the mediator
// hears of it only on release.
void ImgTrimmingPanel::processMouseDragged(const QPoint &point, gui::StrategicViewer *canvas)
{
    if (!i_strctEditJob || !canvas || !_isTrimmable())
        return;
    i_bDragged = true;
    _repaintFrame();
    const DimDouble dpi = canvas->getDpi();
    // Without a usable resolution, dots cannot be converted to mm. The gesture already counts as a
    // drag by now, so its release does not clear the trims.
    if (dpi.getWidth() <= 0.0 || dpi.getHeight() <= 0.0)
        return;
    using foundation::SizeCalc;
    const double anchorX = SizeCalc::mm(i_ptAnchor.x(), dpi.getWidth());
    const double anchorY = SizeCalc::mm(i_ptAnchor.y(), dpi.getHeight());
    const double offsetX = SizeCalc::mm(point.x() - i_ptAnchor.x(), dpi.getWidth());
    const double offsetY = SizeCalc::mm(point.y() - i_ptAnchor.y(), dpi.getHeight());
    const DimDouble page = i_strctEditJob->getSpoolInfo()->queryPaperSizeMm();
    const double w = page.getWidth(), h = page.getHeight();
    // Each trim is corrected as soon as it is written, so a pointer beyond the page edge, which
    // gives a negative trim, ends up at 0.
    const auto apply = [this](int side, double mm) {
        _setOrgTrim(side, mm);
        _crctTriming(_getRotateChangeIndex(side));
    };
    // The anchored side is written first, so the moving side is corrected against its new value.
    // On a page 210 wide with the anchor at 50, dragging to 30 gives right 160 and left 30;
    // dragging to 80 gives left 50 and right 130. The kept strip lies between anchor and pointer
    // in both cases.
    if (offsetX < 0.0) {
        apply(IDX_CHG_RIGHT, w - anchorX);
        apply(IDX_CHG_LEFT, anchorX + offsetX);
    } else {
        apply(IDX_CHG_LEFT, anchorX);
        apply(IDX_CHG_RIGHT, w - anchorX - offsetX);
    }
    if (offsetY < 0.0) {
        apply(IDX_CHG_BOTTOM, h - anchorY);
        apply(IDX_CHG_TOP, anchorY + offsetY);
    } else {
        apply(IDX_CHG_TOP, anchorY);
        apply(IDX_CHG_BOTTOM, h - anchorY - offsetY);
    }
    _disp();
    _repaintFrame();
}

// Ends a gesture with one report, whether it was a drag or a click.
void ImgTrimmingPanel::processMouseReleased()
{
    if (!i_strctEditJob)
        return;
    if (!i_bDragged) {
        _repaintFrame();
        XmlEdit &edit = *i_strctEditJob->getEditParam();
        // The stored sides are written directly: with all four at 0, rotation and mirroring make
        // no difference, and 0 is already the lowest value the correction allows.
        edit.setTrimTop(0.0);
        edit.setTrimBottom(0.0);
        edit.setTrimLeft(0.0);
        edit.setTrimRight(0.0);
        _disp();
        _repaintFrame();
    }
    i_bDragged = false;
    i_mdtrImg->reportChangeTriming();
}

void ImgTrimmingPanel::_repaintFrame()
{
    if (i_painterTrimming)
        i_pnlViewer->getViewer()->repaintOverlay();
}

void ImgTrimmingPanel::_disp()
{
    // The array is indexed by side below, so its order must match IDX_CHG_TOP to IDX_CHG_RIGHT, 0
    // to 3. The listeners are stopped while it is filled, so that showing a value does not come
    // back through update() as an edit.
    gui::AbLengthSpinnerExPanel *spinners[] = {i_spnTop, i_spnBottom, i_spnLeft, i_spnRight};
    for (gui::AbLengthSpinnerExPanel *spinner : spinners)
        spinner->stopListener();
    for (int side : {IDX_CHG_TOP, IDX_CHG_BOTTOM, IDX_CHG_LEFT, IDX_CHG_RIGHT}) {
        // A negative trim of an older document shows as none.
        EditSpinnerUtil::setLength(*spinners[side], i_strctEditJob
                                                        ? std::optional(std::max(0.0, _getOrgTrim(side)))
                                                        : std::nullopt);
    }
    for (gui::AbLengthSpinnerExPanel *spinner : spinners)
        spinner->startListener();
}

void ImgTrimmingPanel::_updateViewerPanel()
{
    // The size is set only when the job has spool info; a false from setViewerSize() hides the
    // preview just as a missing job does.
    const bool shown = i_strctEditJob && i_strctEditJob->getSpoolInfo() &&
                       i_pnlViewer->setViewerSize(i_strctEditJob->getSpoolInfo()->queryPaperSizeMm());
    i_pnlViewer->getViewer()->setVisible(shown);
}

void ImgTrimmingPanel::_setEnabled()
{
    const bool any = i_strctEditJob != nullptr;
    i_pnlViewer->setEnabled(any);
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnTop, i_spnBottom, i_spnLeft, i_spnRight})
        spinner->setEnabled(any);
}

} // namespace kelp::editor
