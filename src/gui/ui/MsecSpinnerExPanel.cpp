/*
 * Lays out a duration spinner beside its unit label and passes calls on to the spinner, which
 * holds the value, limits and step.
 */
#include "gui/ui/MsecSpinnerExPanel.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "gui/ui/MsecSpinnerEx.h"
#include "gui/ui/WidgetUtil.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kelp::gui {

MsecSpinnerExPanel::MsecSpinnerExPanel(int decimal, int columns, QWidget *parent)
    : QWidget(parent), i_spiSec(new MsecSpinnerEx(decimal, columns, this)),
      i_lblUnit(new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("u053")), this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_spiSec, 0, 0);
    grid->addWidget(i_lblUnit, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Extra width goes to the spinner; the label keeps its own.
    grid->setColumnStretch(0, 1);
    setSecond(0.0);
}

void MsecSpinnerExPanel::stopListener() { i_spiSec->stopListener(); }
void MsecSpinnerExPanel::startListener() { i_spiSec->startListener(); }
void MsecSpinnerExPanel::setValue(std::optional<double> value) { i_spiSec->setValue(value); }
void MsecSpinnerExPanel::setStepSize(double step) { i_spiSec->setStepSize(step); }
void MsecSpinnerExPanel::setSecond(double seconds) { i_spiSec->setSecond(seconds); }
// Limits can lower the step but not raise it. With step 100, a minimum of 0 cuts it to 1, and a
// maximum of 60 set next allows 10 but leaves 1, so set the step after the limits.
void MsecSpinnerExPanel::setMinimum(double minimum) { i_spiSec->setMinimum(minimum); }
void MsecSpinnerExPanel::setMaximum(double maximum) { i_spiSec->setMaximum(maximum); }
// Fewer decimals can raise the step: going to 0 decimals turns a step of 0.1 into 1.
void MsecSpinnerExPanel::setDecimal(int decimal) { i_spiSec->setDecimal(decimal); }
void MsecSpinnerExPanel::setColumns(int columns) { i_spiSec->setColumns(columns); }
QLineEdit *MsecSpinnerExPanel::getTextField() const { return i_spiSec->getTextField(); }
double MsecSpinnerExPanel::getStepSize() const { return i_spiSec->getStepSize(); }
// Commits the typed text first, so it may change the value and notify listeners; getNumber only
// reads the value last taken.
double MsecSpinnerExPanel::getSecond() { return i_spiSec->getSecond(); }
double MsecSpinnerExPanel::getNumber() const { return i_spiSec->getNumber(); }
double MsecSpinnerExPanel::getMinimum() const { return i_spiSec->getMinimum(); }
double MsecSpinnerExPanel::getMaximum() const { return i_spiSec->getMaximum(); }
int MsecSpinnerExPanel::getDecimal() const { return i_spiSec->getDecimal(); }

void MsecSpinnerExPanel::setEnabled(bool flag)
{
    // QWidget::setEnabled is not virtual, so a call through a QWidget pointer disables the label
    // too.
    i_spiSec->setEnabled(flag);
}

void MsecSpinnerExPanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
