/*
 * Pairs a length field with its unit label and passes lengths, bounds and decimals straight to the
 * field. The subclass creates both widgets in _createComponents, which _build runs before the
 * layout. Until then i_txtLen is null, so the forwarding methods must not be called.
 */
#include "gui/ui/AbLengthTextFieldPanel.h"

#include "gui/ui/AbLengthTextField.h"
#include "gui/ui/WidgetUtil.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::gui {

AbLengthTextFieldPanel::AbLengthTextFieldPanel(QWidget *parent) : QWidget(parent) {}

void AbLengthTextFieldPanel::_build(int decimal, int columns)
{
    _createComponents(decimal, columns);
    _layoutComponents();
}

void AbLengthTextFieldPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    // The field fills its cell and takes all extra width; the label keeps its own size.
    grid->addWidget(i_txtLen, 0, 0);
    grid->addWidget(i_lblUnit, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
}

void AbLengthTextFieldPanel::setMinimum(double mm)
{
    i_txtLen->setMinimum(mm);
}

void AbLengthTextFieldPanel::setMaximum(double mm)
{
    i_txtLen->setMaximum(mm);
}

void AbLengthTextFieldPanel::setLength(double mm)
{
    i_txtLen->setLength(mm);
}

// The flag turns round on its way to the field: editable true becomes read-only false.
void AbLengthTextFieldPanel::setEditable(bool editable)
{
    i_txtLen->setReadOnly(!editable);
}

void AbLengthTextFieldPanel::setDecimal(int decimal)
{
    i_txtLen->setDecimal(decimal);
}

double AbLengthTextFieldPanel::getMinimum() const
{
    return i_txtLen->getMinimum();
}

double AbLengthTextFieldPanel::getMaximum() const
{
    return i_txtLen->getMaximum();
}

// Not const, because reading the length first commits the text typed in the field.
double AbLengthTextFieldPanel::getLength()
{
    return i_txtLen->getLength();
}

int AbLengthTextFieldPanel::getDecimal() const
{
    return i_txtLen->getDecimal();
}

// Hides QWidget::setEnabled, which is not virtual: a call through a QWidget pointer bypasses this
// method and disables the label too.
void AbLengthTextFieldPanel::setEnabled(bool flag)
{
    i_bEnabled = flag;
    i_txtLen->setEnabled(flag);
}

void AbLengthTextFieldPanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
