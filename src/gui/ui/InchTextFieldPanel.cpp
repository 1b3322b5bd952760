/*
 * Supplies the inch text field and its localised unit label to the base panel; the build starts
 * here because a base constructor could not reach the override.
 */
#include "gui/ui/InchTextFieldPanel.h"

#include "gui/ui/InchTextField.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QLabel>

namespace kelp::gui {

InchTextFieldPanel::InchTextFieldPanel(int decimal, int columns, QWidget *parent)
    : AbLengthTextFieldPanel(parent)
{
    _build(decimal, columns);
}

void InchTextFieldPanel::_createComponents(int decimal, int columns)
{
    i_txtLen = new InchTextField(decimal, columns, this);
    i_lblUnit = new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("u014")), this);
}

} // namespace kelp::gui
