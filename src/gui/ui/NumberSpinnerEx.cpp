/*
 * Adds a step-size menu to the number spinner: a right click opens it, and the chosen item's text
 * returns through update to become the step. An absent value blanks the field.
 */
#include "gui/ui/NumberSpinnerEx.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/SpinnerStepMenu.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QLineEdit>

namespace kelp::gui {

NumberSpinnerEx::NumberSpinnerEx(int decimal, int columns, QWidget *parent)
    : NumberSpinner(decimal, columns, parent),
      i_pmnStep(new SpinnerStepMenu(this, this, true))
{
}

NumberSpinnerEx::~NumberSpinnerEx() = default;

void NumberSpinnerEx::update(QObject *source, const ComponentEvent &event)
{
    QString text = event.sCommand;
    if (auto *item = qobject_cast<QAction *>(source))
        text = item->text();
    if (const auto step = SpinnerStepMenu::parseStep(text))
        setStepSize(*step);
}

void NumberSpinnerEx::setPmnStepSize(std::optional<QList<double>> steps)
{
    i_pmnStep->setSteps(std::move(steps));
}

void NumberSpinnerEx::setValue(std::optional<double> value)
{
    if (!value) {
        // The number survives: with 5 held, getNumber still gives 5, no StateChanged is fired, and
        // a later setValue(5) just refills the text.
        getTextField()->clear();
        return;
    }
    NumberSpinner::setValue(value);
}

void NumberSpinnerEx::contextMenuEvent(QContextMenuEvent *event)
{
    i_pmnStep->popup(event->globalPos());
    event->accept();
}

} // namespace kelp::gui
