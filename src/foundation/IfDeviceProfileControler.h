// What the class-by-name factory hands out for a printer's device profiles (colour or
// separation): the lookups by name and code that need no settings type. Implemented by the
// settings subsystem's device-profile controllers (settings::IfDeviceProfileControler), which
// add the profile records. Thread-safe as the concrete controller is.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::foundation {

class IfDeviceProfileControler {
public:
    virtual ~IfDeviceProfileControler() = default;
    IfDeviceProfileControler(const IfDeviceProfileControler &) = delete;
    IfDeviceProfileControler &operator=(const IfDeviceProfileControler &) = delete;

    // Whether the profile of that name (any letter case) is installed; false for an empty name.
    virtual bool isProfileInstalled(const QString &name) const = 0;
    // Whether the profile of that code is installed; false for no code.
    virtual bool isProfileInstalled(std::optional<int> code) const = 0;
    // Whether the profile file of that name is in the profile folder.
    virtual bool isProfileExist(const QString &name) const = 0;
    // The profile's name, or "" when the code has no record.
    virtual QString getProfileName(std::optional<int> code) const = 0;
    // The code of the name (any letter case); none for an empty or unknown name.
    virtual std::optional<int> getProfileCode(const QString &name) const = 0;

protected:
    IfDeviceProfileControler() = default;
};

} // namespace kelp::foundation
