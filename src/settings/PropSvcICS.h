// "SvcICS.properties": how Windows connection sharing, restarted around firewall changes is stopped
// and started. Process-wide singleton; read on the caller's thread of the service control.
#pragma once

#include "settings/AbPropService.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropSvcICS final : public AbPropService {
public:
    static constexpr const char *MY_DESC = "ICS";
    static constexpr const char *MY_SERVICE_NAME = "SharedAccess";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropSvcICS &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropSvcICS>;

    PropSvcICS();
    PropSvcICS(const PropSvcICS &other) = default;
};

} // namespace kelp::settings
