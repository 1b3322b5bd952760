// "SvcSpoolSv.properties": how the Windows print spooler, restarted around hot-folder printer
// changes is stopped and started. Process-wide singleton; read on the caller's thread of the
// service control.
#pragma once

#include "settings/AbPropService.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropSvcPrintSpooler final : public AbPropService {
public:
    static constexpr const char *MY_DESC = "SpoolSv";
    static constexpr const char *MY_SERVICE_NAME = "Spooler";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropSvcPrintSpooler &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropSvcPrintSpooler>;

    PropSvcPrintSpooler();
    PropSvcPrintSpooler(const PropSvcPrintSpooler &other) = default;
};

} // namespace kelp::settings
