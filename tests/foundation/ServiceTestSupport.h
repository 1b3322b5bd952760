// Fakes for the tests of the system-service wrappers and the set-ups built on them: a service
// registry that records and fails on request, a recorder of what a library reports back, and
// helpers to seed the persisted tables of the stand-ins. Every guard restores what it replaced.
#pragma once

#include "foundation/native/IfServiceControl.h"

#include "vex/VexNative.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <mutex>
#include <vector>

namespace kelp::foundation::servicetest {

// Stands in for the system services and for the callback a library reports to, and keeps what was
// asked of them as lists a test can read. A start or stop request is recorded first and then
// answered from the set of services marked to fail. The take methods hand over the recorded
// entries and leave the list empty, so a second call returns what came in between. A guard puts a
// control in place for its own lifetime, and two helpers write and read JSON files.
class RecordingServiceControl final : public IfServiceControl {
public:
    // "stop AtServer", "start ICS", ... in call order.
    QStringList takeCalls()
    {
        // Swapping with an empty local list returns and clears the entries under one lock, so a
        // request recorded by another thread lands either in this result or in the next.
        std::scoped_lock guard(i_oLock);
        QStringList calls;
        calls.swap(i_sCall_l);
        return calls;
    }
    // The mark stays for the life of the object. The lock does not cover these sets, so mark
    // failures before other threads use the services.
    void failStop(Service service) { i_oFailStop.insert(int(service)); }
    void failStart(Service service) { i_oFailStart.insert(int(service)); }

    bool stopService(Service service) override
    {
        // Recorded before the answer is worked out, so a refused stop is listed too: after
        // failStop(Service::ICS), stopping ICS returns false and still leaves "stop ICS".
        _record(QStringLiteral("stop "), service);
        return !i_oFailStop.contains(int(service));
    }
    bool startService(Service service) override
    {
        _record(QStringLiteral("start "), service);
        return !i_oFailStart.contains(int(service));
    }
    QString getServiceDisplayName(Service service) override
    {
        return QStringLiteral("Display of ") + name(service);
    }

    static QString name(Service service)
    {
        switch (service) {
        case Service::AtServer: return QStringLiteral("AtServer");
        case Service::AtSpool: return QStringLiteral("AtSpool");
        case Service::ICS: return QStringLiteral("ICS");
        case Service::PrintSpooler: return QStringLiteral("PrintSpooler");
        }
        return QString();
    }

private:
    void _record(const QString &what, Service service)
    {
        std::scoped_lock guard(i_oLock);
        i_sCall_l.append(what + name(service));
    }

    std::mutex i_oLock;
    QStringList i_sCall_l;
    QSet<int> i_oFailStop;
    QSet<int> i_oFailStart;
};

class ScopedServiceControl {
public:
    // The control is not owned and has to outlive the guard. Nested guards must end in reverse
    // order, or an older control is put back too early.
    explicit ScopedServiceControl(IfServiceControl *control)
        : i_pPrevious(IfServiceControl::setInstance(control))
    {
    }
    ~ScopedServiceControl() { IfServiceControl::setInstance(i_pPrevious); }
    ScopedServiceControl(const ScopedServiceControl &) = delete;
    ScopedServiceControl &operator=(const ScopedServiceControl &) = delete;

private:
    IfServiceControl *i_pPrevious;
};

// What a stand-in library reports back during one call, for tests that call a library directly.
class RecordingCallback final : public kelp::vex::IfVexCallback {
public:
    struct Error {
        int iId;
        int iCode;
        QString sAdd;
    };

    QString querySourcePath() override { return {}; }
    QString queryJobDir() override { return {}; }
    QString queryJobWorkDir() override { return {}; }
    bool queryCancel() override { return false; }
    bool notifyProgress(int, int, int) override { return false; }
    void notifyLog(int, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sLog_l.append(text);
    }
    void notifyError(int id, int code, const QString &add, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_oError_l.push_back({id, code, add});
    }

    std::vector<Error> takeErrors()
    {
        std::scoped_lock guard(i_oLock);
        std::vector<Error> errors;
        errors.swap(i_oError_l);
        return errors;
    }
    QStringList takeLogs()
    {
        std::scoped_lock guard(i_oLock);
        QStringList logs;
        logs.swap(i_sLog_l);
        return logs;
    }

private:
    std::mutex i_oLock;
    std::vector<Error> i_oError_l;
    QStringList i_sLog_l;
};

inline bool writeJson(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    // WriteOnly alone empties an existing file, so the old content is replaced as a whole. An
    // empty object still yields its braces as text and passes the size check.
    return file.open(QIODevice::WriteOnly)
        && file.write(QJsonDocument(object).toJson()) > 0;
}

inline QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that does not parse, or whose top level is an array, gives an empty object, the same
    // result as a file that cannot be opened.
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace kelp::foundation::servicetest
