/*
 * Creates two margin spinners and a button, and sorts their events by the source's object name.
 * Margin changes go to hooks that the subclass fills in, while a press of the button is passed to
 * the mediator without one. No layout is set up here, so placing the widgets is left to the
 * subclass.
 */
#include "editor/ui/AbPlaceAlignPanel.h"

#include "editor/IfPlaceMediator.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::editor {

// Both pointers are only stored, never deleted here, so their targets must outlive the panel. The
// mediator must not be null, since update calls it without a test.
AbPlaceAlignPanel::AbPlaceAlignPanel(ImageEditState *state, IfPlaceMediator *mediator,
                                     QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrPlace(mediator)
{
}

AbPlaceAlignPanel::~AbPlaceAlignPanel() = default;

void AbPlaceAlignPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    i_btnRearrange =
        gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_REARRANGE), this);
    // Mixed widget types need the explicit element type; a bare braced list would not compile.
    for (QWidget *widget : std::initializer_list<QWidget *>{i_lblScan, i_spnScan, i_lblFeed,
                                                            i_spnFeed, i_btnRearrange})
        i_mprCmp.addComponent(widget);
}

void AbPlaceAlignPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        // Each margin spinner has its own hook, and a source with any other name falls through
        // without effect.
        if (name == QLatin1String(SPI_SCAN))
            _updateMarginScan();
        else if (name == QLatin1String(SPI_FEED))
            _updateMarginFeed();
        else if (name == QLatin1String(BTN_REARRANGE))
            i_mdtrPlace->reportPressRearrange();
    } catch (...) {
        // Covers the mediator call as well as the hooks, so a failed rearrange ends here instead
        // of unwinding through Qt's event handling.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbPlaceAlignPanel::forceSetMarginScanLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnScan, min, max);
}

void AbPlaceAlignPanel::forceSetMarginFeedLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnFeed, min, max);
}

// Silences the spinners only; the rearrange button is not affected. Pair it with _startListener
// around changes made from code, or they would be taken for input.
void AbPlaceAlignPanel::_stopListener()
{
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
}

void AbPlaceAlignPanel::_startListener()
{
    i_spnScan->startListener();
    i_spnFeed->startListener();
}

} // namespace kelp::editor
