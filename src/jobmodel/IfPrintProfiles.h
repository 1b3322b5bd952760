// The device-profile lookups of the print parameters: a printer's profile record by name or by
// code, the name of a code and the code of a name, and the install and file checks of the
// colour or separation registry. The default goes through the printer's device-profile
// controllers; tests install their own. Process-wide, any thread; the installed object must
// outlive its use.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::settings {
class DeviceProfile;
}

namespace kelp::jobmodel {

class IfPrintProfiles {
public:
    virtual ~IfPrintProfiles() = default;

    static IfPrintProfiles &getInstance();
    // Installs profiles (nullptr puts the default back) and answers the previous one.
    static IfPrintProfiles *setInstance(IfPrintProfiles *profiles);

    // The record of the controller chosen by name (the colour registry's when it has the name
    // installed, else the separation registry's); nullptr when none knows it.
    virtual std::shared_ptr<const settings::DeviceProfile>
    getProfileByName(int printerNo, const QString &name) const;
    // The same choice made with the code.
    virtual std::shared_ptr<const settings::DeviceProfile>
    getProfileByCode(int printerNo, std::optional<int> code) const;
    // The name of the code from the controller chosen by code; "" when it has none.
    virtual QString getProfileName(int printerNo, std::optional<int> code) const;
    // The code of the name from the controller chosen by name; none when it has none.
    virtual std::optional<int> getProfileCode(int printerNo, const QString &name) const;
    // kind: the print method index (0 colour registry, 1 and 2 separation registry).
    virtual bool isProfileInstalled(int printerNo, int kind, const QString &name) const;
    virtual bool isProfileExist(int printerNo, int kind, const QString &name) const;
};

// The printers' device-profile controllers, as the base class reaches them.
class ControlerPrintProfiles final : public IfPrintProfiles {};

} // namespace kelp::jobmodel
