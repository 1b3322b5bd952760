/*
 * Edits a job's tile overlap through one length spinner and four side boxes backed by the edit
 * parameters. forceSetTarget stores the job and the print-area document, and forceDisp then loads
 * the controls with listeners stopped. User changes enter through update, which dispatches on the
 * source's object name to _updateOverlap or _updateSide; both skip values equal to the stored ones
 * and report the rest to the mediator. _crctOverlap holds the length to the maximum and to the
 * caps from the print area, and the owner can run it through forceCrctOverlap.
 */
#include "layout/ui/TileOverPanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditPictures.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>

namespace kelp::layout {

using editor::EditSpinnerUtil;
using jobmodel::XmlEdit;

namespace {

// The print area's height for roll media of unlimited length.
constexpr double OVERLAP_UNLIMITED_FEED = -1.0;

} // namespace

TileOverPanel::TileOverPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    // The limit is set on the spinner, so it has to follow _buildPanel; forceDisp comes last to
    // show the values under the final limits.
    forceSetTileOverlapLimit(MIN_OVERLAP_MM, MAX_OVERLAP_MM);
    forceDisp();
}

TileOverPanel::~TileOverPanel() = default;

void TileOverPanel::_createComponents()
{
    i_spnOverlap = gui::LengthSpinnerExPanelFactory::getInstance()->create(
        QString::fromLatin1(SPI_OVERLAP), this, 2, 8);
    i_mprCmp.addComponent(i_spnOverlap);
    const auto side = [this](const char *key, const char *picture, const char *selected) {
        gui::StoppableCheckBox *box = gui::CheckBoxFactory::getInstance()->create(
            QString::fromLatin1(key), this,
            editor::EditPictures::icon(QString::fromLatin1(picture)),
            editor::EditPictures::icon(QString::fromLatin1(selected)));
        box->setIconSize(QSize(24, 24));
        i_mprCmp.addComponent(box);
        return box;
    };
    i_chkTop = side(CHK_TOP, "OverlapTop.png", "OverlapTopSel.png");
    i_chkBottom = side(CHK_BOTTOM, "OverlapBottom.png", "OverlapBottomSel.png");
    i_chkLeft = side(CHK_LEFT, "OverlapLeft.png", "OverlapLeftSel.png");
    i_chkRight = side(CHK_RIGHT, "OverlapRight.png", "OverlapRightSel.png");
}

void TileOverPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(0);
    grid->addWidget(i_spnOverlap, 0, 0, 1, 4, west);
    int column = 0;
    for (gui::StoppableCheckBox *box : {i_chkTop, i_chkBottom, i_chkLeft, i_chkRight}) {
        if (column > 0)
            box->setContentsMargins(5, 0, 0, 0);
        grid->addWidget(box, 1, column++, west);
    }
    grid->setColumnStretch(4, 1);
}

void TileOverPanel::forceSetTarget(jobmodel::AbXmlArea *area, const JobPtr &job)
{
    i_prmArea = area;
    // Keeping only jobs with edit parameters lets the rest of the class dereference getEditParam()
    // after testing the job alone.
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void TileOverPanel::forceSetTileOverlapLimit(double min, double max)
{
    // Lengths below the minimum are reachable only as 0, which the spinner must show.
    EditSpinnerUtil::setLimit(*i_spnOverlap, 0.0, max);
    // max must not be negative, since _crctOverlap passes it to std::clamp as the upper bound
    // above 0.
    i_dMinOverlap = min;
    i_dMaxOverlap = max;
}

void TileOverPanel::forceDisp()
{
    _stopListener();
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        i_spnOverlap->setLength(edit.getTileOverlap().value_or(0.0));
        i_chkTop->setChecked(edit.getTileOverlapTop().value_or(false));
        i_chkBottom->setChecked(edit.getTileOverlapBottom().value_or(false));
        i_chkLeft->setChecked(edit.getTileOverlapLeft().value_or(false));
        i_chkRight->setChecked(edit.getTileOverlapRight().value_or(false));
    } else {
        i_spnOverlap->setValue(std::nullopt);
        for (gui::StoppableCheckBox *box : {i_chkTop, i_chkBottom, i_chkLeft, i_chkRight})
            box->setChecked(false);
    }
    _startListener();
    _setEnabled();
}

// Without a job there is nothing to correct and the answer is false. Nothing is reported to the
// mediator, so the caller has to act on the result.
bool TileOverPanel::forceCrctOverlap()
{
    if (!i_strctEditJob)
        return false;
    return _crctOverlap();
}

void TileOverPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(SPI_OVERLAP))
            _updateOverlap();
        else if (name == QLatin1String(CHK_TOP))
            _updateSide(i_chkTop);
        else if (name == QLatin1String(CHK_BOTTOM))
            _updateSide(i_chkBottom);
        else if (name == QLatin1String(CHK_LEFT))
            _updateSide(i_chkLeft);
        else if (name == QLatin1String(CHK_RIGHT))
            _updateSide(i_chkRight);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileOverPanel::_updateOverlap()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const double stored = edit.getTileOverlap().value_or(0.0);
    if (EditSpinnerUtil::showsLength(*i_spnOverlap, stored))
        return;
    double length = i_spnOverlap->getLength();
    // With a minimum of 5 and 5 stored, a step down to 4 gives 0; with 0 stored, a step up to 1
    // gives 5. Typing 3 over a stored 20 also counts as going down and gives 0.
    if (length < i_dMinOverlap) {
        // Going down from the minimum drops the overlap; going up from below starts it.
        length = length < stored ? 0.0 : i_dMinOverlap;
        _showOverlap(length);
    }
    edit.setTileOverlap(length);
    // The length is stored first because _crctOverlap reads it back from the edit parameters and
    // writes the capped value there. _setEnabled follows for the same reason: the side boxes
    // depend on the stored length.
    _crctOverlap();
    i_mdtrTile->reportChangeOverlapLength();
    _setEnabled();
}

// box must be one of the four side boxes: the last branch of both chains takes whatever is not
// top, bottom or left as right.
void TileOverPanel::_updateSide(gui::StoppableCheckBox *box)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const bool ticked = box->isChecked();
    bool stored = false;
    if (box == i_chkTop)
        stored = edit.getTileOverlapTop().value_or(false);
    else if (box == i_chkBottom)
        stored = edit.getTileOverlapBottom().value_or(false);
    else if (box == i_chkLeft)
        stored = edit.getTileOverlapLeft().value_or(false);
    else
        stored = edit.getTileOverlapRight().value_or(false);
    if (ticked == stored)
        return;
    if (box == i_chkTop)
        edit.setTileOverlapTop(ticked);
    else if (box == i_chkBottom)
        edit.setTileOverlapBottom(ticked);
    else if (box == i_chkLeft)
        edit.setTileOverlapLeft(ticked);
    else
        edit.setTileOverlapRight(ticked);
    i_mdtrTile->reportChangeOverlap();
}

// Caps the stored length and says whether it changed. Needs a job; both callers test for one
// first.
bool TileOverPanel::_crctOverlap()
{
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const double stored = edit.getTileOverlap().value_or(0.0);
    // A value read from a job folder may lie outside what this panel ever stores.
    double length = std::clamp(stored, 0.0, i_dMaxOverlap);
    const std::optional<foundation::RectDouble> area =
        i_prmArea ? i_prmArea->queryPrintArea() : std::nullopt;
    if (area) {
        // With both sides on in one direction an overlap takes at most a third of the area.
        const int scanSides = int(edit.getTileOverlapLeft().value_or(false)) +
                              int(edit.getTileOverlapRight().value_or(false));
        // One side on allows half of the width, two sides a third: a width of 90 caps the length
        // at 45 or 30. With no side on in this direction the width sets no cap.
        if (area->getWidth() > 0.0 && scanSides >= 1)
            length = std::min(length, std::min(i_dMaxOverlap, area->getWidth() / (scanSides + 1)));
        const int feedSides = int(edit.getTileOverlapTop().value_or(false)) +
                              int(edit.getTileOverlapBottom().value_or(false));
        // Unlimited roll media has no height to divide, so the feed sides set no cap there.
        if (area->getHeight() != OVERLAP_UNLIMITED_FEED && area->getHeight() > 0.0 &&
            feedSides >= 1)
            length =
                std::min(length, std::min(i_dMaxOverlap, area->getHeight() / (feedSides + 1)));
    }
    // The comparison is exact: a length already inside the caps passes through clamp and min
    // unchanged and leaves spinner and job alone.
    if (length == stored)
        return false;
    _showOverlap(length);
    edit.setTileOverlap(length);
    return true;
}

void TileOverPanel::_showOverlap(double mm)
{
    // The listener is off so that the corrected value does not start another _updateOverlap.
    i_spnOverlap->stopListener();
    i_spnOverlap->setLength(mm);
    i_spnOverlap->startListener();
}

void TileOverPanel::_setEnabled()
{
    const bool job = i_strctEditJob != nullptr;
    // The side boxes open once the stored length is above 0; their ticks stay stored while it is
    // 0.
    const bool sides = job && i_strctEditJob->getEditParam()->getTileOverlap().value_or(0.0) > 0.0;
    i_spnOverlap->setEnabled(job);
    for (gui::StoppableCheckBox *box : {i_chkTop, i_chkBottom, i_chkLeft, i_chkRight})
        box->setEnabled(sides);
}

void TileOverPanel::_stopListener()
{
    i_spnOverlap->stopListener();
    for (gui::StoppableCheckBox *box : {i_chkTop, i_chkBottom, i_chkLeft, i_chkRight})
        box->stopListener();
}

void TileOverPanel::_startListener()
{
    i_spnOverlap->startListener();
    for (gui::StoppableCheckBox *box : {i_chkTop, i_chkBottom, i_chkLeft, i_chkRight})
        box->startListener();
}

} // namespace kelp::layout
