// The editing layout previews of roll and flatbed printers.
#include "layout/ui/AbFlLayPrevPanel.h"
#include "layout/ui/AbVrLayPrevPanel.h"

#include "layout/AreaPainters.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/JobPainterMapper.h"
#include "layout/MarkPainters.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/LayPrevEditing.h"

#include "editor/EditJobStructure.h"
#include "editor/IfLayoutMediator.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

namespace kelp::layout {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

// Roll.

AbVrLayPrevPanel::AbVrLayPrevPanel(editor::IfLayoutMediator *mediator, const QString &key)
    : AbVrLayoutPreviewPanel(key, MODE_WORK),
      i_oEditing(std::make_unique<LayPrevEditing>(*this, *this, mediator, true)),
      i_painterReferenceLine(std::make_shared<PainterReferenceLine>())
{
    // Only the working constructor attaches the input adapters. The call waits for the body
    // because by then the base and the members of this class are built.
    i_oEditing->initialize();
}

// The editing object is made here too, with no mediator, so the forwarding methods below can call
// it without a null check. initialize() is left out, so this constructor attaches no input
// adapters.
AbVrLayPrevPanel::AbVrLayPrevPanel(const QString &key)
    : AbVrLayoutPreviewPanel(key, MODE_REFER),
      i_oEditing(std::make_unique<LayPrevEditing>(*this, *this, nullptr, true)),
      i_painterReferenceLine(std::make_shared<PainterReferenceLine>())
{
}

// Defaulted here, where LayPrevEditing is a complete type, because the unique_ptr has to delete
// it.
AbVrLayPrevPanel::~AbVrLayPrevPanel() = default;

void AbVrLayPrevPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                      const AbLayoutPreviewPanel::JobList &jobs, editor::ImageEditJobMapper *selection)
{
    // The selection model goes in before the base takes the jobs: createJobPainter() sets the
    // selection frames from the model in use when the painters are rebuilt, so the other order
    // could frame the new jobs by the old selection.
    i_oEditing->setSelectionModel(selection);
    AbVrLayoutPreviewPanel::forceSetTarget(print, area, jobs);
}

void AbVrLayPrevPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                      const AbLayoutPreviewPanel::JobList &jobs)
{
    AbVrLayoutPreviewPanel::forceSetTarget(print, area, jobs);
}

void AbVrLayPrevPanel::forceSetScaleScanLimit(double min, double max)
{
    // The qualified name is what reaches the base implementation; an unqualified call would come
    // back to this method and never end.
    AbLayoutPreviewPanel::forceSetScaleScanLimit(min, max);
}

void AbVrLayPrevPanel::forceSetScaleFeedLimit(double min, double max)
{
    AbLayoutPreviewPanel::forceSetScaleFeedLimit(min, max);
}

void AbVrLayPrevPanel::forceSetPopupMenu(QMenu *menu)
{
    AbLayoutPreviewPanel::forceSetPopupMenu(menu);
}

void AbVrLayPrevPanel::forceDisp()
{
    _disp();
}

void AbVrLayPrevPanel::showPopup(QWidget *component, int x, int y)
{
    i_oEditing->showPopup(component, x, y);
}

void AbVrLayPrevPanel::reportKeyPressed(int key)
{
    i_oEditing->reportKeyPressed(key);
}

void AbVrLayPrevPanel::reportFocusLost()
{
    // Focus changes, unlike key, mouse and popup calls, go to the base preview and not to the
    // editing object.
    AbLayoutPreviewPanel::reportFocusLost();
}

void AbVrLayPrevPanel::reportFocusGet()
{
    AbLayoutPreviewPanel::reportFocusGet();
}

void AbVrLayPrevPanel::changeSelected(const QPoint &point, Qt::MouseButton button,
                                      Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer)
{
    i_oEditing->changeSelected(point, button, modifiers, viewer);
}

void AbVrLayPrevPanel::changeOffset(const QPoint &point, gui::StrategicViewer *viewer)
{
    i_oEditing->changeOffset(point, viewer);
}

void AbVrLayPrevPanel::changeEnd()
{
    i_oEditing->changeEnd();
}

void AbVrLayPrevPanel::_createJobPainter()
{
    // The base makes the job painters first, since the editing object then puts the selection
    // frames on them.
    AbVrLayoutPreviewPanel::_createJobPainter();
    if (i_oEditing)
        i_oEditing->createJobPainter();
}

std::shared_ptr<editor::EditJobStructure> AbVrLayPrevPanel::_getSealJob() const
{
    // A job is given only when the list holds exactly one and it is not null, so a seal job beside
    // a second job yields null.
    if (i_strctEditJob_l.size() != 1 || !i_strctEditJob_l.first())
        return nullptr;
    // An unset panel type is compared as 0. A non-null result guarantees edit parameters, which
    // _setupPainter() relies on when it calls through getEditParam() unchecked.
    const jobmodel::XmlEdit *edit = i_strctEditJob_l.first()->getEditParam();
    return edit && edit->getPanelType().value_or(0) == jobmodel::XmlEdit::IDX_PANEL_SEAL
               ? i_strctEditJob_l.first()
               : nullptr;
}

void AbVrLayPrevPanel::_setupPainter()
{
    AbVrLayoutPreviewPanel::_setupPainter();
    const auto seal = _getSealJob();
    const bool draw = seal && seal->getEditParam()->querySealReferenceLine();
    // Set on every pass, before the early return, so that a line shown for an earlier job goes off
    // when the present one needs none.
    i_painterReferenceLine->setDraw(draw);
    if (!draw)
        return;
    // A job with no position or no offset counts as lying at feed 0.
    const auto position = seal->getPositionJob();
    const double feed =
        position ? position->getOffset().value_or(PtDouble()).getY() : 0.0;
    const DimDouble output = editor::JobSizeCalc::getJobOutputSize(i_prmPrint, seal.get());
    // The line starts at the margin's width and, in feed, at the margin's height plus the job's
    // offset: a margin height of 5 and an offset of 20 give 25. The third value is 0, the fourth
    // the job's output height.
    i_painterReferenceLine->setLineSize(RectDouble(i_dmRBMargin.getWidth(),
                                                   i_dmRBMargin.getHeight() + feed, 0.0,
                                                   output.getHeight()));
}

QList<AbLayoutPreviewPanel::PainterPtr> AbVrLayPrevPanel::_createViewerPainterList()
{
    QList<PainterPtr> painters = AbVrLayoutPreviewPanel::_createViewerPainterList();
    // Index 1 puts the line right after the base's first painter, so the base list must hold at
    // least one entry. The line is listed for any single seal job; whether it shows is decided by
    // the draw flag from _setupPainter().
    if (_getSealJob())
        painters.insert(1, i_painterReferenceLine);
    return painters;
}

// Shows the layout while the printer reports a scan width above 0, and otherwise empties the
// preview once. i_bMadiaSizeError remembers that this was done: with widths 0, 0, 1600, 0 the
// preview is emptied at the first and fourth call, while the second only calls
// showMediaStatusView().
void AbVrLayPrevPanel::_disp()
{
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    if (printer->getValidScan() > 0.0) {
        i_bMadiaSizeError = false;
        AbVrLayoutPreviewPanel::_disp();
        return;
    }
    printer->showMediaStatusView();
    if (i_bMadiaSizeError)
        return;
    i_bMadiaSizeError = true;
    editor::IfLayoutMediator *mediator = i_oEditing->getMediator();
    // Placed after the flag test, so the advice comes once per loss of the scan width and not at
    // every display. A display-only preview gives none.
    if (i_iMode == MODE_WORK && mediator)
        mediator->reportShowAdvice(printer->getInvalidMediaMessage());
    i_pnlPreview->forceClearViewerPainter();
    i_pnlPreview->forceClearScaleVPainter();
    i_pnlPreview->forceClearScaleHPainter();
    if (i_iMode == MODE_WORK)
        i_oEditing->_clearJobSelect();
    // This is the inner panel's forceDisp(); the one of this class would lead back into _disp().
    // It comes last so that the cleared painters and selection are what gets shown.
    i_pnlPreview->forceDisp();
}

// Flatbed.

AbFlLayPrevPanel::AbFlLayPrevPanel(editor::IfLayoutMediator *mediator, const QString &key)
    : AbFlLayoutPreviewPanel(key, MODE_WORK),
      i_oEditing(std::make_unique<LayPrevEditing>(*this, *this, mediator, false))
{
    i_oEditing->initialize();
}

AbFlLayPrevPanel::AbFlLayPrevPanel(const QString &key)
    : AbFlLayoutPreviewPanel(key, MODE_REFER),
      i_oEditing(std::make_unique<LayPrevEditing>(*this, *this, nullptr, false))
{
}

AbFlLayPrevPanel::~AbFlLayPrevPanel() = default;

void AbFlLayPrevPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                      const AbLayoutPreviewPanel::JobList &jobs, editor::ImageEditJobMapper *selection)
{
    // Same order as on the roll: the selection model first, then the jobs whose painters are
    // framed by it.
    i_oEditing->setSelectionModel(selection);
    AbFlLayoutPreviewPanel::forceSetTarget(print, area, jobs);
}

void AbFlLayPrevPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                      const AbLayoutPreviewPanel::JobList &jobs)
{
    AbFlLayoutPreviewPanel::forceSetTarget(print, area, jobs);
}

void AbFlLayPrevPanel::forceSetScaleScanLimit(double min, double max)
{
    AbLayoutPreviewPanel::forceSetScaleScanLimit(min, max);
}

void AbFlLayPrevPanel::forceSetScaleFeedLimit(double min, double max)
{
    AbLayoutPreviewPanel::forceSetScaleFeedLimit(min, max);
}

void AbFlLayPrevPanel::forceSetPopupMenu(QMenu *menu)
{
    AbLayoutPreviewPanel::forceSetPopupMenu(menu);
}

void AbFlLayPrevPanel::forceDisp()
{
    _disp();
}

void AbFlLayPrevPanel::forceSetRegisterMarkState(int state)
{
    // Register mark, LED and image origin calls bypass the editing object and stay with the
    // flatbed base.
    AbFlLayoutPreviewPanel::forceSetRegisterMarkState(state);
}

void AbFlLayPrevPanel::forceSetLedState(int state)
{
    AbFlLayoutPreviewPanel::forceSetLedState(state);
}

void AbFlLayPrevPanel::forceSetImageOriginPoint(double scan, double feed)
{
    AbFlLayoutPreviewPanel::forceSetImageOriginPoint(scan, feed);
}

void AbFlLayPrevPanel::forceGetRegisterMark()
{
    AbFlLayoutPreviewPanel::forceGetRegisterMark();
}

void AbFlLayPrevPanel::forceGetLed()
{
    AbFlLayoutPreviewPanel::forceGetLed();
}

void AbFlLayPrevPanel::showPopup(QWidget *component, int x, int y)
{
    i_oEditing->showPopup(component, x, y);
}

void AbFlLayPrevPanel::reportKeyPressed(int key)
{
    i_oEditing->reportKeyPressed(key);
}

void AbFlLayPrevPanel::reportFocusLost()
{
    AbLayoutPreviewPanel::reportFocusLost();
}

void AbFlLayPrevPanel::reportFocusGet()
{
    AbLayoutPreviewPanel::reportFocusGet();
}

void AbFlLayPrevPanel::changeSelected(const QPoint &point, Qt::MouseButton button,
                                      Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer)
{
    i_oEditing->changeSelected(point, button, modifiers, viewer);
}

void AbFlLayPrevPanel::changeOffset(const QPoint &point, gui::StrategicViewer *viewer)
{
    i_oEditing->changeOffset(point, viewer);
}

void AbFlLayPrevPanel::changeEnd()
{
    i_oEditing->changeEnd();
}

void AbFlLayPrevPanel::_createJobPainter()
{
    AbFlLayoutPreviewPanel::_createJobPainter();
    if (i_oEditing)
        i_oEditing->createJobPainter();
}

} // namespace kelp::layout
