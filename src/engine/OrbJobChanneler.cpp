/*
 * Sends each method request to the channel that runs it, chosen by the request's step kind, the
 * printer and the threading level in the settings. Plain, analysis and BMF steps go to channels
 * common to all printers; the other steps go to one of four channels held for each printer. Three
 * semaphores, shared by the channels of all printers, limit how many pre-RIP, RIP and print steps
 * run together. They are made before the first channel and outlive the last one. One lock guards
 * the single instance, another the map of printers.
 */
#include "engine/OrbJobChanneler.h"

#include "engine/AbMethodRequest.h"
#include "engine/ChannelBmfAccess.h"
#include "engine/ChannelMpPreRip.h"
#include "engine/ChannelMpPrint.h"
#include "engine/ChannelMpRip.h"
#include "engine/ChannelMpRipPrint.h"
#include "engine/ChannelPlainMethod.h"
#include "engine/ChannelPsAnalyze.h"

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/XmlEnv.h"

#include "foundation/native/IfPrinterEnv.h"

namespace kelp::engine {

namespace {

enum OrbLimit { ORB_LIMIT_PRE_RIP, ORB_LIMIT_RIP, ORB_LIMIT_PRINT };

// A static inside a function is built at its first use, so the lock is ready however early the
// first caller comes.
std::mutex &orbChannelerLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

// To be touched only while orbChannelerLock is held.
std::unique_ptr<OrbJobChanneler> &orbChannelerSlot()
{
    static std::unique_ptr<OrbJobChanneler> c_snglThis;
    return c_snglThis;
}

} // namespace

// All four channels are filled before an entry reaches the map, which lets isIdle use them without
// null checks.
struct OrbJobChanneler::PrinterChannels {
    std::unique_ptr<ChannelMpPreRip> oPreRip;
    std::unique_ptr<ChannelMpRip> oRip;
    std::unique_ptr<ChannelMpPrint> oPrint;
    std::unique_ptr<ChannelMpRipPrint> oRipPrint;
};

OrbJobChanneler &OrbJobChanneler::getInstance()
{
    std::scoped_lock guard(orbChannelerLock());
    std::unique_ptr<OrbJobChanneler> &slot = orbChannelerSlot();
    if (!slot)
        slot.reset(new OrbJobChanneler());
    return *slot;
}

// The instance is moved out under the lock but destroyed after it is released. Its destructor
// waits for workers, and a worker calling getInstance meanwhile would otherwise block for ever.
// References from getInstance end here.
void OrbJobChanneler::disposeInstance()
{
    std::unique_ptr<OrbJobChanneler> gone;
    {
        std::scoped_lock guard(orbChannelerLock());
        gone = std::move(orbChannelerSlot());
    }
}

OrbJobChanneler::OrbJobChanneler()
{
    _createChannel();
}

OrbJobChanneler::~OrbJobChanneler()
{
    // The channels join their workers, which use the semaphores: channels go first, and outside
    // the map's lock.
    std::map<int, std::unique_ptr<PrinterChannels>> channels;
    {
        std::scoped_lock guard(i_oMapLock);
        channels.swap(i_chnPrn_m);
    }
    channels.clear();
}

void OrbJobChanneler::_createChannel()
{
    // The semaphores come first, because the channels made below keep working with them by
    // reference.
    i_semPreRip = std::make_unique<foundation::OrderedSemaphore>(_queryLimit(ORB_LIMIT_PRE_RIP),
                                                                 LOCK_SLEEP);
    i_semRip = std::make_unique<foundation::OrderedSemaphore>(_queryLimit(ORB_LIMIT_RIP),
                                                              LOCK_SLEEP);
    i_semPrint = std::make_unique<foundation::OrderedSemaphore>(_queryLimit(ORB_LIMIT_PRINT),
                                                                LOCK_SLEEP);
    // Prepares the known printers ahead of time; one that is added later gets its channels at its
    // first request.
    if (const settings::AbModelControler *models = settings::Controlers::getModelControler()) {
        for (const int printerNo : models->getPrinterNoIterator())
            _getPrinterChannels(printerNo);
    }
}

// The number of steps of one kind that may run together. An unset limit or missing settings give
// 1, a limit of 0 also gives 1, and 3 stays 3.
int OrbJobChanneler::_queryLimit(int which)
{
    std::optional<int> limit;
    if (const settings::XmlEnv *env = settings::XmlEnv::getInstance()) {
        switch (which) {
        case ORB_LIMIT_PRE_RIP:
            limit = env->getJobMaxPreRipParallel();
            break;
        case ORB_LIMIT_RIP:
            limit = env->getJobMaxRipParallel();
            break;
        default:
            limit = env->getJobMaxPrintParallel();
            break;
        }
    }
    // A limit below one would admit no step at all and hold every job for ever.
    return std::max(1, limit.value_or(1));
}

// The threading level, read again for every request. A missing or out-of-range value counts as
// level 2, the one with the most separate channels.
int OrbJobChanneler::_queryThreading()
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const int level = env ? env->getJobThreading().value_or(settings::XmlEnv::IDX_JOB_THRD_LV2)
                          : settings::XmlEnv::IDX_JOB_THRD_LV2;
    if (level < settings::XmlEnv::IDX_JOB_THRD_LV0 || level > settings::XmlEnv::IDX_JOB_THRD_LV2)
        return settings::XmlEnv::IDX_JOB_THRD_LV2;
    return level;
}

// Finds or makes the four channels of a printer; null for a printer the model controller does not
// know. Search and insertion share one lock, so two threads cannot make two sets for one printer.
// The map owns each set by pointer, so the returned pointer stays good while other printers are
// added.
OrbJobChanneler::PrinterChannels *OrbJobChanneler::_getPrinterChannels(int printerNo)
{
    std::scoped_lock guard(i_oMapLock);
    const auto found = i_chnPrn_m.find(printerNo);
    if (found != i_chnPrn_m.end())
        return found->second.get();
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    if (printerNo <= 0 || !models || !models->getPrinter(printerNo))
        return nullptr;
    auto channels = std::make_unique<PrinterChannels>();
    channels->oPreRip = std::make_unique<ChannelMpPreRip>(*i_semPreRip);
    channels->oRip = std::make_unique<ChannelMpRip>(*i_semRip);
    channels->oPrint = std::make_unique<ChannelMpPrint>(*i_semPrint, printerNo);
    // Takes a RIP and a print semaphore, since its steps count against both limits.
    channels->oRipPrint = std::make_unique<ChannelMpRipPrint>(*i_semRip, *i_semPrint, printerNo);
    PrinterChannels *made = channels.get();
    i_chnPrn_m.emplace(printerNo, std::move(channels));
    return made;
}

// Null means that no channel takes the request: its kind is OTHER, or the printer is unknown. The
// caller has to check for it.
AbMethodChannel *OrbJobChanneler::getChannel(int printerNo, const AbMethodRequest &request)
{
    switch (request.queryStepKind()) {
    case AbMethodRequest::StepKind::PLAIN:
        return &ChannelPlainMethod::getInstance();
    case AbMethodRequest::StepKind::PS_ANALYZE:
        return &ChannelPsAnalyze::getInstance();
    case AbMethodRequest::StepKind::INSPECT_BMF:
        return &ChannelBmfAccess::getInstance();
    case AbMethodRequest::StepKind::PRE_RIP:
        return _getPreRipChannel(printerNo);
    case AbMethodRequest::StepKind::RIP:
        return _getRipChannel(printerNo);
    case AbMethodRequest::StepKind::PRINT:
        return _getPrintChannel(printerNo);
    case AbMethodRequest::StepKind::RIP_PRINT:
        return _getRIPnPrintChannel(printerNo);
    case AbMethodRequest::StepKind::OTHER:
        break;
    }
    return nullptr;
}

AbMethodChannel *OrbJobChanneler::_getPreRipChannel(int printerNo)
{
    PrinterChannels *channels = _getPrinterChannels(printerNo);
    if (!channels)
        return nullptr;
    // Level 0 puts pre-RIP, RIP and print into the one RIP-and-print channel, level 1 lets pre-RIP
    // share the RIP channel, and level 2 gives it a channel of its own.
    switch (_queryThreading()) {
    case settings::XmlEnv::IDX_JOB_THRD_LV0:
        return channels->oRipPrint.get();
    case settings::XmlEnv::IDX_JOB_THRD_LV1:
        return channels->oRip.get();
    default:
        return channels->oPreRip.get();
    }
}

// From level 1 upwards RIP steps have their own channel; at level 0 they queue with the prints.
AbMethodChannel *OrbJobChanneler::_getRipChannel(int printerNo)
{
    PrinterChannels *channels = _getPrinterChannels(printerNo);
    if (!channels)
        return nullptr;
    if (_queryThreading() == settings::XmlEnv::IDX_JOB_THRD_LV0)
        return channels->oRipPrint.get();
    return channels->oRip.get();
}

AbMethodChannel *OrbJobChanneler::_getPrintChannel(int printerNo)
{
    PrinterChannels *channels = _getPrinterChannels(printerNo);
    if (!channels)
        return nullptr;
    if (_queryThreading() == settings::XmlEnv::IDX_JOB_THRD_LV0)
        return channels->oRipPrint.get();
    return channels->oPrint.get();
}

AbMethodChannel *OrbJobChanneler::_getRIPnPrintChannel(int printerNo)
{
    PrinterChannels *channels = _getPrinterChannels(printerNo);
    return channels ? channels->oRipPrint.get() : nullptr;
}

// The printers with channels so far, in ascending order, as the map is sorted by number.
QList<int> OrbJobChanneler::getChanneledPrinters() const
{
    std::scoped_lock guard(i_oMapLock);
    QList<int> printers;
    for (const auto &entry : i_chnPrn_m)
        printers.append(entry.first);
    return printers;
}

// True when no printer channel has work, also when there are none. The channels common to all
// printers are not asked, and new work may arrive as soon as the lock is released.
bool OrbJobChanneler::isIdle() const
{
    std::scoped_lock guard(i_oMapLock);
    for (const auto &entry : i_chnPrn_m) {
        const PrinterChannels &channels = *entry.second;
        if (!channels.oPreRip->isIdle() || !channels.oRip->isIdle() || !channels.oPrint->isIdle()
            || !channels.oRipPrint->isIdle())
            return false;
    }
    return true;
}

} // namespace kelp::engine
