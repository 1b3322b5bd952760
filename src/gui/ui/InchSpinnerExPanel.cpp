/*
 * Supplies the inch spinner and its localised unit label to the base panel; the build starts in
 * this constructor because a base constructor could not reach the override.
 */
#include "gui/ui/InchSpinnerExPanel.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "gui/ui/InchSpinnerEx.h"

#include <QtWidgets/QLabel>

namespace kelp::gui {

InchSpinnerExPanel::InchSpinnerExPanel(int decimal, int columns, QWidget *parent)
    : AbLengthSpinnerExPanel(parent)
{
    _build(decimal, columns);
}

void InchSpinnerExPanel::_createComponents(int decimal, int columns)
{
    i_spiLen = new InchSpinnerEx(decimal, columns, this);
    i_lblUnit = new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("u014")), this);
}

} // namespace kelp::gui
