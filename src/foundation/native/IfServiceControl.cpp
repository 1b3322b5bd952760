/*
 * Stops, starts and names Windows services by an enumerated key, through the installed registry
 * or, while none is installed, through a default built on ScmAccess. The default turns the key
 * into a service name with queryServiceName and reduces the result code to true for NATIVE_SUCCESS
 * and false for anything else.
 */
#include "foundation/native/IfServiceControl.h"

#include "foundation/native/ScmAccess.h"

#include <atomic>

namespace kelp::foundation {

namespace {

class DefaultServiceControl final : public IfServiceControl {
public:
    bool stopService(Service service) override
    {
        return ScmAccess::getInstance().stopService(nullptr, queryServiceName(service),
                                                    DEFAULT_WATCH_INTERVAL, DEFAULT_TIMEOUT)
            == ScmAccess::NATIVE_SUCCESS;
    }

    bool startService(Service service) override
    {
        return ScmAccess::getInstance().startService(nullptr, queryServiceName(service),
                                                     DEFAULT_WATCH_INTERVAL, DEFAULT_TIMEOUT)
            == ScmAccess::NATIVE_SUCCESS;
    }

    // An unknown service is still named in the messages, by its service name.
    QString getServiceDisplayName(Service service) override
    {
        const QString name = queryServiceName(service);
        const QString display = ScmAccess::getInstance().getServiceDisplayName(name);
        return display.isEmpty() ? name : display;
    }
};

std::atomic<IfServiceControl *> c_oIfServiceControlInstalled{nullptr};

} // namespace

QString IfServiceControl::queryServiceName(Service service)
{
    switch (service) {
    case Service::AtServer: return QStringLiteral("AtServer");
    case Service::AtSpool: return QStringLiteral("Miramar AppleTalk Print Server");
    case Service::ICS: return QStringLiteral("SharedAccess");
    case Service::PrintSpooler: return QStringLiteral("Spooler");
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so a
    // compiler can warn when a new service is added without a name.
    return QString();
}

IfServiceControl &IfServiceControl::getInstance()
{
    if (IfServiceControl *installed = c_oIfServiceControlInstalled.load(std::memory_order_acquire))
        return *installed;
    static DefaultServiceControl c_oDefault;
    return c_oDefault;
}

IfServiceControl *IfServiceControl::setInstance(IfServiceControl *instance)
{
    // One atomic step both installs and fetches the earlier registry, so two threads installing at
    // once cannot both be handed the same predecessor.
    return c_oIfServiceControlInstalled.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
