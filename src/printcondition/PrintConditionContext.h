// The printer context the print-condition tabs read: the editor's capability table and the
// device-profile controller of the editor's print method (colour or separation). Stateless
// lookups on the editor controller; GUI thread.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {
class AbDeviceProfileControler;
class AbPropModel;
class DeviceProfile;
} // namespace kelp::settings

namespace kelp::printcondition {

class PrintConditionContext {
public:
    static std::shared_ptr<settings::AbPropModel> model();
    // A model key of the capability table; false without a table or key.
    static bool modelFlag(const char *key);
    static int modelInteger(const char *key, int fallback);
    // The colour profile controller for the colour method, the separation one otherwise.
    static settings::AbDeviceProfileControler *profileControler();
    // The profile of that name (letter case ignored); null when unknown or no controller.
    static std::shared_ptr<const settings::DeviceProfile> profile(const QString &name);
    PrintConditionContext() = delete;
};

} // namespace kelp::printcondition
