// One watched Windows service: whether it exists (decided once, when it is registered), whether
// its settings say to leave it alone, its display name, and how to stop or start it with the
// retries of its settings file. Owned by ServiceControler; stop and start may run on any thread
// at the same time, the stored values never change after construction. The settings object is
// handed in with every stop and start, so a settings file read again is the one that counts.
#pragma once

#include <QtCore/QString>

namespace kelp::settings {
class AbPropService;
}

namespace kelp::shell {

class ServiceAdapter {
public:
    // Asks the service-control library whether the service is installed; only then the
    // "Ignore" setting and the display name are read.
    explicit ServiceAdapter(settings::AbPropService &settings);
    virtual ~ServiceAdapter() = default;
    ServiceAdapter(const ServiceAdapter &) = delete;
    ServiceAdapter &operator=(const ServiceAdapter &) = delete;

    // Stops (starts) the service: a negative "StopRetry" ("StartRetry") reports success without
    // touching it; otherwise one attempt plus as many retries as the setting says (read again
    // after every failure). Interval and time-out are read anew for every attempt.
    virtual bool stop(settings::AbPropService &settings);
    virtual bool start(settings::AbPropService &settings);
    virtual bool isIgnore() const { return i_bIgnore; }
    virtual bool isExist() const { return i_bExist; }
    // Null when the service does not exist.
    virtual QString getDisplayName() const { return i_sDisplay; }

private:
    static bool _control(settings::AbPropService &settings, bool stopping);

    QString i_sDisplay;
    bool i_bExist = false;
    bool i_bIgnore = false;
};

} // namespace kelp::shell
