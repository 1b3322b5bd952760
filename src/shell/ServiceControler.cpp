/*
 * Finds the adapter registered under a settings object's designation and hands the request to it.
 * A lookup copies the shared pointer under the lock and the adapter is used after the release, so
 * a slow stop or start does not hold up other callers. The overloads taking a Service value map it
 * to its settings singleton and follow the same path, so without an earlier add they report false
 * or a null name.
 */
#include "shell/ServiceControler.h"

#include "shell/ServiceAdapter.h"

#include "settings/AbPropService.h"
#include "settings/PropSvcAtServer.h"
#include "settings/PropSvcAtSpool.h"
#include "settings/PropSvcICS.h"
#include "settings/PropSvcPrintSpooler.h"

namespace kelp::shell {

ServiceControler &ServiceControler::getInstance()
{
    static ServiceControler c_snglThis;
    return c_snglThis;
}

ServiceControler::ServiceControler() = default;
ServiceControler::~ServiceControler() = default;

void ServiceControler::add(settings::AbPropService &settings)
{
    // Test and insert are two steps: registration happens once, on the start-up thread. The
    // adapter asks the library outside the lock.
    if (_find(settings))
        return;
    auto adapter = std::make_shared<ServiceAdapter>(settings);
    std::scoped_lock guard(i_oLock);
    // emplace keeps an entry that is already there: should two calls both pass the test above, the
    // first adapter stays and the second is dropped.
    i_adpSvc_m.emplace(settings.getDesc(), std::move(adapter));
}

bool ServiceControler::stopService(settings::AbPropService &settings)
{
    const std::shared_ptr<ServiceAdapter> adapter = _find(settings);
    // Neither existence nor the ignore flag is consulted here; isExistService answers that
    // beforehand.
    return adapter && adapter->stop(settings);
}

bool ServiceControler::startService(settings::AbPropService &settings)
{
    const std::shared_ptr<ServiceAdapter> adapter = _find(settings);
    return adapter && adapter->start(settings);
}

bool ServiceControler::isExistService(settings::AbPropService &settings)
{
    const std::shared_ptr<ServiceAdapter> adapter = _find(settings);
    return adapter && adapter->isExist() && !adapter->isIgnore();
}

QString ServiceControler::getServiceDisplayName(settings::AbPropService &settings)
{
    const std::shared_ptr<ServiceAdapter> adapter = _find(settings);
    return adapter ? adapter->getDisplayName() : QString();
}

void ServiceControler::dispose(settings::AbPropService &settings)
{
    std::scoped_lock guard(i_oLock);
    // An unknown id changes nothing. A stop or start still running keeps its adapter alive through
    // its own shared pointer.
    i_adpSvc_m.erase(settings.getDesc());
}

settings::AbPropService &ServiceControler::settingsOf(Service service)
{
    switch (service) {
    case Service::AtServer:
        return settings::PropSvcAtServer::getInstance();
    case Service::AtSpool:
        return settings::PropSvcAtSpool::getInstance();
    case Service::PrintSpooler:
        return settings::PropSvcPrintSpooler::getInstance();
    // Leaves the switch for the final return, so the function yields a valid reference for every
    // value.
    case Service::ICS:
        break;
    }
    return settings::PropSvcICS::getInstance();
}

bool ServiceControler::stopService(Service service)
{
    return stopService(settingsOf(service));
}

bool ServiceControler::startService(Service service)
{
    return startService(settingsOf(service));
}

QString ServiceControler::getServiceDisplayName(Service service)
{
    return getServiceDisplayName(settingsOf(service));
}

std::shared_ptr<ServiceAdapter> ServiceControler::_find(
    const settings::AbPropService &settings) const
{
    std::scoped_lock guard(i_oLock);
    const auto found = i_adpSvc_m.find(settings.getDesc());
    return found == i_adpSvc_m.end() ? nullptr : found->second;
}

} // namespace kelp::shell
