// What the foundation's set-ups need of the service registry of the shell: stop, start and name
// the watched Windows services they change. The program's wiring installs the shell's service
// registry here once the start has registered the services (with each service's own intervals, time-outs and retries); until then a built-in default
// makes one service-control call with the settings' default interval and time-out. Any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfServiceControl {
public:
    // The watched services of the foundation's set-ups.
    enum class Service {
        AtServer,  // the AppleTalk file server of the file-sharing product
        AtSpool,   // its AppleTalk print server
        ICS,       // connection sharing, which owns the firewall
        PrintSpooler,  // the print spooler, stopped around changes of hot-folder printers
    };

    // The defaults of the watched-service settings: watch interval (ms) and time-outs (s).
    static constexpr int DEFAULT_WATCH_INTERVAL = 100;
    static constexpr int DEFAULT_TIMEOUT = 10;

    virtual ~IfServiceControl() = default;

    // true once the service is stopped (runs).
    virtual bool stopService(Service service) = 0;
    virtual bool startService(Service service) = 0;
    // The service's display name, for the service messages.
    virtual QString getServiceDisplayName(Service service) = 0;

    // The Windows service name of a watched service.
    static QString queryServiceName(Service service);

    // The installed service registry, or the built-in default while none is.
    static IfServiceControl &getInstance();
    // Installs (or, with nullptr, removes) the service registry and returns the one installed
    // before. The caller keeps ownership and keeps it alive until it is removed again.
    static IfServiceControl *setInstance(IfServiceControl *instance);
};

} // namespace kelp::foundation
