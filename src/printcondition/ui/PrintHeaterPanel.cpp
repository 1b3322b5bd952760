/*
 * Sets up the shared heater tab for heater 2 and gives it the profile's print-heater temperature,
 * empty without a profile or a figure.
 */
#include "printcondition/ui/PrintHeaterPanel.h"

#include "settings/DeviceProfile.h"

namespace kelp::printcondition {

PrintHeaterPanel::PrintHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane)
    : AbDeviceHeaterPanel(mediator, key, tabPane, 2)
{
    _buildPanel();
}

std::optional<foundation::INTEGER> PrintHeaterPanel::forceGetProfileValue() const
{
    return i_propProf ? i_propProf->getPrintHeaterTemp() : std::nullopt;
}

} // namespace kelp::printcondition
