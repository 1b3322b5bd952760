/*
 * Supplies the millimetre text field and its unit label to the base panel.
 */
#include "gui/ui/MmTextFieldPanel.h"

#include "gui/ui/MmTextField.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QLabel>

namespace kelp::gui {

MmTextFieldPanel::MmTextFieldPanel(int decimal, int columns, QWidget *parent)
    : AbLengthTextFieldPanel(parent)
{
    // Must stay in this constructor: while the base one runs, virtual calls do not yet reach this
    // class's _createComponents.
    _build(decimal, columns);
}

void MmTextFieldPanel::_createComponents(int decimal, int columns)
{
    i_txtLen = new MmTextField(decimal, columns, this);
    i_lblUnit = new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("u011")), this);
}

} // namespace kelp::gui
