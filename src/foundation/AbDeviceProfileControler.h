// Base type of the device-profile controllers of a printer (colour and separation), as
// ClassUtil hands them out; the settings subsystem's profile controllers derive from it. Only
// what the factory asks is fixed here. Thread-safe as the concrete controller is.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::foundation {

class AbDeviceProfileControler {
public:
    virtual ~AbDeviceProfileControler() = default;
    AbDeviceProfileControler(const AbDeviceProfileControler &) = delete;
    AbDeviceProfileControler &operator=(const AbDeviceProfileControler &) = delete;

    // Whether the profile of that name (any letter case) is installed; false for an empty name.
    virtual bool isProfileInstalled(const QString &name) const = 0;
    // Whether the profile of that code is installed; false for no code.
    virtual bool isProfileInstalled(std::optional<int> code) const = 0;

protected:
    AbDeviceProfileControler() = default;
};

} // namespace kelp::foundation
