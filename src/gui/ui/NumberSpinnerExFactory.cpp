/*
 * Builds number spinners that have a step menu. The shorter create overloads fill in 0 for
 * decimals and columns and end in the longest one, which does all the work: name, listener, then
 * start.
 */
#include "gui/ui/NumberSpinnerExFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/NumberSpinnerEx.h"

namespace kelp::gui {

std::shared_ptr<NumberSpinnerExFactory> NumberSpinnerExFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void NumberSpinnerExFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

NumberSpinnerEx *NumberSpinnerExFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

NumberSpinnerEx *NumberSpinnerExFactory::create(const QString &key, IfComponentObserver *observer, int decimal) const
{
    return create(key, observer, decimal, 0);
}

NumberSpinnerEx *NumberSpinnerExFactory::create(const QString &key, IfComponentObserver *observer, int decimal,
                int columns) const
{
    auto *spinner = new NumberSpinnerEx(decimal, columns);
    _setDesc(spinner, key);
    spinner->setName(key);
    // A null observer leaves the spinner without a forwarding listener; it is started all the
    // same.
    if (observer)
        spinner->addListener(std::make_shared<ForwardingListener>(observer));
    spinner->startListener();
    return spinner;
}

} // namespace kelp::gui
