/*
 * Builds plain number spinners. Each shorter create overload passes 0 for what it lacks, so set-up
 * happens in the longest one alone: name first, then the listener, then the start.
 */
#include "gui/ui/NumberSpinnerFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/NumberSpinner.h"

namespace kelp::gui {

std::shared_ptr<NumberSpinnerFactory> NumberSpinnerFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void NumberSpinnerFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

NumberSpinner *NumberSpinnerFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

NumberSpinner *NumberSpinnerFactory::create(const QString &key, IfComponentObserver *observer, int decimal) const
{
    return create(key, observer, decimal, 0);
}

NumberSpinner *NumberSpinnerFactory::create(const QString &key, IfComponentObserver *observer, int decimal,
                int columns) const
{
    auto *spinner = new NumberSpinner(decimal, columns);
    _setDesc(spinner, key);
    spinner->setName(key);
    // With a null observer nothing is forwarded, but the spinner is still named and started.
    if (observer)
        spinner->addListener(std::make_shared<ForwardingListener>(observer));
    spinner->startListener();
    return spinner;
}

} // namespace kelp::gui
