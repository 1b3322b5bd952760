// The channeler of the Orb engine core: a pre-RIP, a RIP, a print and a RIP-and-print channel
// per registered printer, and the three semaphores that bound the pre-RIP, RIP and print steps
// running at once across all printers. The environment's threading level spreads a printer's
// step kinds over its channels. Process-wide singleton made on first use; any thread. Under the
// lock of its printer map only the model controller's is taken.
#pragma once

#include "engine/AbJobChanneler.h"

#include "foundation/lang/OrderedSemaphore.h"

#include <QtCore/QList>

#include <map>
#include <memory>
#include <mutex>

namespace kelp::engine {

class ChannelMpPreRip;
class ChannelMpRip;
class ChannelMpPrint;
class ChannelMpRipPrint;

class OrbJobChanneler final : public AbJobChanneler {
public:
    // Pause (ms) of a refused worker before it asks a semaphore again; also its wait bound.
    static constexpr int LOCK_SLEEP = 1000;

    static OrbJobChanneler &getInstance();
    // Tests: stops every per-printer worker and forgets the channeler, so the next getInstance
    // reads the printers and the limits again. Only while no job executes.
    static void disposeInstance();

    ~OrbJobChanneler() override;

    AbMethodChannel *getChannel(int printerNo, const AbMethodRequest &request) override;

    // The printer's channel of a step kind at the current threading level (0: every step on
    // the RIP-and-print channel; 1: pre-RIP and RIP on the RIP channel; 2: each kind its own).
    // A level outside 0 to 2 counts as 2. Null for a printer that is not registered.
    AbMethodChannel *_getPreRipChannel(int printerNo);
    AbMethodChannel *_getRipChannel(int printerNo);
    AbMethodChannel *_getPrintChannel(int printerNo);
    AbMethodChannel *_getRIPnPrintChannel(int printerNo);

    foundation::OrderedSemaphore &getPreRipSemaphore() { return *i_semPreRip; }
    foundation::OrderedSemaphore &getRipSemaphore() { return *i_semRip; }
    foundation::OrderedSemaphore &getPrintSemaphore() { return *i_semPrint; }
    // The printers that have channels, ascending.
    QList<int> getChanneledPrinters() const;
    // Every channel of this channeler has nothing queued and its worker waits for work.
    bool isIdle() const;

private:
    struct PrinterChannels;

    OrbJobChanneler();
    void _createChannel();
    // The printer's four channels, made now for a printer registered after the channeler was
    // made; null for a printer that is not registered.
    PrinterChannels *_getPrinterChannels(int printerNo);
    static int _queryThreading();
    static int _queryLimit(int which);

    std::unique_ptr<foundation::OrderedSemaphore> i_semPreRip;
    std::unique_ptr<foundation::OrderedSemaphore> i_semRip;
    std::unique_ptr<foundation::OrderedSemaphore> i_semPrint;
    mutable std::mutex i_oMapLock;
    std::map<int, std::unique_ptr<PrinterChannels>> i_chnPrn_m;
};

} // namespace kelp::engine
