// Sends single commands (power-off timer, heater temperatures) to one printer through its
// current output port. Each command holds the controller's lock, so commands of one printer
// run one at a time; different printers may be commanded at once. Owned by PrnCmdControlers.
#pragma once

#include "foundation/lang/RecursiveLock.h"

#include <memory>

class QObject;

namespace kelp::foundation {
class PrnCmdIo;
}

namespace kelp::settings {

class PortControler;

class PrnCmdControler {
public:
    static constexpr const char *MSG_NO_PORT = "EJ1_PRN020_NO_PORT_SETTING";

    explicit PrnCmdControler(int printerNo);
    ~PrnCmdControler();
    PrnCmdControler(const PrnCmdControler &) = delete;
    PrnCmdControler &operator=(const PrnCmdControler &) = delete;

    int getPrinterNo() const { return i_nmPrn; }

    // Each true when the printer took the command. The library's messages go to target while
    // the command runs; after a failure the library's previous target is put back. A printer
    // without port settings fails with "EJ1_PRN020_NO_PORT_SETTING" shown to target.
    // Arms the power-off timer with the environment document's printer power-off timer.
    bool setPowerOff(QObject *target);
    bool setHeaterTemp(int pre, int print, QObject *target);
    // Three heaters, for models with an after-heater setting ("D_AfterHeaterTemp").
    bool setHeaterTempVqx3(int pre, int print, int after, QObject *target);

    // The lock a command holds except while its message is shown (tests).
    foundation::RecursiveLock &getLockForTest() { return i_oLock; }
    // Where the library's messages of this printer go now (tests).
    QObject *getMessageTargetForTest();

private:
    template <class Send>
    bool _send(QObject *target, const char *what, Send send);

    foundation::RecursiveLock i_oLock;
    int i_nmPrn;
    std::unique_ptr<foundation::PrnCmdIo> i_procIo;
    std::shared_ptr<PortControler> i_ctlrPort;
};

} // namespace kelp::settings
