// "SvcSiroccoRip.properties": how the separate RIP service, stopped at start and started at exit is
// stopped and started. Process-wide singleton; read on the caller's thread of the service control.
#pragma once

#include "settings/AbPropService.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropSvcSiroccoRip final : public AbPropService {
public:
    static constexpr const char *MY_DESC = "SiroccoRip";
    static constexpr const char *MY_SERVICE_NAME = "RIPService";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropSvcSiroccoRip &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropSvcSiroccoRip>;

    PropSvcSiroccoRip();
    PropSvcSiroccoRip(const PropSvcSiroccoRip &other) = default;
};

} // namespace kelp::settings
