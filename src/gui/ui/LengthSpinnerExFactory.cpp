#include "gui/ui/LengthSpinnerExFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/MmSpinnerEx.h"
#include "gui/ui/InchSpinnerEx.h"
#include "gui/ui/LengthUnit.h"

namespace kelp::gui {

std::shared_ptr<LengthSpinnerExFactory> LengthSpinnerExFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthSpinnerExFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

AbLengthSpinnerEx *LengthSpinnerExFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

AbLengthSpinnerEx *LengthSpinnerExFactory::create(const QString &key, IfComponentObserver *observer, int decimal) const
{
    return create(key, observer, decimal, 0);
}

AbLengthSpinnerEx *LengthSpinnerExFactory::create(const QString &key, IfComponentObserver *observer, int decimal,
                int columns) const
{
    // The environment holds only the two units; anything else is shown in millimetres, the
    // unit every length is stored in.
    AbLengthSpinnerEx *made = nullptr;
    if (LengthUnit::current() == LengthUnit::IDX_UNIT_LEN_INCH)
        made = new InchSpinnerEx(decimal, columns);
    else
        made = new MmSpinnerEx(decimal, columns);
    _setDesc(made, key);
    made->setName(key);
    if (observer)
        made->addListener(std::make_shared<ForwardingListener>(observer));
    made->startListener();
    return made;
}

} // namespace kelp::gui
