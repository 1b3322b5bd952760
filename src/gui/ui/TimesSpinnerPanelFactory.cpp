/*
 * Builds a spinner panel without a parent, names it, attaches the observer and then starts
 * listening. The shorter create only supplies 0 columns.
 */
#include "gui/ui/TimesSpinnerPanelFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/TimesSpinnerPanel.h"
#include "gui/ui/TimesSpinner.h"

namespace kelp::gui {

std::shared_ptr<TimesSpinnerPanelFactory> TimesSpinnerPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void TimesSpinnerPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

TimesSpinnerPanel *TimesSpinnerPanelFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0);
}


TimesSpinnerPanel *TimesSpinnerPanelFactory::create(const QString &key, IfComponentObserver *observer, int columns) const
{
    auto *panel = new TimesSpinnerPanel(columns);
    _setDesc(panel, key);
    panel->getSpinner()->setName(key);
    // The listener goes on the inner spinner, as the panel has no listener list of its own.
    if (observer)
        panel->getSpinner()->addListener(std::make_shared<ForwardingListener>(observer));
    // Runs with or without an observer.
    panel->startListener();
    return panel;
}

} // namespace kelp::gui
