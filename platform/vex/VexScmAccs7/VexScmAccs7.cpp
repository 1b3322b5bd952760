// Stand-in of the service control manager: a persisted service table (KELP_SERVICES, default
// "kelp-services.json" in the user's configuration folder) of the form
//   { "services": { "<name>": { "displayName": "...", "state": "running" | "stopped",
//                               "hung": true } } }
// A listed service exists. Stopping or starting one records the new state at once; a "hung"
// service accepts the request but never reaches the state, so the caller's time-out runs out.
// Every stop or start request that reaches a listed service is counted in its "stopRequests" or
// "startRequests", so a tester sees how often Kelp asked.
// Names compare ignoring case, like Windows service names. Besides the whole operation, the stop
// or start of one service can be made to fail for tests: "VexScmAccs7.stopService.<name>".
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexScmAccs7.h"
#include "vex/VexStandIn.h"

#include <QtCore/QJsonObject>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace kelp::vex {
namespace {

const QString LIBRARY = QStringLiteral("VexScmAccs7");
const QString STATE_RUNNING = QStringLiteral("running");
const QString STATE_STOPPED = QStringLiteral("stopped");

constexpr int ERR_STOP = 0x100;
constexpr int ERR_START = 0x101;
constexpr int ERR_EXIST = 0x102;
constexpr int ERR_DISPLAY_NAME = 0x103;
constexpr int ERR_INITIALIZE = 0x104;

// The table's key for the name, empty when the service is not listed.
QString findService(const QJsonObject &services, const QString &name)
{
    for (auto it = services.begin(); it != services.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

class VexScmAccs7 final : public IfVexScmAccs7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("initialize")))
            return _fail(cb, ERR_INITIALIZE, EIO, LIBRARY);
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    int stopService(IfVexCallback *cb, const QString &name, int watchInterval,
                    int timeout) override
    {
        if (_shouldFail(QStringLiteral("stopService"), name))
            return _fail(cb, ERR_STOP, EIO, name);
        return _control(cb, ERR_STOP, name, STATE_STOPPED, watchInterval, timeout);
    }

    int startService(IfVexCallback *cb, const QString &name, int watchInterval,
                     int timeout) override
    {
        if (_shouldFail(QStringLiteral("startService"), name))
            return _fail(cb, ERR_START, EIO, name);
        return _control(cb, ERR_START, name, STATE_RUNNING, watchInterval, timeout);
    }

    int isExistService(IfVexCallback *cb, const QString &name, bool &exists) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("isExistService")))
            return _fail(cb, ERR_EXIST, EIO, name);
        QJsonObject services;
        if (const int error = _readServices(services))
            return _fail(cb, ERR_EXIST, error, _tablePath());
        exists = !findService(services, name).isEmpty();
        return VEX_SUCCESS;
    }

    QString getServiceDisplayName(IfVexCallback *cb, const QString &name) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("getServiceDisplayName"))) {
            _fail(cb, ERR_DISPLAY_NAME, EIO, name);
            return QString();
        }
        QJsonObject services;
        if (const int error = _readServices(services)) {
            _fail(cb, ERR_DISPLAY_NAME, error, _tablePath());
            return QString();
        }
        const QString key = findService(services, name);
        if (key.isEmpty()) {
            _fail(cb, ERR_DISPLAY_NAME, ENOENT, name);
            return QString();
        }
        const QString display = services.value(key).toObject().value(QStringLiteral("displayName"))
                                    .toString();
        return display.isEmpty() ? key : display;
    }

private:
    // The operation is listed whole or for this one service.
    static bool _shouldFail(const QString &operation, const QString &name)
    {
        return vexShouldFail(LIBRARY, operation)
            || vexShouldFail(LIBRARY, operation + QLatin1Char('.') + name);
    }

    static QString _tablePath()
    {
        return vexTablePath("KELP_SERVICES", QStringLiteral("kelp-services.json"));
    }

    static int _readServices(QJsonObject &services)
    {
        QJsonObject table;
        const int error = vexLoadTable(_tablePath(), table);
        services = table.value(QStringLiteral("services")).toObject();
        return error;
    }

    static int _fail(IfVexCallback *cb, int detail, int code, const QString &add)
    {
        if (cb)
            cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    // Asks the service for the state, then watches it every watchInterval ms for up to
    // timeout s; a time-out of 0 or less looks once.
    int _control(IfVexCallback *cb, int detail, const QString &name, const QString &state,
                 int watchInterval, int timeout)
    {
        {
            // Read, change and write the table as one step against other threads.
            std::scoped_lock lock(i_oTableLock);
            QJsonObject table;
            if (const int error = vexLoadTable(_tablePath(), table))
                return _fail(cb, detail, error, _tablePath());
            QJsonObject services = table.value(QStringLiteral("services")).toObject();
            const QString key = findService(services, name);
            if (key.isEmpty())
                return _fail(cb, detail, ENOENT, name);
            QJsonObject service = services.value(key).toObject();
            const QString counter = detail == ERR_STOP ? QStringLiteral("stopRequests")
                                                       : QStringLiteral("startRequests");
            service.insert(counter, service.value(counter).toInt() + 1);
            if (!service.value(QStringLiteral("hung")).toBool())
                service.insert(QStringLiteral("state"), state);
            services.insert(key, service);
            table.insert(QStringLiteral("services"), services);
            if (const int error = vexSaveTable(_tablePath(), table))
                return _fail(cb, detail, error, _tablePath());
        }
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(std::max(timeout, 0));
        const auto interval = std::chrono::milliseconds(std::max(watchInterval, 1));
        for (;;) {
            QJsonObject services;
            if (const int error = _readServices(services))
                return _fail(cb, detail, error, _tablePath());
            const QString key = findService(services, name);
            if (key.isEmpty())
                return _fail(cb, detail, ENOENT, name);
            if (services.value(key).toObject().value(QStringLiteral("state")).toString() == state)
                return VEX_SUCCESS;
            const auto now = Clock::now();
            if (now >= deadline)
                return _fail(cb, detail, ETIMEDOUT, name);
            std::this_thread::sleep_for(std::min<Clock::duration>(interval, deadline - now));
        }
    }

    std::mutex i_oTableLock;
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexScmAccs7)
