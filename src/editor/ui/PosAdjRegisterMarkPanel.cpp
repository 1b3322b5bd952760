/*
 * Lets the operator read a register mark through the printer and shift one job onto it. A press on
 * the read button goes through update to _setRegMarkState, which stores the mark in millimetres
 * along with a state of none, error or normal. Only the normal state lets _setEnabled open the
 * arrange button and the two offset spinners. A press on arrange goes to _updateArrangeRegMark,
 * which combines the mark, the area origin, the scaled job size and the typed offsets into a new
 * job offset. forceSetTarget changes the job without touching the buttons, so forceDisp has to
 * follow it.
 */
#include "editor/ui/PosAdjRegisterMarkPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfPosAdjPrinter.h"
#include "editor/IfPosAdjRegisterMarkMediator.h"
#include "editor/IfTableGeometry.h"
#include "editor/ImageEditState.h"
#include "editor/PosAdjGeometry.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;

// The table geometry instance may be null; the maximum area is then empty and _setRegMarkState
// takes no reading.
PosAdjRegisterMarkPanel::PosAdjRegisterMarkPanel(ImageEditState *state,
                                                 IfPosAdjRegisterMarkMediator *mediator,
                                                 QWidget *parent)
    : PosAdjRegisterMarkPanel(state, mediator, IfPosAdjPrinter::editorPrinter(),
                              IfTableGeometry::getInstance()
                                  ? IfTableGeometry::getInstance()->queryMaxArea()
                                  : std::nullopt,
                              parent)
{
}

PosAdjRegisterMarkPanel::PosAdjRegisterMarkPanel(ImageEditState *state,
                                                 IfPosAdjRegisterMarkMediator *mediator,
                                                 std::shared_ptr<IfPosAdjPrinter> printer,
                                                 std::optional<DimDouble> maxArea, QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrPosAdjRegMark(mediator), i_oPrinter(std::move(printer)), i_dmMaxArea(maxArea)
{
    // Has to come first: the spinner and button pointers used below are null until
    // _createComponents has filled them.
    _buildPanel();
    // The listeners are stopped around the zeroing so that the start values are not taken for
    // typed input.
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
    i_spnScan->setLength(0.0);
    i_spnFeed->setLength(0.0);
    i_spnScan->startListener();
    i_spnFeed->startListener();
    // No job has been set yet, so this leaves both buttons and both spinners disabled.
    _setEnabled();
}

PosAdjRegisterMarkPanel::~PosAdjRegisterMarkPanel() = default;

void PosAdjRegisterMarkPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto buttons = gui::ButtonFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    // update tells the buttons apart by object name, so the key given here has to be the one it
    // compares with.
    i_btnGetPosition = buttons->create(QString::fromLatin1(BTN_GET_POSITION), this);
    i_btnArrange = buttons->create(QString::fromLatin1(BTN_ARRANGE), this);
    i_lblJobRegMark = labels->create(QString::fromLatin1(LBL_JOB_REG_MARK));
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    for (QWidget *widget : std::initializer_list<QWidget *>{i_btnGetPosition, i_btnArrange,
                                                            i_lblJobRegMark, i_lblScan, i_spnScan,
                                                            i_lblFeed, i_spnFeed})
        i_mprCmp.addComponent(widget);
}

void PosAdjRegisterMarkPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_btnGetPosition, 0, 0, 1, 3);
    grid->addWidget(i_btnArrange, 1, 0, 1, 3);
    grid->addWidget(i_lblJobRegMark, 2, 0, 1, 3, west);
    grid->addWidget(i_lblScan, 3, 1, west);
    grid->addWidget(i_spnScan, 3, 2, west);
    grid->addWidget(i_lblFeed, 4, 1, west);
    grid->addWidget(i_spnFeed, 4, 2, west);
    // Column 0 is empty in the spinner rows, so its minimum width indents them under the heading;
    // the stretch of column 3 and row 5 takes up spare space and keeps the controls at the top
    // left.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
}

void PosAdjRegisterMarkPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(BTN_GET_POSITION))
            _setRegMarkState();
        else if (name == QLatin1String(BTN_ARRANGE))
            _updateArrangeRegMark();
        // The offsets are read when the job is arranged.
    } catch (...) {
        // A failure while reading or arranging ends here and does not reach the sender of the
        // event.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void PosAdjRegisterMarkPanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job,
                                             const jobmodel::AbXmlArea *area)
{
    // A job without edit parameters counts as no job, which is why _setEnabled and
    // _updateArrangeRegMark can use getEditParam without a null test. The area pointer is only
    // borrowed and has to stay valid until the next call replaces it.
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
    i_prmArea = area;
}

void PosAdjRegisterMarkPanel::forceSetJobRegMarkOffsetLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnScan, min, max);
    EditSpinnerUtil::setLimit(*i_spnFeed, min, max);
}

// Reports the state already held and takes no new reading. Since a change of job does not reset
// that state, one reading can serve to arrange several jobs in turn.
void PosAdjRegisterMarkPanel::forceDisp()
{
    _setEnabled();
    i_mdtrPosAdjRegMark->reportRegisterMarkState(i_iRegMarkState);
}

void PosAdjRegisterMarkPanel::_setRegMarkState()
{
    // Both members are set only in the constructor, so a panel lacking either one stays at
    // REG_MARK_STATE_NONE and shows neither message below.
    if (i_dmMaxArea && i_oPrinter) {
        if (const std::optional<IfPosAdjPrinter::Points> points = i_oPrinter->readPoints()) {
            // Only the first point is used. A reading of 1234 by 560 becomes 123.4 by 56.0 mm.
            i_ptRegMark = PtDouble(points->oP1.x() / REG_MARK_DIVISOR,
                                   points->oP1.y() / REG_MARK_DIVISOR);
            const double scan = i_ptRegMark.getX(), feed = i_ptRegMark.getY();
            // The limits are inclusive: with a maximum width of 2500 mm, a scan value of 2500.0
            // passes, while 2500.1 or -0.1 gives the error state. The mark is stored in either
            // case, so the state has to be checked before the point is used.
            i_iRegMarkState = scan >= 0.0 && scan <= i_dmMaxArea->getWidth() && feed >= 0.0 &&
                                      feed <= i_dmMaxArea->getHeight()
                                  ? REG_MARK_STATE_NORMAL
                                  : REG_MARK_STATE_ERR;
        } else {
            // The point of an earlier reading stays in i_ptRegMark, but this state disables
            // arranging with it.
            i_iRegMarkState = REG_MARK_STATE_NONE;
        }
    }
    // The error state can only come from a reading made above, so i_oPrinter is not null here.
    if (i_iRegMarkState == REG_MARK_STATE_ERR)
        i_oPrinter->showError(foundation::MsgLocalizer::getString(QStringLiteral("EJ0_EDT103_REG_MARK_WRONG")));
    else if (i_iRegMarkState == REG_MARK_STATE_NORMAL)
        i_oPrinter->showQuietInfo(foundation::MsgLocalizer::getString(QStringLiteral("IJ0_EDT104_REG_MARK_GOTTEN")));
    _setEnabled();
    i_mdtrPosAdjRegMark->reportGetRegisterMark();
    i_mdtrPosAdjRegMark->reportRegisterMarkState(i_iRegMarkState);
}

void PosAdjRegisterMarkPanel::_updateArrangeRegMark()
{
    if (!i_strctEditJob || !i_prmArea)
        return;
    const std::shared_ptr<jobmodel::PositionJob> entry = i_strctEditJob->getPositionJob();
    if (!entry)
        return;
    // The output size as scaled, not reduced by trims (a trimmed job cannot be arranged).
    const DimDouble size =
        i_strctEditJob->getEditParam()->getScale().value_or(DimDouble(0.0, 0.0));
    // The mark is measured from the table's zero and the job offset from the area's origin, so the
    // origin is subtracted first. With a mark at 500 mm and an origin at 100 mm, place receives
    // 400.
    const PtDouble origin = PosAdjGeometry::origin(*i_prmArea);
    // place converts the wanted position of the job's near edge into an offset under the area's
    // placement policy, and the typed distance is then taken off: a result of 300 with 10 typed
    // gives 290. An empty result counts as 0.0.
    const double x = PosAdjGeometry::place(i_ptRegMark.getX() - origin.getX(),
                                           i_prmArea->queryPlacePolicyScan(),
                                           PosAdjGeometry::Edge::Near, size.getWidth())
                         .value_or(0.0) -
                     i_spnScan->getLength();
    const double y = PosAdjGeometry::place(i_ptRegMark.getY() - origin.getY(),
                                           i_prmArea->queryPlacePolicyFeed(),
                                           PosAdjGeometry::Edge::Near, size.getHeight())
                         .value_or(0.0) -
                     i_spnFeed->getLength();
    const std::optional<PtDouble> current = entry->getOffset();
    // Pressing again with unchanged inputs computes the same doubles, so the exact comparison
    // avoids a needless write and report.
    if (current && current->getX() == x && current->getY() == y)
        return;
    entry->setOffset(PtDouble(x, y));
    i_mdtrPosAdjRegMark->reportChangePosAdjRegisterMark();
}

void PosAdjRegisterMarkPanel::_setEnabled()
{
    bool active = false;
    if (i_strctEditJob && i_staImageEdit &&
        i_staImageEdit->i_iJobState != ImageEditState::JOB_PAGES) {
        const int mode = i_staImageEdit->i_iEditMode;
        const jobmodel::XmlEdit &edit = *i_strctEditJob->getEditParam();
        active = (mode == ImageEditState::EDIT_NORMAL ||
                  mode == ImageEditState::EDIT_COMPOSITE_WHITE) &&
                 !edit.queryTriming() && !edit.queryEdgeExtending() && !edit.queryPrintCutline();
    }
    const bool arrange = active && i_iRegMarkState == REG_MARK_STATE_NORMAL;
    // Reading needs an active printer but no earlier mark. Arranging works from the stored mark,
    // so it does not depend on the printer's status.
    i_btnGetPosition->setEnabled(active && i_oPrinter && i_oPrinter->isStatusActive());
    i_btnArrange->setEnabled(arrange);
    i_spnScan->setEnabled(arrange);
    i_spnFeed->setEnabled(arrange);
}

} // namespace kelp::editor
