/*
 * Shows and edits the seal copy settings of one job through a row of number, length and check box
 * fields. The owner sets the limits and the target, then calls forceDisp, which copies the job's
 * values into the fields while their listeners are stopped. An edit comes back through update,
 * which picks a handler by the source's object name; the handler compares the field with the
 * stored value, writes a difference into the job and tells the mediator. Total and per-row counts
 * are first capped by what _fitting works out from the maxima and the image's extended size.
 */
#include "editor/ui/PanelSealCopyPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfVlPanelMediator.h"
#include "editor/ImageEditState.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/NumberSpinnerExFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/values/PtDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelp::editor {

using foundation::PtDouble;
using jobmodel::XmlEdit;

namespace {

// The seal count typed, within the int range.
int sealFieldCount(gui::NumberSpinnerEx &spinner)
{
    // Commits the text still being typed, so that getNumber returns what the user sees. The number
    // is then cut toward zero and clamped before the cast, because converting a double outside the
    // int range is undefined.
    spinner.commitEdit();
    return static_cast<int>(std::clamp(std::trunc(spinner.getNumber()),
                                       double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

void showSealCount(gui::NumberSpinnerEx &spinner, int count)
{
    // With the listener running, the corrected value would come back as if the user had typed it.
    spinner.stopListener();
    spinner.setValue(count);
    spinner.startListener();
}

// The count capped; a cap below one seal still leaves one, since the sheet needs at least one.
int cappedSealCount(int count, std::optional<double> cap)
{
    // The comparison is done in double and the cap is converted only when it lies below count, so
    // a huge cap cannot overflow int. With count 5, a cap of 3 gives 3 and a cap of 0 gives 1.
    // Without a cap the count passes unchanged, and the lower bound is then left to the field's
    // minimum.
    if (cap && *cap < count)
        return static_cast<int>(std::max(*cap, 1.0));
    return count;
}

} // namespace

// _buildPanel has to come first, since forceDisp uses the fields straight away. No job is set yet,
// so the panel starts empty and disabled. A null state merely keeps it disabled, but the mediator
// is used unchecked as soon as an edit is stored.
PanelSealCopyPanel::PanelSealCopyPanel(const QString &key, ImageEditState *state,
                                       IfVlPanelMediator *mediator, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_staImageEdit(state), i_mdtrPanel(mediator)
{
    _buildPanel();
    forceDisp();
}

PanelSealCopyPanel::~PanelSealCopyPanel() = default;

// The keys given to the factories are the names update compares with, so a field created under
// another key would no longer reach its handler.
void PanelSealCopyPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    auto numbers = gui::NumberSpinnerExFactory::getInstance();
    i_lblCopy = labels->create(QString::fromLatin1(LBL_COPY));
    i_lblTotal = labels->create(QString::fromLatin1(LBL_TOTAL));
    i_spnTotal = numbers->create(QString::fromLatin1(SPI_TOTAL), this, 0, 8);
    i_lblTotalUnit = labels->create(QString::fromLatin1(LBL_TOTAL_UNIT));
    i_lblScanPiece = labels->create(QString::fromLatin1(LBL_SCAN_PIECE));
    i_spnScanPiece = numbers->create(QString::fromLatin1(SPI_SCAN_PIECE), this, 0, 8);
    i_lblScanPieceUnit = labels->create(QString::fromLatin1(LBL_SCAN_PIECE_UNIT));
    i_lblMargin = labels->create(QString::fromLatin1(LBL_MARGIN));
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    i_lblRoller = labels->create(QString::fromLatin1(LBL_ROLLER));
    i_spnRoller = lengths->create(QString::fromLatin1(SPI_ROLLER), this, 2, 8);
    i_chkLine = gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(CHK_LINE), this);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             i_lblCopy, i_lblTotal, i_spnTotal, i_lblTotalUnit, i_lblScanPiece, i_spnScanPiece,
             i_lblScanPieceUnit, i_lblMargin, i_lblScan, i_spnScan, i_lblFeed, i_spnFeed,
             i_lblRoller, i_spnRoller, i_chkLine})
        i_mprCmp.addComponent(widget);
}

// Needs the widgets from _createComponents. The labels were created without a parent; adding them
// to a layout installed on this panel makes them its children, so Qt deletes them with it.
void PanelSealCopyPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_lblCopy, 0, 0, 1, 4, west);
    grid->addWidget(i_lblTotal, 1, 1, west);
    grid->addWidget(i_spnTotal, 1, 2, west);
    grid->addWidget(i_lblTotalUnit, 1, 3, west);
    grid->addWidget(i_lblScanPiece, 2, 1, west);
    grid->addWidget(i_spnScanPiece, 2, 2, west);
    grid->addWidget(i_lblScanPieceUnit, 2, 3, west);
    grid->addWidget(i_lblMargin, 3, 0, 1, 4, west);
    grid->addWidget(i_lblScan, 4, 1, west);
    grid->addWidget(i_spnScan, 4, 2, 1, 2, west);
    grid->addWidget(i_lblFeed, 5, 1, west);
    grid->addWidget(i_spnFeed, 5, 2, 1, 2, west);
    grid->addWidget(i_lblRoller, 6, 0, 1, 2, west);
    grid->addWidget(i_spnRoller, 6, 2, 1, 2, west);
    grid->addWidget(i_chkLine, 7, 0, 1, 4, west);
    // The narrow first column indents the fields below the headings that start in column 0. The
    // empty column 4 and row 8 take up the spare space and keep the rest at the top left.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(8, 1);
}

// The event type is not looked at: whatever a field sends leads to its handler. This works because
// the handlers for counts and margins return early when nothing differs from the stored value.
void PanelSealCopyPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(SPI_TOTAL))
            _updateTotalCounts();
        else if (name == QLatin1String(SPI_SCAN_PIECE))
            _updateScanCounts();
        else if (name == QLatin1String(SPI_SCAN))
            _updateMargin(true);
        else if (name == QLatin1String(SPI_FEED))
            _updateMargin(false);
        else if (name == QLatin1String(SPI_ROLLER))
            _updateRollerMargin();
        else if (name == QLatin1String(CHK_LINE))
            _updateReferenceLine();
    } catch (...) {
        // Exceptions from the handlers end here instead of passing into the code that delivered
        // the event.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// A job without an edit document counts as no job. The other methods therefore test only
// i_strctEditJob before they dereference getEditParam(). The fields keep the old job's values
// until forceDisp is called.
void PanelSealCopyPanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

// The maxima are only stored here; counts already in the job are measured against them at the next
// edit of a count field.
void PanelSealCopyPanel::forceSetCopyLimit(int minCount, double maxScan, double maxFeed)
{
    for (gui::NumberSpinnerEx *spinner : {i_spnTotal, i_spnScanPiece}) {
        spinner->stopListener();
        spinner->setMinimum(minCount);
        spinner->startListener();
    }
    i_dMaxCountsScan = maxScan;
    i_dMaxCountsFeed = maxFeed;
}

void PanelSealCopyPanel::forceSetScanMarginLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnScan, min, max);
}

void PanelSealCopyPanel::forceSetFeedMarginLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnFeed, min, max);
}

void PanelSealCopyPanel::forceSetRollerMarginLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnRoller, min, max);
}

void PanelSealCopyPanel::_stopListener()
{
    i_spnTotal->stopListener();
    i_spnScanPiece->stopListener();
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
    i_spnRoller->stopListener();
    i_chkLine->stopListener();
}

void PanelSealCopyPanel::_startListener()
{
    i_spnTotal->startListener();
    i_spnScanPiece->startListener();
    i_spnScan->startListener();
    i_spnFeed->startListener();
    i_spnRoller->startListener();
    i_chkLine->startListener();
}

// Reads the job and writes nothing to it. The listeners stay stopped during the whole refill,
// otherwise each value set would come back to update as an edit. Values missing in the document
// are shown as one seal, a gap of 0 or no reference line, without being stored.
void PanelSealCopyPanel::forceDisp()
{
    _stopListener();
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        i_spnTotal->setValue(edit.getSealCounts().value_or(1));
        i_spnScanPiece->setValue(edit.getSealScanCounts().value_or(1));
        i_spnScan->setLength(edit.getSealMarginScan().value_or(0.0));
        i_spnFeed->setLength(edit.getSealMarginFeed().value_or(0.0));
        const std::shared_ptr<jobmodel::PositionJob> position = i_strctEditJob->getPositionJob();
        // The roller margin is the X part of the position job's offset. A job with a position but
        // no offset shows 0, while a job without a position has no length to show.
        EditSpinnerUtil::setLength(*i_spnRoller,
                                   position ? std::optional<double>(position->getOffset()
                                                                        .value_or(PtDouble(0.0, 0.0))
                                                                        .getX())
                                            : std::nullopt);
        i_chkLine->setChecked(edit.getSealReferenceLine().value_or(false));
    } else {
        i_spnTotal->setValue(std::nullopt);
        i_spnScanPiece->setValue(std::nullopt);
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
        i_spnRoller->setValue(std::nullopt);
        i_chkLine->setChecked(false);
    }
    _startListener();
    _setEnabled();
}

// Editing needs a usable job, the single-job state and the paneling edit mode all at once. The
// state is read only here, so a change of it takes effect when forceDisp runs again.
void PanelSealCopyPanel::_setEnabled()
{
    const bool enabled = i_strctEditJob && i_staImageEdit &&
                         i_staImageEdit->i_iJobState == ImageEditState::JOB_SINGLE &&
                         i_staImageEdit->i_iEditMode == ImageEditState::EDIT_PANEL;
    for (QWidget *widget : std::initializer_list<QWidget *>{i_spnTotal, i_spnScanPiece, i_spnScan,
                                                            i_spnFeed, i_spnRoller, i_chkLine})
        widget->setEnabled(enabled);
}

// Call only with a job set. The division is cut to whole seals: with a scan maximum of 2500 mm and
// an extended size of 300 mm, 8.33 becomes 8. An extent of 0 or less gives no value, which callers
// take as no cap and which also avoids dividing by zero.
std::optional<double> PanelSealCopyPanel::_fitting(bool scan) const
{
    const XmlEdit &edit = *i_strctEditJob->getEditParam();
    const double extended = scan ? edit.calcExtendedScanMm() : edit.calcExtendedFeedMm();
    if (extended <= 0.0)
        return std::nullopt;
    return std::trunc((scan ? i_dMaxCountsScan : i_dMaxCountsFeed) / extended);
}

void PanelSealCopyPanel::_updateTotalCounts()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const int typed = sealFieldCount(*i_spnTotal);
    const std::optional<double> across = _fitting(true);
    const std::optional<double> along = _fitting(false);
    // The sheet holds rows times columns: 8 across and 125 along allow 1000 seals, so 1200 typed
    // becomes 1000. If either direction has no limit, the total has none. The product stays in
    // double because it may exceed int.
    const std::optional<double> cap =
        across && along ? std::optional<double>(*across * *along) : std::nullopt;
    const int count = cappedSealCount(typed, cap);
    if (count != typed)
        showSealCount(*i_spnTotal, count);
    // The capped count is compared, not the typed one, so typing too much while the maximum is
    // already stored corrects the field but reports nothing.
    if (count == edit.getSealCounts().value_or(1))
        return;
    edit.setSealCounts(count);
    i_mdtrPanel->reportChangePanelSealCopyCounts();
}

// Seals per row are limited by the scan direction alone; the total count is neither consulted nor
// changed.
void PanelSealCopyPanel::_updateScanCounts()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const int typed = sealFieldCount(*i_spnScanPiece);
    const int count = cappedSealCount(typed, _fitting(true));
    if (count != typed)
        showSealCount(*i_spnScanPiece, count);
    if (count == edit.getSealScanCounts().value_or(1))
        return;
    edit.setSealScanCounts(count);
    i_mdtrPanel->reportChangePanelSealCopyCounts();
}

// Serves both gaps, scan for true and feed for false. A field that already shows the stored gap
// ends the call, so the document is written and the mediator told only for a real change.
void PanelSealCopyPanel::_updateMargin(bool scan)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    const double stored = (scan ? edit.getSealMarginScan() : edit.getSealMarginFeed()).value_or(0.0);
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    if (scan)
        edit.setSealMarginScan(spinner.getLength());
    else
        edit.setSealMarginFeed(spinner.getLength());
    i_mdtrPanel->reportChangePanelSealCopyMargin();
}

// Unlike the other fields, this one is stored in the position job rather than the edit document,
// so a job without a position has nowhere to keep it and the edit is dropped.
void PanelSealCopyPanel::_updateRollerMargin()
{
    if (!i_strctEditJob)
        return;
    const std::shared_ptr<jobmodel::PositionJob> position = i_strctEditJob->getPositionJob();
    if (!position)
        return;
    PtDouble offset = position->getOffset().value_or(PtDouble(0.0, 0.0));
    if (EditSpinnerUtil::showsLength(*i_spnRoller, offset.getX()))
        return;
    // Only X is replaced in the local copy, so the Y offset survives when the whole point is
    // written back.
    offset.setX(i_spnRoller->getLength());
    position->setOffset(offset);
    i_mdtrPanel->reportChangePanelSealCopyRollerMargin();
}

// Has no comparison with the stored value: each event from the check box writes its state and is
// reported.
void PanelSealCopyPanel::_updateReferenceLine()
{
    if (!i_strctEditJob)
        return;
    i_strctEditJob->getEditParam()->setSealReferenceLine(i_chkLine->isChecked());
    i_mdtrPanel->reportChangePanelSealCopyReferenceLine();
}

} // namespace kelp::editor
