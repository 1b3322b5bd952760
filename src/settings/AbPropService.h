// Base of the watched-service settings files ("Svc<designation>.properties" in the Env folder):
// how patiently one Windows service is stopped and started, and whether it counts as absent.
// Each file is a process-wide singleton; read by the service control on its caller's thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

class AbPropService : public AbTextProperty {
public:
    static constexpr const char *KEY_WATCH_INTERVAL = "WatchInterval";
    static constexpr const char *KEY_STOP_TIMEOUT = "StopTimeout";
    static constexpr const char *KEY_START_TIMEOUT = "StartTimeout";
    static constexpr const char *KEY_STOP_RETRY = "StopRetry";
    static constexpr const char *KEY_START_RETRY = "StartRetry";
    static constexpr const char *KEY_IGNORE = "Ignore";

    // The Windows service name.
    QString getName() const { return i_sName; }
    // The short designation: part of the file name and the key the service control uses.
    QString getDesc() const { return i_sDesc; }

protected:
    // Loads the file, or writes it with the defaults at once. watchInterval is the default of
    // "WatchInterval" (services that react slowly are polled less often).
    AbPropService(const QString &desc, const QString &name, const QString &version,
                  int watchInterval = 100);
    AbPropService(const AbPropService &other) = default;

    void _setDefaults() override;

private:
    QString i_sDesc;
    QString i_sName;
    int i_iDefaultWatchInterval;
};

} // namespace kelp::settings
