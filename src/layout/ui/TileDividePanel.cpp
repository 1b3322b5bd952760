/*
 * Edits the column width and row height from which a job's tile grid is to be divided. A typed
 * size goes from update to _updateInterval, is written to the job's edit parameters and is then
 * fitted by _crctInterval to the minimum size, the work area and the print area. The mediator
 * hears only of the button press, so the sizes wait in the job until then. forceSetTarget stores
 * the area and the job without showing them; forceDisp shows the stored sizes, and
 * forceCrctInterval fits them again when the limits have changed.
 */
#include "layout/ui/TileDividePanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kelp::layout {

using editor::EditSpinnerUtil;

TileDividePanel::TileDividePanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    // Creates the spinners and the button that forceDisp uses next.
    _buildPanel();
    forceDisp();
}

TileDividePanel::~TileDividePanel() = default;

void TileDividePanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    i_btnUpdate = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_UPDATE), this);
    for (QWidget *widget : {static_cast<QWidget *>(i_lblScan), static_cast<QWidget *>(i_spnScan),
                            static_cast<QWidget *>(i_lblFeed), static_cast<QWidget *>(i_spnFeed),
                            static_cast<QWidget *>(i_btnUpdate)})
        i_mprCmp.addComponent(widget);
    // The range goes below zero, so a negative size can reach _updateInterval: with 0 stored, a
    // typed -5 is turned back to 0 there.
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnScan, i_spnFeed})
        EditSpinnerUtil::setLimit(*spinner, -100000.0, 100000.0);
}

void TileDividePanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_lblScan, 0, 0, west);
    grid->addWidget(i_spnScan, 0, 1, west);
    grid->addWidget(i_lblFeed, 1, 0, west);
    grid->addWidget(i_spnFeed, 1, 1, west);
    grid->addWidget(i_btnUpdate, 1, 2, west);
    grid->setColumnStretch(3, 1);
}

// Either argument may be null. The area is kept as a plain pointer and asked again at each
// correction, so it must stay alive until another one is set.
void TileDividePanel::forceSetTarget(jobmodel::AbXmlArea *area, const JobPtr &job)
{
    i_prmArea = area;
    i_strctEditJob = job;
}

// Without a job the spinners are empty and disabled, as is the button; a size that is not set
// shows as 0. The sizes are shown as stored, without correction.
void TileDividePanel::forceDisp()
{
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
    EditSpinnerUtil::setLength(*i_spnScan, edit ? std::optional(edit->getTileScanInterval().value_or(0.0))
                                                : std::nullopt);
    EditSpinnerUtil::setLength(*i_spnFeed, edit ? std::optional(edit->getTileFeedInterval().value_or(0.0))
                                                : std::nullopt);
    i_spnScan->startListener();
    i_spnFeed->startListener();
    const bool any = edit != nullptr;
    i_spnScan->setEnabled(any);
    i_spnFeed->setEnabled(any);
    i_btnUpdate->setEnabled(any);
}

// The job and its parameters are checked here because _crctInterval uses them without a test.
// Changed sizes are not reported.
void TileDividePanel::forceCrctInterval()
{
    if (!i_strctEditJob || !i_strctEditJob->getEditParam())
        return;
    _crctInterval(true);
    _crctInterval(false);
}

void TileDividePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (!source)
        return;
    try {
        const QString name = source->objectName();
        if (name == QLatin1String(SPI_SCAN))
            _updateInterval(true);
        else if (name == QLatin1String(SPI_FEED))
            _updateInterval(false);
        else if (name == QLatin1String(BTN_UPDATE))
            i_mdtrTile->reportPressDivideAppllied();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// A size between 0 and the minimum goes to 0 when it was typed downwards, to the minimum when
// upwards; then the size is brought within the work and print areas. Nothing is reported: the
// size acts when the apply button is pressed.
void TileDividePanel::_updateInterval(bool scan)
{
    jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit)
        return;
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    const double stored =
        (scan ? edit->getTileScanInterval() : edit->getTileFeedInterval()).value_or(0.0);
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    double v = spinner.getLength();
    if (v != 0.0 && v < i_dMinTile) {
        // With a minimum of 25.4, going from 30 to 20 gives 0 and going from 0 to 10 gives 25.4.
        // Small steps can thus cross the gap in both directions instead of being caught at the
        // minimum.
        v = v < stored ? 0.0 : i_dMinTile;
        spinner.stopListener();
        spinner.setLength(v);
        spinner.startListener();
    }
    // Stored before the correction, because _crctInterval reads the size from the job and not from
    // the spinner.
    if (scan)
        edit->setTileScanInterval(v);
    else
        edit->setTileFeedInterval(v);
    _crctInterval(scan);
}

void TileDividePanel::_crctInterval(bool scan)
{
    jobmodel::XmlEdit *edit = i_strctEditJob->getEditParam();
    const double v = (scan ? edit->getTileScanInterval() : edit->getTileFeedInterval()).value_or(0.0);
    // Zero and negative sizes become 0, and others are raised to the minimum.
    const double t = v <= 0.0 ? 0.0 : std::max(v, i_dMinTile);
    const foundation::RectDouble work = edit->getTileWorkSize().value_or(foundation::RectDouble());
    // The areas are applied after the minimum and win over it: a work area 20 wide gives 20 even
    // with a minimum of 25.4. For a width of 500, a work area 400 wide and a print area 350 wide,
    // the result is 350.
    double result = std::min(t, scan ? work.getWidth() : work.getHeight());
    const std::optional<foundation::RectDouble> area =
        i_prmArea ? i_prmArea->queryPrintArea() : std::nullopt;
    if (area) {
        // A roll's unlimited length (-1) or no length does not limit the feed size.
        const double limit = scan ? area->getWidth() : area->getHeight();
        if (limit > 0.0 && limit < result)
            result = limit;
    }
    // An unchanged size is not written again, so one that is not set is not turned into a stored
    // 0.
    if (result == v)
        return;
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    // Spinner and job take the result together; with the listener off the new value does not start
    // another _updateInterval.
    spinner.stopListener();
    spinner.setLength(result);
    spinner.startListener();
    if (scan)
        edit->setTileScanInterval(result);
    else
        edit->setTileFeedInterval(result);
}

} // namespace kelp::layout
