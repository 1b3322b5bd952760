// What the length spinner factories share: a spinner of the environment's length unit at the
// moment of creation (Inch for inches, Mm for anything else, the unit every length is stored in),
// named by its key, whose every change reaches the observer at once. Spinner is the base of the
// two kinds. Made for LengthSpinnerFactory and LengthSpinnerExFactory only; GUI thread only. The
// caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

namespace kelp::gui {

class AbLengthSpinner;
class AbLengthSpinnerEx;
class IfComponentObserver;
class InchSpinner;
class InchSpinnerEx;
class MmSpinner;
class MmSpinnerEx;

template <class Spinner, class Inch, class Mm>
class AbLengthSpinnerFactory : public AbComponentFactory {
public:
    Spinner *create(const QString &key, IfComponentObserver *observer, int decimal,
                    int columns) const;
    Spinner *create(const QString &key, IfComponentObserver *observer, int decimal) const
    {
        return create(key, observer, decimal, 0);
    }
    Spinner *create(const QString &key, IfComponentObserver *observer) const
    {
        return create(key, observer, 0, 0);
    }
};

extern template class AbLengthSpinnerFactory<AbLengthSpinner, InchSpinner, MmSpinner>;
extern template class AbLengthSpinnerFactory<AbLengthSpinnerEx, InchSpinnerEx, MmSpinnerEx>;

} // namespace kelp::gui
