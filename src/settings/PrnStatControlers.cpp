#include "settings/PrnStatControlers.h"

#include "settings/AbPrnStatControler.h"

#include <QtCore/QMap>

#include <atomic>
#include <mutex>

namespace kelp::settings {

namespace {
std::atomic<bool> c_bExist{false};
}

struct PrnStatControlers::Impl {
    std::mutex oLock;
    Factory oFactory;
    QMap<int, std::shared_ptr<AbPrnStatControler>> ctlrStat_m;
};

PrnStatControlers::PrnStatControlers() : i_pImpl(std::make_unique<Impl>()) {}

PrnStatControlers::~PrnStatControlers() = default;

bool PrnStatControlers::isExistInstance()
{
    return c_bExist.load();
}

PrnStatControlers &PrnStatControlers::getInstance()
{
    static PrnStatControlers c_ctlrsStat;
    c_bExist.store(true);
    return c_ctlrsStat;
}

AbPrnStatControler *PrnStatControlers::getControler(int printerNo)
{
    std::lock_guard<std::mutex> guard(i_pImpl->oLock);
    if (const auto found = i_pImpl->ctlrStat_m.value(printerNo))
        return found.get();
    if (!i_pImpl->oFactory)
        return nullptr;
    std::shared_ptr<AbPrnStatControler> made = i_pImpl->oFactory(printerNo);
    if (!made)
        return nullptr;
    i_pImpl->ctlrStat_m.insert(printerNo, made);
    return made.get();
}

PrnStatControlers::Factory PrnStatControlers::setFactory(Factory factory)
{
    std::lock_guard<std::mutex> guard(i_pImpl->oLock);
    Factory previous = std::move(i_pImpl->oFactory);
    i_pImpl->oFactory = std::move(factory);
    i_pImpl->ctlrStat_m.clear();
    return previous;
}

} // namespace kelp::settings
