/*
 * Supplies the millimetre spinner and its unit label to the base panel.
 */
#include "gui/ui/MmSpinnerExPanel.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "gui/ui/MmSpinnerEx.h"

#include <QtWidgets/QLabel>

namespace kelp::gui {

MmSpinnerExPanel::MmSpinnerExPanel(int decimal, int columns, QWidget *parent)
    : AbLengthSpinnerExPanel(parent)
{
    // Run from this constructor because a virtual call in the base constructor would not reach
    // this class's _createComponents.
    _build(decimal, columns);
}

void MmSpinnerExPanel::_createComponents(int decimal, int columns)
{
    i_spiLen = new MmSpinnerEx(decimal, columns, this);
    i_lblUnit = new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("u011")), this);
}

} // namespace kelp::gui
