/*
 * Fills and shows a spinner's popup menu of step sizes. An event filter on the spinner's child
 * widgets turns a context menu event into popup, which lets prepare rebuild the one reused menu
 * and then shows it. The entries come from the list given to setSteps or, without one, from
 * _powerEntries, which may also change the spinner's step.
 */
#include "gui/ui/SpinnerStepMenu.h"

#include "gui/ui/CheckBoxMenuItemGroupFactory.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/PopupMenuFactory.h"

#include <QtCore/QLocale>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <cmath>

namespace kelp::gui {

SpinnerStepMenu::SpinnerStepMenu(NumberSpinner *spinner, IfComponentObserver *observer,
                                 bool lowerTop)
    : QObject(spinner), i_spiOwner(spinner), i_oObserver(observer), i_bLowerTop(lowerTop),
      i_pmnStep(PopupMenuFactory::getInstance()->create(QStringLiteral("pm_______")))
{
    spinner->getTextField()->installEventFilter(this);
    // Only direct child widgets that exist by now are watched, so the spinner must be fully built
    // first.
    for (QObject *child : spinner->children()) {
        if (child->isWidgetType() && child != spinner->getTextField())
            child->installEventFilter(this);
    }
}

SpinnerStepMenu::~SpinnerStepMenu() = default;

void SpinnerStepMenu::setSteps(std::optional<QList<double>> steps)
{
    i_dPmnStepSize_a = std::move(steps);
}

QString SpinnerStepMenu::formatStep(double step)
{
    QString text = QLocale().toString(step, 'f', 3);
    const QString point = QLocale().decimalPoint();
    // Zeros are cut only behind a decimal point: 0.5 goes from "0.500" to "0.5", and 10 from
    // "10.000" to "10", not to "1".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

std::optional<double> SpinnerStepMenu::parseStep(const QString &text)
{
    bool ok = false;
    const double step = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(step))
        return std::nullopt;
    return step;
}

QList<double> SpinnerStepMenu::_powerEntries()
{
    const double unit = std::pow(10.0, -i_spiOwner->getDecimal());
    const double minimum = std::fabs(i_spiOwner->getMinimum());
    const double maximum = std::fabs(i_spiOwner->getMaximum());
    double top = NumberSpinner::magnitude(maximum > minimum ? maximum : minimum);
    if (i_bLowerTop && top > 100.0)
        top = 100.0;
    const double step = i_spiOwner->getStepSize();
    if (step < unit)
        i_spiOwner->setStepSize(unit);
    else if (step > top)
        i_spiOwner->setStepSize(top);
    QList<double> entries;
    // Counted by exponent, so the entries are exact powers of ten and never drift.
    for (int exponent = -i_spiOwner->getDecimal();; ++exponent) {
        const double entry = std::pow(10.0, exponent);
        // The small tolerance keeps an entry that equals top despite rounding in pow. With one
        // decimal and a top of 100 the entries are 0.1, 1, 10 and 100.
        if (entry > top * (1 + 1e-12))
            break;
        entries.append(entry);
    }
    return entries;
}

QMenu *SpinnerStepMenu::prepare()
{
    i_pmnStep->clear();
    // The QPointer turns null if the group has already gone, so this delete is harmless on the
    // first call too.
    delete i_grpStep;
    const QList<double> entries = i_dPmnStepSize_a ? *i_dPmnStepSize_a : _powerEntries();
    QStringList texts;
    for (double entry : entries)
        texts.append(formatStep(entry));
    QActionGroup *group =
        CheckBoxMenuItemGroupFactory::getInstance()->create(i_oObserver, texts, {});
    group->setParent(i_pmnStep.get());
    i_grpStep = group;
    // Read only now, because _powerEntries may just have moved the step to the unit or to the top.
    const double step = i_spiOwner->getStepSize();
    for (QAction *item : group->actions()) {
        const auto value = parseStep(item->text());
        if (value && *value == step)
            item->setChecked(true);
        i_pmnStep->addAction(item);
    }
    return i_pmnStep.get();
}

void SpinnerStepMenu::popup(const QPoint &globalPos)
{
    if (!i_spiOwner->isEnabled())
        return;
    prepare()->popup(globalPos);
}

bool SpinnerStepMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        // The event is consumed even when popup declines for a disabled spinner, so the text
        // field's own menu stays closed.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelp::gui
