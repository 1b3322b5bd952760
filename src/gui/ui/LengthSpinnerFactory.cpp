#include "gui/ui/LengthSpinnerFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/MmSpinner.h"
#include "gui/ui/InchSpinner.h"
#include "gui/ui/LengthUnit.h"

namespace kelp::gui {

std::shared_ptr<LengthSpinnerFactory> LengthSpinnerFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthSpinnerFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

AbLengthSpinner *LengthSpinnerFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

AbLengthSpinner *LengthSpinnerFactory::create(const QString &key, IfComponentObserver *observer, int decimal) const
{
    return create(key, observer, decimal, 0);
}

AbLengthSpinner *LengthSpinnerFactory::create(const QString &key, IfComponentObserver *observer, int decimal,
                int columns) const
{
    // The environment holds only the two units; anything else is shown in millimetres, the
    // unit every length is stored in.
    AbLengthSpinner *made = nullptr;
    if (LengthUnit::current() == LengthUnit::IDX_UNIT_LEN_INCH)
        made = new InchSpinner(decimal, columns);
    else
        made = new MmSpinner(decimal, columns);
    _setDesc(made, key);
    made->setName(key);
    if (observer)
        made->addListener(std::make_shared<ForwardingListener>(observer));
    made->startListener();
    return made;
}

} // namespace kelp::gui
