/*
 * Edits the paneled size of one job, either as two lengths or as two repeat counts, with radio
 * buttons choosing which pair is in force. The owner sets limits and target and calls forceDisp to
 * fill the fields; edits return through update to a handler that stores the change and reports it
 * to the mediator. When the size is given by count, _setPanelSize derives the lengths from the
 * counts, so it has to run after a change of way, count or image size. The two forceCheck methods
 * adjust the stored values for the owner and report nothing.
 */
#include "editor/ui/PanelSizePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfPanelMediator.h"
#include "editor/ImageEditState.h"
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

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelp::editor {

using jobmodel::XmlEdit;

// _buildPanel has to come first, because forceDisp already uses the buttons and fields. Without a
// job they start empty and disabled.
PanelSizePanel::PanelSizePanel(const QString &key, ImageEditState *state,
                               IfPanelMediator *mediator, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_staImageEdit(state), i_mdtrPanel(mediator)
{
    _buildPanel();
    forceDisp();
}

PanelSizePanel::~PanelSizePanel() = default;

void PanelSizePanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    auto numbers = gui::NumberSpinnerExFactory::getInstance();
    // The order of the keys fixes which button is which below, where they are fetched by position
    // 0, 1 and 2.
    i_grpWay = gui::RadioButtonGroupFactory::getInstance()->create(
        {QString::fromLatin1(RDO_LENGTH), QString::fromLatin1(RDO_PIECE),
         QString::fromLatin1(RDO_DUMMY)},
        this);
    i_grpWay->setParent(this);
    i_rdoLength = static_cast<gui::StoppableRadioButton *>(i_grpWay->buttons().value(0));
    i_rdoPiece = static_cast<gui::StoppableRadioButton *>(i_grpWay->buttons().value(1));
    i_rdoDummy = static_cast<gui::StoppableRadioButton *>(i_grpWay->buttons().value(2));
    // The hidden third button stands for "neither way". An exclusive button group does not let its
    // checked button simply be unchecked, so checking this one is what clears the two visible
    // ones. It gets its parent here because _layoutComponents does not place it.
    i_rdoDummy->setParent(this);
    i_rdoDummy->hide();
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    i_lblScanPiece = labels->create(QString::fromLatin1(LBL_SCAN_PIECE));
    i_spnScanPiece = numbers->create(QString::fromLatin1(SPI_SCAN_PIECE), this, 0, 8);
    i_lblScanPieceUnit = labels->create(QString::fromLatin1(LBL_SCAN_PIECE_UNIT));
    i_lblFeedPiece = labels->create(QString::fromLatin1(LBL_FEED_PIECE));
    i_spnFeedPiece = numbers->create(QString::fromLatin1(SPI_FEED_PIECE), this, 0, 8);
    i_lblFeedPieceUnit = labels->create(QString::fromLatin1(LBL_FEED_PIECE_UNIT));
    for (QWidget *widget : std::initializer_list<QWidget *>{
             i_rdoLength, i_rdoPiece, i_rdoDummy, i_lblScan, i_spnScan, i_lblFeed, i_spnFeed,
             i_lblScanPiece, i_spnScanPiece, i_lblScanPieceUnit, i_lblFeedPiece, i_spnFeedPiece,
             i_lblFeedPieceUnit})
        i_mprCmp.addComponent(widget);
}

// Needs the widgets from _createComponents. Adding the labels, which were created without a
// parent, to this panel's layout makes them its children.
void PanelSizePanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_rdoLength, 0, 0, 1, 3, west);
    grid->addWidget(i_lblScan, 1, 0, west);
    grid->addWidget(i_spnScan, 1, 1, 1, 2, west);
    grid->addWidget(i_lblFeed, 2, 0, west);
    grid->addWidget(i_spnFeed, 2, 1, 1, 2, west);
    grid->addWidget(i_rdoPiece, 3, 0, 1, 3, west);
    grid->addWidget(i_lblScanPiece, 4, 0, west);
    grid->addWidget(i_spnScanPiece, 4, 1, west);
    grid->addWidget(i_lblScanPieceUnit, 4, 2, west);
    grid->addWidget(i_lblFeedPiece, 5, 0, west);
    grid->addWidget(i_spnFeedPiece, 5, 1, west);
    grid->addWidget(i_lblFeedPieceUnit, 5, 2, west);
    // Column 3 and row 6 hold no widget; they take the spare space so that the fields stay
    // together at the top left.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
}

void PanelSizePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    // Used for the radio buttons only: a choice changes two buttons, and just the one being
    // selected may set the way. The number and length fields react to any event type.
    const bool selected = event.eType == gui::ComponentEvent::Type::ItemSelected;
    try {
        if (name == QLatin1String(RDO_LENGTH) && selected)
            _updateSizeWay(XmlEdit::IDX_PANEL_WAY_SIZE);
        else if (name == QLatin1String(RDO_PIECE) && selected)
            _updateSizeWay(XmlEdit::IDX_PANEL_WAY_NUM);
        else if (name == QLatin1String(SPI_SCAN))
            _updateSize(true);
        else if (name == QLatin1String(SPI_FEED))
            _updateSize(false);
        else if (name == QLatin1String(SPI_SCAN_PIECE))
            _updateCounts(true);
        else if (name == QLatin1String(SPI_FEED_PIECE))
            _updateCounts(false);
    } catch (...) {
        // Exceptions from the handlers are dealt with here and do not reach the sender of the
        // event.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// A job without an edit document is treated as no job, which lets the other methods dereference
// getEditParam() after testing i_strctEditJob alone. Call forceDisp afterwards to show the new
// job.
void PanelSizePanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

// The maximum is kept as well as passed on, because _capCount divides it by the image size. Counts
// already stored are not capped again until an edit of that count or forceCheckPanelNm.
void PanelSizePanel::forceSetScanLimit(double min, double max)
{
    i_dMaxScan = max;
    EditSpinnerUtil::setLimit(*i_spnScan, min, max);
}

void PanelSizePanel::forceSetFeedLimit(double min, double max)
{
    i_dMaxFeed = max;
    EditSpinnerUtil::setLimit(*i_spnFeed, min, max);
}

void PanelSizePanel::_stopListener()
{
    for (gui::StoppableRadioButton *button : {i_rdoLength, i_rdoPiece, i_rdoDummy})
        button->stopListener();
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
    i_spnScanPiece->stopListener();
    i_spnFeedPiece->stopListener();
}

void PanelSizePanel::_startListener()
{
    for (gui::StoppableRadioButton *button : {i_rdoLength, i_rdoPiece, i_rdoDummy})
        button->startListener();
    i_spnScan->startListener();
    i_spnFeed->startListener();
    i_spnScanPiece->startListener();
    i_spnFeedPiece->startListener();
}

// Copies the document into the fields and changes nothing in it. All listeners, those of the radio
// buttons included, are stopped meanwhile; otherwise checking a button or setting a value would be
// handled as the user's edit.
void PanelSizePanel::forceDisp()
{
    _stopListener();
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        // A missing way is shown as by length. A stored way that is neither of the two known ones
        // checks the hidden button, so no visible choice is claimed.
        const int way = edit.getPanelSizeWay().value_or(XmlEdit::IDX_PANEL_WAY_SIZE);
        (way == XmlEdit::IDX_PANEL_WAY_SIZE  ? i_rdoLength
         : way == XmlEdit::IDX_PANEL_WAY_NUM ? i_rdoPiece
                                             : i_rdoDummy)
            ->setChecked(true);
        i_spnScan->setLength(edit.getPanelScanSize().value_or(0.0));
        i_spnFeed->setLength(edit.getPanelFeedSize().value_or(0.0));
        i_spnScanPiece->setValue(edit.getPanelScanCounts().value_or(1));
        i_spnFeedPiece->setValue(edit.getPanelFeedCounts().value_or(1));
    } else {
        i_rdoDummy->setChecked(true);
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
        i_spnScanPiece->setValue(std::nullopt);
        i_spnFeedPiece->setValue(std::nullopt);
    }
    _startListener();
    _setEnabled();
}

// At most one pair of fields is enabled, so the user cannot type a length while the counts
// determine it. Runs after each refill and after a change of way, since both can alter the result.
void PanelSizePanel::_setEnabled()
{
    const bool active = i_strctEditJob && i_staImageEdit &&
                        i_staImageEdit->i_iJobState == ImageEditState::JOB_SINGLE &&
                        i_staImageEdit->i_iEditMode == ImageEditState::EDIT_PANEL;
    const bool byLength =
        active && i_strctEditJob->getEditParam()->getPanelSizeWay().value_or(0) ==
                      XmlEdit::IDX_PANEL_WAY_SIZE;
    i_rdoLength->setEnabled(active);
    i_rdoPiece->setEnabled(active);
    for (QWidget *widget : std::initializer_list<QWidget *>{i_lblScan, i_spnScan, i_lblFeed, i_spnFeed})
        widget->setEnabled(byLength);
    for (QWidget *widget : std::initializer_list<QWidget *>{i_lblScanPiece, i_spnScanPiece,
                                                            i_lblScanPieceUnit, i_lblFeedPiece,
                                                            i_spnFeedPiece, i_lblFeedPieceUnit})
        widget->setEnabled(active && !byLength);
}

// Switching to counts recalculates the lengths at once; switching to lengths keeps the last ones,
// so the user goes on from the size the counts gave.
void PanelSizePanel::_updateSizeWay(int way)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (edit.getPanelSizeWay().value_or(XmlEdit::IDX_PANEL_WAY_SIZE) == way)
        return;
    // The way has to be stored before _setPanelSize, which reads it back and does nothing unless
    // it is by count. The report comes after that, when way and lengths agree.
    edit.setPanelSizeWay(way);
    _setPanelSize();
    i_mdtrPanel->reportChangePanelSizeWay();
    _setEnabled();
}

// Stores one length, scan for true and feed for false. Nothing is written or reported if the field
// already shows the stored length.
void PanelSizePanel::_updateSize(bool scan)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    const double stored = (scan ? edit.getPanelScanSize() : edit.getPanelFeedSize()).value_or(0.0);
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    const double length = spinner.getLength();
    if (scan)
        edit.setPanelScanSize(length);
    else
        edit.setPanelFeedSize(length);
    i_mdtrPanel->reportChangePanelSize();
}

// Call only with a job set. With a maximum of 2500 mm and an extended size of 300 mm, 8 pieces
// fit, so 10 becomes 8 and 5 stays 5.
int PanelSizePanel::_capCount(bool scan, int count) const
{
    const XmlEdit &edit = *i_strctEditJob->getEditParam();
    const double extended = scan ? edit.calcExtendedScanMm() : edit.calcExtendedFeedMm();
    // An image without extent fits any number of times.
    if (extended > 0.0) {
        // Compared in double first: only a cap below count is converted, so a tiny extent with a
        // huge quotient cannot overflow int.
        const double cap = std::trunc((scan ? i_dMaxScan : i_dMaxFeed) / extended);
        if (cap < count)
            count = static_cast<int>(cap);
    }
    // The lower bound comes last on purpose. An image of 3000 mm against a maximum of 2500 mm
    // gives a cap of 0, and the job still needs one piece.
    return count <= 0 ? 1 : count;
}

// Takes the typed count, corrects it in the field if needed, and then stores it, updates the
// lengths and reports, in that order, so that the mediator finds counts and lengths matching.
void PanelSizePanel::_updateCounts(bool scan)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::NumberSpinnerEx &spinner = scan ? *i_spnScanPiece : *i_spnFeedPiece;
    spinner.commitEdit();
    const double typed = spinner.getNumber();
    // Brings the number into the int range before the cast. The lower end of -1 is enough, because
    // _capCount turns anything below 1 into 1.
    const double bounded = std::clamp(typed, -1.0, double(std::numeric_limits<int>::max()));
    const int count = _capCount(scan, static_cast<int>(bounded));
    // Compares with the number as typed, not the bounded one, so a fraction or a number beyond int
    // is corrected in the field too. Typing 0 shows 1; if 1 was already stored, the method then
    // ends without a report.
    if (count != typed) {
        spinner.stopListener();
        spinner.setValue(count);
        spinner.startListener();
    }
    const int stored = (scan ? edit.getPanelScanCounts() : edit.getPanelFeedCounts()).value_or(1);
    if (count == stored)
        return;
    if (scan)
        edit.setPanelScanCounts(count);
    else
        edit.setPanelFeedCounts(count);
    _setPanelSize();
    i_mdtrPanel->reportChangePanelCounts();
}

// Call only with a job set. Each length is count times extended size, so 3 pieces of 120.5 mm give
// 361.5 mm. Reporting is left to the callers.
void PanelSizePanel::_setPanelSize()
{
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (edit.getPanelSizeWay().value_or(XmlEdit::IDX_PANEL_WAY_SIZE) != XmlEdit::IDX_PANEL_WAY_NUM)
        return;
    const double scan = edit.getPanelScanCounts().value_or(1) * edit.calcExtendedScanMm();
    if (scan != edit.getPanelScanSize().value_or(0.0)) {
        edit.setPanelScanSize(scan);
        // The length field is stopped while it is set, or the derived length would run through
        // _updateSize as a typed one and be reported separately.
        i_spnScan->stopListener();
        i_spnScan->setLength(scan);
        i_spnScan->startListener();
    }
    const double feed = edit.getPanelFeedCounts().value_or(1) * edit.calcExtendedFeedMm();
    if (feed != edit.getPanelFeedSize().value_or(0.0)) {
        edit.setPanelFeedSize(feed);
        i_spnFeed->stopListener();
        i_spnFeed->setLength(feed);
        i_spnFeed->startListener();
    }
}

// Only the document changes, so the owner has to call forceDisp to make the new lengths visible.
// By count there is nothing to do, as the lengths come from the counts.
void PanelSizePanel::forceCheckPanelSize()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (edit.getPanelSizeWay().value_or(XmlEdit::IDX_PANEL_WAY_SIZE) != XmlEdit::IDX_PANEL_WAY_SIZE)
        return;
    // An image without extent leaves the lengths as they are.
    if (edit.getPanelScanSize().value_or(0.0) <= 0.0 && edit.calcExtendedScanMm() > 0.0)
        edit.setPanelScanSize(edit.calcExtendedScanMm());
    // Scan and feed are judged separately: a feed length of 0 is filled in even when the scan
    // length was already set, and a positive length is kept.
    if (edit.getPanelFeedSize().value_or(0.0) <= 0.0 && edit.calcExtendedFeedMm() > 0.0)
        edit.setPanelFeedSize(edit.calcExtendedFeedMm());
}

// Caps both counts whichever way is chosen, so they already fit if the user switches to counts
// later. If an image grows from 300 mm to 500 mm under a maximum of 2500 mm, a stored 8 drops to
// 5.
void PanelSizePanel::forceCheckPanelNm()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    for (bool scan : {true, false}) {
        const int stored = (scan ? edit.getPanelScanCounts() : edit.getPanelFeedCounts()).value_or(1);
        const int count = _capCount(scan, stored);
        // Written only when the cap changed it, so a count missing in the document stays missing
        // while its field shows 1.
        if (count != stored) {
            if (scan)
                edit.setPanelScanCounts(count);
            else
                edit.setPanelFeedCounts(count);
        }
        gui::NumberSpinnerEx &spinner = scan ? *i_spnScanPiece : *i_spnFeedPiece;
        spinner.stopListener();
        spinner.setValue(count);
        spinner.startListener();
    }
    // Runs after the loop because it uses both counts. It is needed even when neither was capped,
    // since the image size is the other factor of the lengths.
    _setPanelSize();
}

} // namespace kelp::editor
