/*
 * Sets up the shared heater tab for heater 1 and gives it the profile's pre-heater temperature,
 * empty without a profile or a figure.
 */
#include "printcondition/ui/PreHeaterPanel.h"

#include "settings/DeviceProfile.h"

namespace kelp::printcondition {

PreHeaterPanel::PreHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane)
    : AbDeviceHeaterPanel(mediator, key, tabPane, 1)
{
    _buildPanel();
}

std::optional<foundation::INTEGER> PreHeaterPanel::forceGetProfileValue() const
{
    return i_propProf ? i_propProf->getPreHeaterTemp() : std::nullopt;
}

} // namespace kelp::printcondition
