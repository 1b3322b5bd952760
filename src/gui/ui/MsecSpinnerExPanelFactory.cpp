/*
 * Builds duration panels ready for use; the shorter overloads fill in zeros and end in the full
 * one, which names the panel, attaches the observer and starts listening.
 */
#include "gui/ui/MsecSpinnerExPanelFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/MsecSpinnerExPanel.h"
#include "gui/ui/MsecSpinnerEx.h"

namespace kelp::gui {

std::shared_ptr<MsecSpinnerExPanelFactory> MsecSpinnerExPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void MsecSpinnerExPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

MsecSpinnerExPanel *MsecSpinnerExPanelFactory::create(const QString &key, IfComponentObserver *observer) const
{
    // Zero columns add no width to the spinner's size hint.
    return create(key, observer, 0, 0);
}

MsecSpinnerExPanel *MsecSpinnerExPanelFactory::create(const QString &key, IfComponentObserver *observer, int decimal) const
{
    return create(key, observer, decimal, 0);
}

MsecSpinnerExPanel *MsecSpinnerExPanelFactory::create(const QString &key, IfComponentObserver *observer, int decimal, int columns) const
{
    auto *panel = new MsecSpinnerExPanel(decimal, columns);
    _setDesc(panel, key);
    panel->getSpinner()->setName(key);
    if (observer)
        panel->getSpinner()->addListener(std::make_shared<ForwardingListener>(observer));
    // The panel's constructor does not start listening, so without this call the observer would
    // hear nothing.
    panel->startListener();
    return panel;
}

} // namespace kelp::gui
