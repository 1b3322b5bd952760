#include "jobstore/JobKeyClock.h"

#include <QtCore/QDateTime>

#include <mutex>
#include <set>
#include <utility>

namespace kelp::jobstore {

namespace {

std::mutex &clockLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

JobKeyClock::Clock &clockSlot()
{
    static JobKeyClock::Clock c_oClock;
    return c_oClock;
}

// scope + key of every key handed out. Never shrinks: a key once given may name a folder that
// its maker has not created yet.
std::set<QString> &issued()
{
    static std::set<QString> c_oIssued;
    return c_oIssued;
}

std::mutex &issuedLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

} // namespace

QDateTime JobKeyClock::_now()
{
    Clock clock;
    {
        std::scoped_lock guard(clockLock());
        clock = clockSlot();
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

JobKeyClock::Clock JobKeyClock::setClock(Clock clock)
{
    std::scoped_lock guard(clockLock());
    return std::exchange(clockSlot(), std::move(clock));
}

QString JobKeyClock::nextKey(const QString &scope, const IsTaken &taken)
{
    for (;;) {
        const QString key = _now().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
        {
            std::scoped_lock guard(issuedLock());
            if (issued().count(scope + key) != 0)
                continue; // same millisecond as a key already given: wait for the clock
        }
        if (taken && taken(key))
            continue;
        std::scoped_lock guard(issuedLock());
        // Another thread may have taken it between the two looks.
        if (issued().insert(scope + key).second)
            return key;
    }
}

std::optional<QDateTime> JobKeyClock::decodeKey(const QString &key)
{
    if (key.size() != KEY_LENGTH)
        return std::nullopt;
    QDateTime time = QDateTime::fromString(key.left(15), QStringLiteral("yyyyMMdd_HHmmss"));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace kelp::jobstore
