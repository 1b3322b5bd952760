// The process-wide registry of the watched Windows services, keyed by each service's short id
// (its settings' designation, compared ignoring case): the separate RIP service stopped at start
// and started at exit, the firewall's connection sharing, the AppleTalk servers and the print
// spooler. It is also the foundation's service control. Every map operation is atomic; stops and
// starts run without the lock, on any thread.
#pragma once

#include "foundation/native/IfServiceControl.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>

namespace kelp::settings {
class AbPropService;
}

namespace kelp::shell {

class ServiceAdapter;

class ServiceControler : public foundation::IfServiceControl {
public:
    // Created on the first call (class lock); lives until the process ends.
    static ServiceControler &getInstance();

    ServiceControler();
    ~ServiceControler() override;

    // Registers the service under its id unless the id is registered already.
    virtual void add(settings::AbPropService &settings);
    // false when the id is not registered.
    virtual bool stopService(settings::AbPropService &settings);
    virtual bool startService(settings::AbPropService &settings);
    // true only when registered, installed and not set to be ignored.
    virtual bool isExistService(settings::AbPropService &settings);
    // Null when not registered or not installed.
    virtual QString getServiceDisplayName(settings::AbPropService &settings);
    // Forgets the registration of the id.
    virtual void dispose(settings::AbPropService &settings);

    // foundation::IfServiceControl: the file-sharing and firewall set-ups' services.
    bool stopService(Service service) override;
    bool startService(Service service) override;
    QString getServiceDisplayName(Service service) override;

    // The settings singleton of a watched service of the foundation's set-ups.
    static settings::AbPropService &settingsOf(Service service);

private:
    struct IgnoreCaseLess {
        bool operator()(const QString &a, const QString &b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };

    std::shared_ptr<ServiceAdapter> _find(const settings::AbPropService &settings) const;

    mutable std::mutex i_oLock;
    std::map<QString, std::shared_ptr<ServiceAdapter>, IgnoreCaseLess> i_adpSvc_m;
};

} // namespace kelp::shell
