/*
 * Creates two labelled length spinners, registers them with the component mapper and lays them out
 * in a two-row grid. Events come in through update, which picks the axis by the source's object
 * name and leaves reading and storing the value to the subclass. The spinners exist only once
 * _createComponents has run, so the layout, limit and listener methods must come after it.
 */
#include "editor/ui/AbMovePanel.h"

#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::editor {

AbMovePanel::AbMovePanel(const QString &key, QWidget *parent) : gui::AbMappablePanel(key, parent) {}

AbMovePanel::~AbMovePanel() = default;

void AbMovePanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    // The element type is spelled out because the list mixes label and spinner pointers, from
    // which no common type would be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{i_lblScan, i_spnScan, i_lblFeed, i_spnFeed})
        i_mprCmp.addComponent(widget);
}

void AbMovePanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_lblScan, 0, 0, west);
    grid->addWidget(i_spnScan, 0, 1, west);
    grid->addWidget(i_lblFeed, 1, 0, west);
    grid->addWidget(i_spnFeed, 1, 1, west);
    // Column 2 and row 2 hold no widget; they take up the spare space, so the fields stay packed
    // at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

// The event type is not looked at, so a hook can run although the value is unchanged.
void AbMovePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    try {
        if (source->objectName() == QLatin1String(SPI_SCAN))
            _updateMoveScan();
        else if (source->objectName() == QLatin1String(SPI_FEED))
            _updateMoveFeed();
    } catch (...) {
        // Must stay inside the catch block, where the exception is still current. Nothing a hook
        // throws gets out into Qt's event dispatch, which does not support exceptions.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbMovePanel::forceSetMoveScanLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnScan, min, max);
}

void AbMovePanel::forceSetMoveFeedLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnFeed, min, max);
}

void AbMovePanel::_stopListener()
{
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
}

void AbMovePanel::_startListener()
{
    i_spnScan->startListener();
    i_spnFeed->startListener();
}

} // namespace kelp::editor
