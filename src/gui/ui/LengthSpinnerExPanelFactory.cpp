#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/MmSpinnerExPanel.h"
#include "gui/ui/InchSpinnerExPanel.h"
#include "gui/LengthUnit.h"

namespace kelp::gui {

std::shared_ptr<LengthSpinnerExPanelFactory> LengthSpinnerExPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthSpinnerExPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

AbLengthSpinnerExPanel *LengthSpinnerExPanelFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

AbLengthSpinnerExPanel *LengthSpinnerExPanelFactory::create(const QString &key, IfComponentObserver *observer, int decimal) const
{
    return create(key, observer, decimal, 0);
}

AbLengthSpinnerExPanel *LengthSpinnerExPanelFactory::create(const QString &key, IfComponentObserver *observer, int decimal,
                int columns) const
{
    // The environment holds only the two units; anything else is shown in millimetres, the
    // unit every length is stored in.
    AbLengthSpinnerExPanel *made = nullptr;
    if (LengthUnit::current() == LengthUnit::IDX_UNIT_LEN_INCH)
        made = new InchSpinnerExPanel(decimal, columns);
    else
        made = new MmSpinnerExPanel(decimal, columns);
    _setDesc(made, key);
    // The events come from the inner spinner, which answers to the same key.
    made->getSpinner()->setName(key);
    if (observer)
        made->getSpinner()->addListener(std::make_shared<ForwardingListener>(observer));
    made->startListener();
    return made;
}

} // namespace kelp::gui
