/*
 * Puts a count spinner and its unit label side by side and passes value, range and listener calls
 * straight to the spinner. The panel keeps no number of its own, so a caller using getSpinner()
 * and one using the panel see the same value. Both children have the panel as parent, so Qt
 * deletes them with it.
 */
#include "gui/ui/TimesSpinnerPanel.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "gui/ui/TimesSpinner.h"
#include "gui/ui/WidgetUtil.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kelp::gui {

TimesSpinnerPanel::TimesSpinnerPanel(int columns, QWidget *parent)
    : QWidget(parent), i_spiTimes(new TimesSpinner(columns, this)),
      i_lblUnit(new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("u071")), this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_spiTimes, 0, 0);
    grid->addWidget(i_lblUnit, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // The spinner's column takes the spare width, so the label stays right beside it.
    grid->setColumnStretch(0, 1);
    setTimes(0);
}

void TimesSpinnerPanel::stopListener() { i_spiTimes->stopListener(); }
void TimesSpinnerPanel::startListener() { i_spiTimes->startListener(); }
void TimesSpinnerPanel::setValue(std::optional<double> value) { i_spiTimes->setValue(value); }
void TimesSpinnerPanel::setTimes(int count) { i_spiTimes->setTimes(count); }
void TimesSpinnerPanel::setMinimum(double minimum) { i_spiTimes->setMinimum(minimum); }
void TimesSpinnerPanel::setMaximum(double maximum) { i_spiTimes->setMaximum(maximum); }
void TimesSpinnerPanel::setDecimal(int decimal) { i_spiTimes->setDecimal(decimal); }
void TimesSpinnerPanel::setColumns(int columns) { i_spiTimes->setColumns(columns); }
// Not const, because the spinner commits the typed text before it reads: a typed 2.7 gives 2 here,
// while getNumber() then returns 2.7.
int TimesSpinnerPanel::getTimes() { return i_spiTimes->getTimes(); }
QLineEdit *TimesSpinnerPanel::getTextField() const { return i_spiTimes->getTextField(); }
double TimesSpinnerPanel::getNumber() const { return i_spiTimes->getNumber(); }
double TimesSpinnerPanel::getMinimum() const { return i_spiTimes->getMinimum(); }
double TimesSpinnerPanel::getMaximum() const { return i_spiTimes->getMaximum(); }
int TimesSpinnerPanel::getDecimal() const { return i_spiTimes->getDecimal(); }

// Hides QWidget::setEnabled, which is not virtual: a call through a QWidget pointer disables the
// label too.
void TimesSpinnerPanel::setEnabled(bool flag)
{
    i_spiTimes->setEnabled(flag);
}

void TimesSpinnerPanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
