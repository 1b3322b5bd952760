#include "gui/ui/TimesSpinner.h"

#include "foundation/lang/JavaMath.h"

namespace kelp::gui {

TimesSpinner::TimesSpinner(int columns, QWidget *parent) : NumberSpinner(0, columns, parent)
{
    setTimes(0);
}

void TimesSpinner::setTimes(int count)
{
    setValue(static_cast<double>(count));
}

int TimesSpinner::getTimes()
{
    commitEdit();
    // A typed 2.7 is held as typed (shown as 3) and counts as 2, like Java's (int) cast, which
    // also saturates instead of overflowing.
    return foundation::JavaMath::toInt(getNumber());
}

} // namespace kelp::gui
