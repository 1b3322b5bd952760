/*
 * Builds a spinner for the length unit in force at the moment of the call, then names it and
 * attaches the observer. The template body lives here, so another set of spinner types needs its
 * own explicit instantiation below, matched by an extern declaration in the header.
 */
#include "gui/ui/AbLengthSpinnerFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/InchSpinner.h"
#include "gui/ui/InchSpinnerEx.h"
#include "gui/LengthUnit.h"
#include "gui/ui/MmSpinner.h"
#include "gui/ui/MmSpinnerEx.h"

namespace kelp::gui {

template <class Spinner, class Inch, class Mm>
Spinner *AbLengthSpinnerFactory<Spinner, Inch, Mm>::create(const QString &key,
                                                           IfComponentObserver *observer,
                                                           int decimal, int columns) const
{
    Spinner *made = nullptr;
    if (LengthUnit::current() == LengthUnit::IDX_UNIT_LEN_INCH)
        made = new Inch(decimal, columns);
    else
        made = new Mm(decimal, columns);
    _setDesc(made, key);
    made->setName(key);
    // A null observer is allowed: the spinner is then built without a forwarding listener.
    if (observer)
        made->addListener(std::make_shared<ForwardingListener>(observer));
    made->startListener();
    return made;
}

template class AbLengthSpinnerFactory<AbLengthSpinner, InchSpinner, MmSpinner>;
template class AbLengthSpinnerFactory<AbLengthSpinnerEx, InchSpinnerEx, MmSpinnerEx>;

} // namespace kelp::gui
