// Registry of the printers' command controllers, one per printer made on first request and
// kept. Process-wide; any thread.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace kelp::settings {

class PrnCmdControler;

class PrnCmdControlers {
public:
    static PrnCmdControlers &getInstance();
    // Drops every controller; the next request makes new ones.
    static void disposeInstance();

    // The printer's controller (made on the first request); nullptr for an unusable number.
    PrnCmdControler *getControler(int printerNo);
    bool isExistControler(int printerNo) const;
    void disposeControler(int printerNo);

private:
    PrnCmdControlers() = default;

    mutable std::mutex i_oLock;
    QMap<QString, std::shared_ptr<PrnCmdControler>> i_ctlrPrnCmd_m;
};

} // namespace kelp::settings
