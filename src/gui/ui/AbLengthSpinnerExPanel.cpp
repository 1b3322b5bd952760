/*
 * Pairs a spinner with a unit label, both made by the subclass, and hands value, limit and
 * listener calls to the spinner. The concrete constructor has to run _build before any of these
 * calls, since i_spiLen is null until _createComponents sets it and the forwarding methods use it
 * unchecked. Separately, changeEvent undoes the disabling of the unit label when the panel is
 * disabled.
 */
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/WidgetUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kelp::gui {

// Nothing is built here: _createComponents is pure virtual, and the subclass part does not exist
// yet while this constructor runs.
AbLengthSpinnerExPanel::AbLengthSpinnerExPanel(QWidget *parent) : QWidget(parent) {}

// The order matters: the layout needs both widgets, and setLength needs the spinner. Virtual calls
// made from a constructor reach overrides only up to the class under construction, not those of a
// class derived further.
void AbLengthSpinnerExPanel::_build(int decimal, int columns)
{
    _createComponents(decimal, columns);
    _layoutComponents();
    setLength(0.0);
}

void AbLengthSpinnerExPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_spiLen, 0, 0);
    grid->addWidget(i_lblUnit, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
}

void AbLengthSpinnerExPanel::stopListener() { i_spiLen->stopListener(); }
void AbLengthSpinnerExPanel::startListener() { i_spiLen->startListener(); }
void AbLengthSpinnerExPanel::setValue(std::optional<double> value) { i_spiLen->setValue(value); }
void AbLengthSpinnerExPanel::setStepSize(double step) { i_spiLen->setStepSize(step); }
void AbLengthSpinnerExPanel::setMinimum(double mm) { i_spiLen->setMinimum(mm); }
void AbLengthSpinnerExPanel::setMaximum(double mm) { i_spiLen->setMaximum(mm); }
void AbLengthSpinnerExPanel::setLength(double mm) { i_spiLen->setLength(mm); }
void AbLengthSpinnerExPanel::setDecimal(int decimal) { i_spiLen->setDecimal(decimal); }
void AbLengthSpinnerExPanel::setColumns(int columns) { i_spiLen->setColumns(columns); }
QLineEdit *AbLengthSpinnerExPanel::getTextField() const { return i_spiLen->getTextField(); }
double AbLengthSpinnerExPanel::getStepSize() const { return i_spiLen->getStepSize(); }
double AbLengthSpinnerExPanel::getNumber() const { return i_spiLen->getNumber(); }
double AbLengthSpinnerExPanel::getMinimum() const { return i_spiLen->getMinimum(); }
double AbLengthSpinnerExPanel::getMaximum() const { return i_spiLen->getMaximum(); }
double AbLengthSpinnerExPanel::getLength() { return i_spiLen->getLength(); }
int AbLengthSpinnerExPanel::getDecimal() const { return i_spiLen->getDecimal(); }

void AbLengthSpinnerExPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        _keepUnitLabelEnabled();
}

// The null test covers a change event that arrives before _build. WA_ForceDisabled marks a label
// that was disabled explicitly, which has to stay so; without WA_Disabled there is nothing to
// undo.
void AbLengthSpinnerExPanel::_keepUnitLabelEnabled()
{
    // Disabling the panel has disabled every child; the unit label takes its enabled state
    // back unless it was disabled on its own. Enabling the panel again leaves it as it is.
    if (!i_lblUnit || isEnabled() || i_lblUnit->testAttribute(Qt::WA_ForceDisabled) ||
        !i_lblUnit->testAttribute(Qt::WA_Disabled))
        return;
    // The attribute is cleared directly because Qt ignores setEnabled(true) on a child whose
    // parent is disabled. That sends no event, so the label is notified by hand below and can
    // update its look.
    i_lblUnit->setAttribute(Qt::WA_Disabled, false);
    QEvent changed(QEvent::EnabledChange);
    QCoreApplication::sendEvent(i_lblUnit, &changed);
}

void AbLengthSpinnerExPanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
