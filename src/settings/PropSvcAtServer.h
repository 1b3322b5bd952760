// "SvcAtServer.properties": how the AppleTalk file server is stopped and
// started. Process-wide singleton; read on the caller's thread of the service control.
#pragma once

#include "settings/AbPropService.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropSvcAtServer final : public AbPropService {
public:
    static constexpr const char *MY_DESC = "AtServer";
    static constexpr const char *MY_SERVICE_NAME = "Miramar AppleTalk File Server";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropSvcAtServer &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropSvcAtServer>;

    PropSvcAtServer();
    PropSvcAtServer(const PropSvcAtServer &other) = default;
};

} // namespace kelp::settings
