/*
 * Lines up several jobs on one shared point, either a corner or the centre. forceSetTarget filters
 * and stores the selection, and forceDisp then enables the buttons if at least two jobs remain. A
 * press passes through update to _pressFlush, which computes the point of the first job and gives
 * the others offsets that put their own points on it. The area's placement policies and each job's
 * output size enter both directions of that calculation, so they have to be the same in both.
 */
#include "editor/ui/PosAdjSuperposePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfPosAdjSuperposeMediator.h"
#include "editor/JobSizeCalc.h"
#include "editor/PosAdjGeometry.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;

namespace {

// Serves both axes: left and top map to the far edge, right and bottom to the near one, and the
// centre code is valid for either. A code outside 0 to 4 gives an empty result, which leaves that
// coordinate unadjusted.
std::optional<PosAdjGeometry::Edge> superposeEdgeOf(int code)
{
    switch (code) {
    case PosAdjSuperposePanel::FLUSH_LEFT:
    case PosAdjSuperposePanel::FLUSH_TOP:
        return PosAdjGeometry::Edge::Far;
    case PosAdjSuperposePanel::FLUSH_RIGHT:
    case PosAdjSuperposePanel::FLUSH_BOTTOM:
        return PosAdjGeometry::Edge::Near;
    case PosAdjSuperposePanel::FLUSH_CENTER:
        return PosAdjGeometry::Edge::Centre;
    default:
        return std::nullopt;
    }
}

} // namespace

PosAdjSuperposePanel::PosAdjSuperposePanel(ImageEditState *state,
                                           IfPosAdjSuperposeMediator *mediator, QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrSuperpose(mediator)
{
    // Creates the buttons that forceDisp uses, so the order matters; with no jobs stored yet, both
    // start disabled.
    _buildPanel();
    forceDisp();
}

PosAdjSuperposePanel::~PosAdjSuperposePanel() = default;

void PosAdjSuperposePanel::_createComponents()
{
    auto buttons = gui::ButtonFactory::getInstance();
    i_btnRb = buttons->create(QString::fromLatin1(BTN_RB), this);
    i_btnCenter = buttons->create(QString::fromLatin1(BTN_CENTER), this);
    i_mprCmp.addComponent(i_btnRb);
    i_mprCmp.addComponent(i_btnCenter);
}

void PosAdjSuperposePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_btnRb, 0, 0);
    grid->addWidget(i_btnCenter, 1, 0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
}

void PosAdjSuperposePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        // The object names set at creation select the action; other names are ignored.
        if (name == QLatin1String(BTN_RB))
            _pressFlush(FLUSH_RIGHT, FLUSH_BOTTOM);
        else if (name == QLatin1String(BTN_CENTER))
            _pressFlush(FLUSH_CENTER, FLUSH_CENTER);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void PosAdjSuperposePanel::forceSetTarget(const jobmodel::XmlPrint *printParams,
                                          const jobmodel::AbXmlArea *area, const JobList &jobs)
{
    // Both pointers are borrowed and have to stay valid until the next call replaces them.
    i_prmPrint = printParams;
    i_prmArea = area;
    i_strctEditJob_l.clear();
    for (const auto &job : jobs) {
        // _pressFlush uses the position and edit parameters of the stored jobs without testing
        // them, so incomplete jobs are dropped here. If the first of three jobs is dropped, the
        // second becomes the reference.
        if (job && job->getPositionJob() && job->getEditParam())
            i_strctEditJob_l.append(job);
    }
}

void PosAdjSuperposePanel::forceDisp()
{
    const bool enabled = i_strctEditJob_l.size() > 1;
    i_btnRb->setEnabled(enabled);
    i_btnCenter->setEnabled(enabled);
}

void PosAdjSuperposePanel::_pressFlush(int h, int v)
{
    // Repeats the enabling condition, and also covers a missing area, without which there are no
    // placement policies.
    if (i_strctEditJob_l.size() < 2 || !i_prmArea)
        return;
    const int scanPolicy = i_prmArea->queryPlacePolicyScan();
    const int feedPolicy = i_prmArea->queryPlacePolicyFeed();
    const std::optional<PosAdjGeometry::Edge> across = superposeEdgeOf(h);
    const std::optional<PosAdjGeometry::Edge> along = superposeEdgeOf(v);
    // Where the job's reference corner or centre lies; a code or policy without a meaning adds
    // nothing to that coordinate.
    const auto flushPoint = [&](const EditJobStructure &job) {
        const PtDouble at = job.getPositionJob()->getOffset().value_or(PtDouble(0.0, 0.0));
        const DimDouble size = JobSizeCalc::getJobOutputSize(i_prmPrint, &job);
        const auto edge = [](double position, int policy, std::optional<PosAdjGeometry::Edge> side,
                             double length) {
            // When edgeOf gives no result, the plain offset is used as the coordinate.
            return side ? PosAdjGeometry::edgeOf(position, policy, *side, length).value_or(position)
                        : position;
        };
        return PtDouble(edge(at.getX(), scanPolicy, across, size.getWidth()),
                        edge(at.getY(), feedPolicy, along, size.getHeight()));
    };
    // The reference job is never moved; the loop starts at index 1 and its target stays fixed
    // throughout.
    const PtDouble target = flushPoint(*i_strctEditJob_l.first());
    bool changed = false;
    for (qsizetype i = 1; i < i_strctEditJob_l.size(); ++i) {
        const EditJobStructure &job = *i_strctEditJob_l[i];
        const PtDouble point = flushPoint(job);
        // A job already on the target is left alone, so pressing the same button twice need not
        // cause a second report.
        if (point.getX() == target.getX() && point.getY() == target.getY())
            continue;
        // place is given this job's own size, not the reference's. With a target centre at 300 and
        // a job 100 wide, it is asked for the offset that puts this job's centre at 300, so jobs
        // of different sizes end up concentric.
        const DimDouble size = JobSizeCalc::getJobOutputSize(i_prmPrint, &job);
        PtDouble at = job.getPositionJob()->getOffset().value_or(PtDouble(0.0, 0.0));
        if (across)
            at.setX(PosAdjGeometry::place(target.getX(), scanPolicy, *across, size.getWidth()).value_or(at.getX()));
        if (along)
            at.setY(PosAdjGeometry::place(target.getY(), feedPolicy, *along, size.getHeight()).value_or(at.getY()));
        job.getPositionJob()->setOffset(at);
        changed = true;
    }
    // One report covers all moved jobs, and none is sent if nothing moved.
    if (changed)
        i_mdtrSuperpose->reportChangeSuperpose();
}

} // namespace kelp::editor
