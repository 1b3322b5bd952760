/*
 * Sets up the heater tab with index 3 and reads its temperature from the profile.
 */
#include "printcondition/ui/AfterHeaterPanel.h"

#include "settings/DeviceProfile.h"

namespace kelp::printcondition {

AfterHeaterPanel::AfterHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane)
    : AbDeviceHeaterPanel(mediator, key, tabPane, 3)
{
    _buildPanel();
}

// Gives no value while no profile is set.
std::optional<foundation::INTEGER> AfterHeaterPanel::forceGetProfileValue() const
{
    return i_propProf ? i_propProf->getAfterHeaterTemp() : std::nullopt;
}

} // namespace kelp::printcondition
