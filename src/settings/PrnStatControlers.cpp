/*
 * Keeps the status controllers of all printers in one process-wide map. The first getInstance()
 * with a factory in place builds controllers for the registered printers; getControler() makes
 * others on request and remembers unregistered numbers to avoid repeated attempts and log lines.
 * Calls that act on all printers walk the map under the same lock. The start factory has to be
 * installed before the registry is first created, because the constructor copies it.
 */
#include "settings/PrnStatControlers.h"

#include "settings/AbModelControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/Controlers.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

#include <atomic>
#include <mutex>

namespace kelp::settings {

namespace {
// Turns true once the registry object has been built and stays true, even after disposeInstance().
std::atomic<bool> c_bExist{false};
std::atomic<bool> c_bStatusGetting{false};

// A function-local static is built on first use, so a factory can be installed before the registry
// exists and regardless of static initialisation order.
PrnStatControlers::Factory &startFactory()
{
    static PrnStatControlers::Factory c_oFactory;
    return c_oFactory;
}

bool isRegisteredPrinter(int printerNo)
{
    const AbModelControler *models = Controlers::getModelControler();
    return models != nullptr && models->getPrinterEnv(printerNo) != nullptr;
}
} // namespace

struct PrnStatControlers::Impl {
    // Recursive because factories and controllers are called with the lock held, and such a call
    // may enter the registry again on the same thread.
    mutable std::recursive_mutex oLock;
    Factory oFactory;
    bool bFilled = false;
    QMap<QString, std::shared_ptr<AbPrnStatControler>> ctlrStat_m;
    // Printers the factory made nothing for because they are not registered: asked again only
    // once the registry knows them, and logged once per miss.
    QSet<int> nmUnregistered_s;
};

PrnStatControlers::PrnStatControlers() : i_pImpl(std::make_unique<Impl>())
{
    i_pImpl->oFactory = startFactory();
}

// Reaches only a registry that has not been built yet; setFactory() changes the one in use.
void PrnStatControlers::installFactory(Factory factory)
{
    startFactory() = std::move(factory);
}

PrnStatControlers::~PrnStatControlers() = default;

bool PrnStatControlers::isExistInstance()
{
    return c_bExist.load();
}

PrnStatControlers &PrnStatControlers::_instance()
{
    static PrnStatControlers c_ctlrsStat;
    c_bExist.store(true);
    return c_ctlrsStat;
}

PrnStatControlers &PrnStatControlers::getInstance()
{
    PrnStatControlers &registry = _instance();
    // Runs on each access but returns at once after the first fill. While no factory is set the
    // registry stays unfilled, so a later access tries again.
    registry._fillRegistered();
    return registry;
}

void PrnStatControlers::disposeInstance()
{
    // Without this check, disposing would build the registry just to empty it.
    if (!c_bExist.load())
        return;
    PrnStatControlers &registry = _instance();
    std::scoped_lock guard(registry.i_pImpl->oLock);
    registry.i_pImpl->ctlrStat_m.clear();
    registry.i_pImpl->nmUnregistered_s.clear();
    // The factory is kept, so the next getInstance() fills the map anew from the printers
    // registered by then.
    registry.i_pImpl->bFilled = false;
}

// Pads to at least two digits: 7 gives "07", 12 gives "12" and 123 stays "123".
QString PrnStatControlers::queryPrinterKey(int printerNo)
{
    return QStringLiteral("%1").arg(printerNo, 2, 10, QLatin1Char('0'));
}

void PrnStatControlers::_fillRegistered()
{
    std::scoped_lock guard(i_pImpl->oLock);
    if (i_pImpl->bFilled || !i_pImpl->oFactory)
        return;
    // Set before the loop so that a nested getInstance() from the factory or initPort() does not
    // start a second fill. It also means that a fill which finds no model controller is not
    // repeated until disposeInstance().
    i_pImpl->bFilled = true;
    const AbModelControler *models = Controlers::getModelControler();
    if (models == nullptr)
        return;
    for (int printerNo : models->getPrinterNoIterator()) {
        const std::shared_ptr<AbPrnStatControler> made = _make(printerNo);
        if (!made)
            continue;
        made->initPort();
        i_pImpl->ctlrStat_m.insert(queryPrinterKey(printerNo), made);
    }
}

// Called with the lock held. Null covers a missing factory, a factory that declined and one that
// threw, so callers need just one check.
std::shared_ptr<AbPrnStatControler> PrnStatControlers::_make(int printerNo)
{
    std::shared_ptr<AbPrnStatControler> made;
    if (!i_pImpl->oFactory)
        return made;
    try {
        made = i_pImpl->oFactory(printerNo);
    } catch (...) {
        // A failed construction leaves no controller.
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        made.reset();
    }
    return made;
}

AbPrnStatControler *PrnStatControlers::getControler(int printerNo)
{
    std::scoped_lock guard(i_pImpl->oLock);
    const QString key = queryPrinterKey(printerNo);
    if (const auto found = i_pImpl->ctlrStat_m.value(key))
        return found.get();
    // Documents of a printer that is not registered ask on every load: answer them from the
    // miss until the registry has the printer again.
    if (i_pImpl->nmUnregistered_s.contains(printerNo)) {
        // A remembered miss is checked against the model controller each time. Once the printer is
        // registered, the note is dropped and the factory gets another try.
        if (!isRegisteredPrinter(printerNo))
            return nullptr;
        i_pImpl->nmUnregistered_s.remove(printerNo);
    }
    const std::shared_ptr<AbPrnStatControler> made = _make(printerNo);
    if (!made) {
        // Only an unregistered printer is remembered. If the factory is missing, or fails for a
        // registered printer, no note is made and the next request tries again.
        if (i_pImpl->oFactory && !isRegisteredPrinter(printerNo)) {
            i_pImpl->nmUnregistered_s.insert(printerNo);
            foundation::AppLogger::getLogger()->log(
                foundation::LogLevel::INFO,
                QStringLiteral("No printer status for printer %1 : the printer is not registered")
                    .arg(printerNo));
        }
        return nullptr;
    }
    i_pImpl->ctlrStat_m.insert(key, made);
    return made.get();
}

bool PrnStatControlers::isExistControler(int printerNo) const
{
    std::scoped_lock guard(i_pImpl->oLock);
    return i_pImpl->ctlrStat_m.contains(queryPrinterKey(printerNo));
}

// Drops the map's reference, so a pointer obtained earlier from getControler() must no longer be
// used. The next request makes a new controller.
void PrnStatControlers::disposeControler(int printerNo)
{
    std::scoped_lock guard(i_pImpl->oLock);
    i_pImpl->ctlrStat_m.remove(queryPrinterKey(printerNo));
}

bool PrnStatControlers::refreshStatus(QObject *target)
{
    std::scoped_lock guard(i_pImpl->oLock);
    bool all = true;
    // The call stands left of && so that each controller is refreshed even after one has failed.
    // With results false, then true, both are asked and the answer is false; an empty map answers
    // true.
    for (const auto &controler : std::as_const(i_pImpl->ctlrStat_m))
        all = controler->refreshStatus(target) && all;
    return all;
}

void PrnStatControlers::stopPeriodicalUpdate()
{
    std::scoped_lock guard(i_pImpl->oLock);
    for (const auto &controler : std::as_const(i_pImpl->ctlrStat_m))
        controler->stopPeriodicalUpdate();
}

void PrnStatControlers::enableStatusView(bool enabled)
{
    std::scoped_lock guard(i_pImpl->oLock);
    for (const auto &controler : std::as_const(i_pImpl->ctlrStat_m))
        controler->enableStatusView(enabled);
}

PrnStatControlers::Factory PrnStatControlers::setFactory(Factory factory)
{
    std::scoped_lock guard(i_pImpl->oLock);
    Factory previous = std::move(i_pImpl->oFactory);
    i_pImpl->oFactory = std::move(factory);
    // Controllers and remembered misses came from the old factory, so both are dropped and later
    // requests go to the new one.
    i_pImpl->ctlrStat_m.clear();
    i_pImpl->nmUnregistered_s.clear();
    // The registered printers were filled (or found no factory) already; a new factory makes
    // controllers on request only.
    i_pImpl->bFilled = true;
    return previous;
}

bool PrnStatControlers::isStatusGetting()
{
    return c_bStatusGetting.load();
}

void PrnStatControlers::setStatusGetting(bool getting)
{
    c_bStatusGetting.store(getting);
}

bool PrnStatControlers::tryStartStatusGetting()
{
    // Test and set happen as one atomic step: if two threads call while the flag is false, one
    // gets true and the other false. The flag then stays set until setStatusGetting(false), so the
    // winner must see that it is cleared.
    bool expected = false;
    return c_bStatusGetting.compare_exchange_strong(expected, true);
}

} // namespace kelp::settings
