/*
 * Edits how one job is duplicated: the number of copies and the distance between them, given as a
 * margin or as a pitch. User input goes through update to an _update method, which writes the
 * job's XmlEdit and then reports to the mediator; forceDisp carries values the other way with the
 * listeners stopped. In pitch mode the pitch leads and the margin is derived from it, so both stay
 * in step in the job and in the fields. After forceSetTarget, forceDisp is needed to show the new
 * job.
 */
#include "editor/ui/BasicCopyPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfBasicMediator.h"
#include "editor/ImageEditState.h"
#include "editor/JobSizeCalc.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/NumberSpinnerExFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableRadioButton.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include <cmath>

namespace kelp::editor {

using foundation::DimDouble;
using jobmodel::XmlEdit;

BasicCopyPanel::BasicCopyPanel(ImageEditState *state, IfBasicMediator *mediator, QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrBasic(mediator)
{
    // The widgets must exist before forceDisp touches them. With no target set yet, it leaves the
    // fields blank and disabled.
    _buildPanel();
    forceDisp();
}

BasicCopyPanel::~BasicCopyPanel() = default;

void BasicCopyPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_spnCount = gui::NumberSpinnerExFactory::getInstance()->create(
        QString::fromLatin1(SPI_COUNT), this, 0, 8);
    i_lblCountUnit = labels->create(QString::fromLatin1(LBL_COUNT_UNIT));
    i_pnlInterval = new QGroupBox(this);
    i_pnlInterval->setTitle(
        foundation::LiteralLocalizer::getString(QString::fromLatin1(BORDER_INTERVAL)));
    i_grpWay = gui::RadioButtonGroupFactory::getInstance()->create(
        {QString::fromLatin1(RDO_SPACE), QString::fromLatin1(RDO_PITCH),
         QString::fromLatin1(RDO_DUMMY)},
        this);
    i_grpWay->setParent(this);
    // The indexes follow the order of the keys above, and the casts rely on the group holding
    // StoppableRadioButton objects. Reordering the keys would swap the meaning of the buttons.
    i_rdoSpace = static_cast<gui::StoppableRadioButton *>(i_grpWay->buttons().value(0));
    i_rdoPitch = static_cast<gui::StoppableRadioButton *>(i_grpWay->buttons().value(1));
    i_rdoDummy = static_cast<gui::StoppableRadioButton *>(i_grpWay->buttons().value(2));
    // An exclusive group cannot be cleared by unchecking its buttons, so this hidden one is
    // checked to show neither margin nor pitch as chosen. It is in no layout, hence the parent set
    // by hand.
    i_rdoDummy->setParent(this);
    i_rdoDummy->hide();
    i_lblScanSpace = labels->create(QString::fromLatin1(LBL_SCAN_SPACE));
    i_spnScanSpace = lengths->create(QString::fromLatin1(SPI_SCAN_SPACE), this, 2, 8);
    i_lblFeedSpace = labels->create(QString::fromLatin1(LBL_FEED_SPACE));
    i_spnFeedSpace = lengths->create(QString::fromLatin1(SPI_FEED_SPACE), this, 2, 8);
    i_lblScanPitch = labels->create(QString::fromLatin1(LBL_SCAN_PITCH));
    i_spnScanPitch = lengths->create(QString::fromLatin1(SPI_SCAN_PITCH), this, 2, 8);
    i_lblFeedPitch = labels->create(QString::fromLatin1(LBL_FEED_PITCH));
    i_spnFeedPitch = lengths->create(QString::fromLatin1(SPI_FEED_PITCH), this, 2, 8);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{i_spnCount, i_lblCountUnit, i_rdoSpace, i_rdoPitch,
                                          i_rdoDummy, i_lblScanSpace, i_spnScanSpace,
                                          i_lblFeedSpace, i_spnFeedSpace, i_lblScanPitch,
                                          i_spnScanPitch, i_lblFeedPitch, i_spnFeedPitch})
        i_mprCmp.addComponent(widget);
}

void BasicCopyPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_spnCount, 0, 0, west);
    grid->addWidget(i_lblCountUnit, 0, 1, west);
    grid->addWidget(i_pnlInterval, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    auto *inner = new QGridLayout(i_pnlInterval);
    // Each radio button spans the two rows of its own scan and feed fields, aligned to the upper
    // one.
    inner->addWidget(i_rdoSpace, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    inner->addWidget(i_lblScanSpace, 0, 1, west);
    inner->addWidget(i_spnScanSpace, 0, 2, west);
    inner->addWidget(i_lblFeedSpace, 1, 1, west);
    inner->addWidget(i_spnFeedSpace, 1, 2, west);
    inner->addWidget(i_rdoPitch, 2, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    inner->addWidget(i_lblScanPitch, 2, 1, west);
    inner->addWidget(i_spnScanPitch, 2, 2, west);
    inner->addWidget(i_lblFeedPitch, 3, 1, west);
    inner->addWidget(i_spnFeedPitch, 3, 2, west);
    inner->setColumnStretch(3, 1);
}

// Radio buttons count only when they are selected; their other events are ignored. The hidden
// button has no branch, so checking it never changes the job.
void BasicCopyPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(SPI_COUNT))
            _updateCopyCount();
        else if (name == QLatin1String(RDO_SPACE) &&
                 event.eType == gui::ComponentEvent::Type::ItemSelected)
            _updateIntervalWay(XmlEdit::IDX_DUP_WAY_MARGIN);
        else if (name == QLatin1String(RDO_PITCH) &&
                 event.eType == gui::ComponentEvent::Type::ItemSelected)
            _updateIntervalWay(XmlEdit::IDX_DUP_WAY_PITCH);
        else if (name == QLatin1String(SPI_SCAN_SPACE))
            _updateMargin(true);
        else if (name == QLatin1String(SPI_FEED_SPACE))
            _updateMargin(false);
        else if (name == QLatin1String(SPI_SCAN_PITCH))
            _updatePitch(true);
        else if (name == QLatin1String(SPI_FEED_PITCH))
            _updatePitch(false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// A job without edit parameters is treated as no job. The other methods rely on this: they test
// only i_strctEditJob and then dereference getEditParam().
void BasicCopyPanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

// Changing the range can move the value shown, so the stored pitch is put back afterwards, all
// with the listener stopped so that none of it counts as input. The job itself is not changed
// here; _checkPitch brings its pitch within the limits.
void BasicCopyPanel::forceSetPitchScanLimit(double min, double max)
{
    i_spnScanPitch->stopListener();
    i_spnScanPitch->setMinimum(min);
    i_spnScanPitch->setMaximum(max);
    if (i_strctEditJob)
        i_spnScanPitch->setLength(i_strctEditJob->getEditParam()->getDuplicatePitchScan().value_or(0.0));
    i_spnScanPitch->startListener();
    // Kept because _checkPitch clamps the stored pitch against these, not against the spinner.
    i_dMinPitchScan = min;
    i_dMaxPitchScan = max;
}

// Works as for the scan pitch. _checkPitch reads the limits of both axes, so set both before
// calling forceCheckPitch.
void BasicCopyPanel::forceSetPitchFeedLimit(double min, double max)
{
    i_spnFeedPitch->stopListener();
    i_spnFeedPitch->setMinimum(min);
    i_spnFeedPitch->setMaximum(max);
    if (i_strctEditJob)
        i_spnFeedPitch->setLength(i_strctEditJob->getEditParam()->getDuplicatePitchFeed().value_or(0.0));
    i_spnFeedPitch->startListener();
    i_dMinPitchFeed = min;
    i_dMaxPitchFeed = max;
}

// Margin limits go to the field only. They are not kept, and nothing in this class clamps a stored
// margin to them.
void BasicCopyPanel::forceSetMarginScanLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnScanSpace, min, max);
}

void BasicCopyPanel::forceSetMarginFeedLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnFeedSpace, min, max);
}

// Changes the range alone; neither the job's count nor the field is set again from the other.
void BasicCopyPanel::forceSetCopyCountLimit(double min, double max)
{
    i_spnCount->stopListener();
    i_spnCount->setMinimum(min);
    i_spnCount->setMaximum(max);
    i_spnCount->startListener();
}

// Loads all fields from the job, or blanks them without one. The listeners are off throughout, or
// each value set would come back through update as an edit.
void BasicCopyPanel::forceDisp()
{
    _stopListener();
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        i_spnCount->setValue(edit.getDuplicateCount().value_or(1));
        // A missing or unknown interval way selects the hidden button, so neither visible one
        // looks chosen.
        const int way = edit.getDuplicateIntervalWay().value_or(-1);
        (way == XmlEdit::IDX_DUP_WAY_MARGIN  ? i_rdoSpace
         : way == XmlEdit::IDX_DUP_WAY_PITCH ? i_rdoPitch
                                             : i_rdoDummy)
            ->setChecked(true);
        i_spnScanSpace->setLength(edit.getDuplicateMarginScan().value_or(0.0));
        i_spnFeedSpace->setLength(edit.getDuplicateMarginFeed().value_or(0.0));
        i_spnScanPitch->setLength(edit.getDuplicatePitchScan().value_or(0.0));
        i_spnFeedPitch->setLength(edit.getDuplicatePitchFeed().value_or(0.0));
    } else {
        i_spnCount->setValue(std::nullopt);
        i_rdoDummy->setChecked(true);
        for (gui::AbLengthSpinnerExPanel *spinner :
             {i_spnScanSpace, i_spnFeedSpace, i_spnScanPitch, i_spnFeedPitch})
            spinner->setValue(std::nullopt);
    }
    _startListener();
    // Comes last because which fields are open depends on the job's count and interval way as well
    // as on the edit state.
    _setEnabled();
}

// The test is needed here because _checkPitch dereferences the job without one.
void BasicCopyPanel::forceCheckPitch()
{
    if (i_strctEditJob)
        _checkPitch();
}

// Without a state object the job state counts as JOB_NONE, which disables everything.
void BasicCopyPanel::_setEnabled()
{
    const int jobState = i_staImageEdit ? i_staImageEdit->i_iJobState : ImageEditState::JOB_NONE;
    const int mode = i_staImageEdit ? i_staImageEdit->i_iEditMode : ImageEditState::EDIT_NORMAL;
    const bool active =
        i_strctEditJob &&
        (jobState == ImageEditState::JOB_SINGLE || jobState == ImageEditState::JOB_PAGES) &&
        (mode == ImageEditState::EDIT_NORMAL || mode == ImageEditState::EDIT_DUPLICATE ||
         mode == ImageEditState::EDIT_COMPOSITE_WHITE);
    // Stays null while the panel is inactive, which makes several and space false too. With one
    // copy only the count field is open, since there is no distance to set.
    const XmlEdit *edit = active ? i_strctEditJob->getEditParam() : nullptr;
    const bool several = edit && edit->getDuplicateCount().value_or(1) > 1;
    // Any way other than margin, a missing one included, opens the pitch fields: with 3 copies by
    // margin the two space fields are enabled, with 3 by pitch the other two.
    const bool space =
        several && edit->getDuplicateIntervalWay().value_or(-1) == XmlEdit::IDX_DUP_WAY_MARGIN;
    i_spnCount->setEnabled(active);
    i_rdoSpace->setEnabled(several);
    i_rdoPitch->setEnabled(several);
    i_spnScanSpace->setEnabled(several && space);
    i_spnFeedSpace->setEnabled(several && space);
    i_spnScanPitch->setEnabled(several && !space);
    i_spnFeedPitch->setEnabled(several && !space);
}

// Includes the hidden radio button, because forceDisp checks that one from code as well.
void BasicCopyPanel::_stopListener()
{
    i_spnCount->stopListener();
    i_rdoSpace->stopListener();
    i_rdoPitch->stopListener();
    i_rdoDummy->stopListener();
    for (gui::AbLengthSpinnerExPanel *spinner :
         {i_spnScanSpace, i_spnFeedSpace, i_spnScanPitch, i_spnFeedPitch})
        spinner->stopListener();
}

void BasicCopyPanel::_startListener()
{
    i_spnCount->startListener();
    i_rdoSpace->startListener();
    i_rdoPitch->startListener();
    i_rdoDummy->startListener();
    for (gui::AbLengthSpinnerExPanel *spinner :
         {i_spnScanSpace, i_spnFeedSpace, i_spnScanPitch, i_spnFeedPitch})
        spinner->startListener();
}

void BasicCopyPanel::_updateCopyCount()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (EditSpinnerUtil::showsNumber(*i_spnCount, edit.getDuplicateCount().value_or(1)))
        return;
    // Rounds to the nearest whole copy, so the count is compared again: 2.4 in the field with 2
    // stored becomes 2 and ends here without a report.
    const int count = static_cast<int>(std::lround(i_spnCount->getNumber()));
    if (count == edit.getDuplicateCount().value_or(1))
        return;
    edit.setDuplicateCount(count);
    // Nesting follows the count: 1 turns it off, 2 or more turns it on.
    edit.setDuplicateNest(count > 1);
    // The pitch is not checked while there is one copy; a job resized meanwhile may have left
    // it outside its limits, and the copies would be placed by a pitch the field does not show.
    _checkPitch();
    // Reported only after the pitch and margin are corrected, so the mediator finds the final
    // values in the job.
    i_mdtrBasic->reportChangeCopyCount();
    _setEnabled();
}

void BasicCopyPanel::_updateIntervalWay(int way)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    // The stored way is optional, and an empty one equals no number, so a first choice is always
    // written.
    if (edit.getDuplicateIntervalWay() == way)
        return;
    edit.setDuplicateIntervalWay(way);
    // Switching to pitch clamps the pitch and derives the margins anew. Switching to margin
    // returns from here at once, so the margins last derived from the pitch stay as the starting
    // values.
    _checkPitch();
    i_mdtrBasic->reportChangeCopyIntervalWay();
    _setEnabled();
}

// True means the scan axis, false the feed axis. A missing pitch counts as 0 in the comparison.
void BasicCopyPanel::_updatePitch(bool scan)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScanPitch : *i_spnFeedPitch;
    const double stored =
        (scan ? edit.getDuplicatePitchScan() : edit.getDuplicatePitchFeed()).value_or(0.0);
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    const double pitch = spinner.getLength();
    if (scan)
        edit.setDuplicatePitchScan(pitch);
    else
        edit.setDuplicatePitchFeed(pitch);
    // The margin has to follow before the report, or the mediator would see a new pitch beside an
    // old margin.
    _setMargin();
    i_mdtrBasic->reportChangeCopyPitch();
}

// Only the margin is written; the stored pitch is left as it was, since nothing here derives a
// pitch from a margin.
void BasicCopyPanel::_updateMargin(bool scan)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScanSpace : *i_spnFeedSpace;
    const double stored =
        (scan ? edit.getDuplicateMarginScan() : edit.getDuplicateMarginFeed()).value_or(0.0);
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    const double margin = spinner.getLength();
    if (scan)
        edit.setDuplicateMarginScan(margin);
    else
        edit.setDuplicateMarginFeed(margin);
    i_mdtrBasic->reportChangeCopyMargin();
}

// Derives the margin as pitch minus cutline size: a scan pitch of 120 with a cutline 100 wide
// gives 20, and a pitch of 90 gives -10. Negative results are stored as they are. Does nothing
// outside pitch mode, and needs a job to be set.
void BasicCopyPanel::_setMargin()
{
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (edit.getDuplicateIntervalWay() != XmlEdit::IDX_DUP_WAY_PITCH)
        return;
    const DimDouble cutline = JobSizeCalc::getJobCutlineSize(i_strctEditJob.get());
    const double scan = edit.getDuplicatePitchScan().value_or(0.0) - cutline.getWidth();
    // A margin not yet stored differs from every number, so it is written the first time.
    if (edit.getDuplicateMarginScan() != scan) {
        edit.setDuplicateMarginScan(scan);
        // With the listener running, the new length could come back through _updateMargin and be
        // reported as a margin change of its own.
        i_spnScanSpace->stopListener();
        i_spnScanSpace->setLength(scan);
        i_spnScanSpace->startListener();
    }
    const double feed = edit.getDuplicatePitchFeed().value_or(0.0) - cutline.getHeight();
    if (edit.getDuplicateMarginFeed() != feed) {
        edit.setDuplicateMarginFeed(feed);
        i_spnFeedSpace->stopListener();
        i_spnFeedSpace->setLength(feed);
        i_spnFeedSpace->startListener();
    }
}

// Needs a job. With a single copy or in margin mode the pitch is not in use, and it is left alone
// even when outside its limits.
void BasicCopyPanel::_checkPitch()
{
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (edit.getDuplicateCount().value_or(1) <= 1 ||
        edit.getDuplicateIntervalWay() != XmlEdit::IDX_DUP_WAY_PITCH)
        return;
    // The minimum is applied last and so wins if the limits cross: 70 with a minimum of 80 and a
    // maximum of 60 is first cut to 60, then raised to 80. std::clamp would be undefined for such
    // limits.
    const auto check = [](double pitch, double min, double max) {
        if (pitch > max)
            pitch = max;
        if (min > pitch)
            pitch = min;
        return pitch;
    };
    const double scanStored = edit.getDuplicatePitchScan().value_or(0.0);
    const double scan = check(scanStored, i_dMinPitchScan, i_dMaxPitchScan);
    if (scan != scanStored) {
        // The listener is off so that the corrected value is not handled as a pitch typed by the
        // user, which would report a change in the middle of the check.
        i_spnScanPitch->stopListener();
        i_spnScanPitch->setLength(scan);
        i_spnScanPitch->startListener();
        edit.setDuplicatePitchScan(scan);
    }
    const double feedStored = edit.getDuplicatePitchFeed().value_or(0.0);
    const double feed = check(feedStored, i_dMinPitchFeed, i_dMaxPitchFeed);
    if (feed != feedStored) {
        i_spnFeedPitch->stopListener();
        i_spnFeedPitch->setLength(feed);
        i_spnFeedPitch->startListener();
        edit.setDuplicatePitchFeed(feed);
    }
    // Runs even when neither pitch was clamped, because the cutline size may have changed and the
    // margin with it.
    _setMargin();
}

} // namespace kelp::editor
