/*
 * Makes controllers on demand and caches them by printer number. A request looks in the map, then
 * calls the installed factory and stores what it returns. Replacing the factory empties the map,
 * and one mutex covers all of this.
 */
#include "settings/PrintAreaControlers.h"

#include "settings/PrintAreaControler.h"

#include <QtCore/QMap>

#include <mutex>

namespace kelp::settings {

struct PrintAreaControlers::Impl {
    std::mutex oLock;
    Factory oFactory;
    QMap<int, std::shared_ptr<PrintAreaControler>> ctlrArea_m;
};

PrintAreaControlers::PrintAreaControlers() : i_pImpl(std::make_unique<Impl>()) {}

PrintAreaControlers::~PrintAreaControlers() = default;

PrintAreaControlers &PrintAreaControlers::getInstance()
{
    static PrintAreaControlers c_ctlrsArea;
    return c_ctlrsArea;
}

PrintAreaControler *PrintAreaControlers::getControler(int printerNo)
{
    // The factory runs under this non-recursive lock, so it must not call back into this registry.
    std::lock_guard<std::mutex> guard(i_pImpl->oLock);
    if (const auto found = i_pImpl->ctlrArea_m.value(printerNo))
        return found.get();
    if (!i_pImpl->oFactory)
        return nullptr;
    std::shared_ptr<PrintAreaControler> made = i_pImpl->oFactory(printerNo);
    // A null result is not cached, so the next request asks the factory again.
    if (!made)
        return nullptr;
    i_pImpl->ctlrArea_m.insert(printerNo, made);
    return made.get();
}

PrintAreaControlers::Factory PrintAreaControlers::setFactory(Factory factory)
{
    std::lock_guard<std::mutex> guard(i_pImpl->oLock);
    Factory previous = std::move(i_pImpl->oFactory);
    i_pImpl->oFactory = std::move(factory);
    i_pImpl->ctlrArea_m.clear();
    return previous;
}

} // namespace kelp::settings
