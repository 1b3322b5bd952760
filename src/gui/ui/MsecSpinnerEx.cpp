/*
 * Adds a step-size menu to the duration spinner: a right click pops it up, and update parses the
 * text of the source action, or else the event's command, into the step.
 */
#include "gui/ui/MsecSpinnerEx.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/SpinnerStepMenu.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QLineEdit>

namespace kelp::gui {

MsecSpinnerEx::MsecSpinnerEx(int decimal, int columns, QWidget *parent)
    : MsecSpinner(decimal, columns, parent), i_pmnStep(new SpinnerStepMenu(this, this, false))
{
}

void MsecSpinnerEx::update(QObject *source, const ComponentEvent &event)
{
    QString text = event.sCommand;
    if (auto *item = qobject_cast<QAction *>(source))
        text = item->text();
    if (const auto step = SpinnerStepMenu::parseStep(text))
        setStepSize(*step);
}

void MsecSpinnerEx::setValue(std::optional<double> value)
{
    if (!value) {
        // Only the text goes: getNumber still returns the last value, and focus loss shows it
        // again.
        getTextField()->clear();
        return;
    }
    MsecSpinner::setValue(value);
}

void MsecSpinnerEx::contextMenuEvent(QContextMenuEvent *event)
{
    i_pmnStep->popup(event->globalPos());
    event->accept();
}

} // namespace kelp::gui
