// Base of the handlers that report to the application log: logs a caught exception by kind,
// forces a memory reclaim, handles out of memory and ends the program on a bug. Reports through
// one handler are logged one at a time under its lock; the reclaim, the operator message and
// the end of the program come after the lock is released, so a message shown on a worker thread
// never blocks another thread that reports meanwhile. Any thread.
#pragma once

#include "foundation/logging/AbExceptionHandler.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <mutex>

namespace kelp::foundation {

class AbMethodControlException;
class LogLevel;

class AbLoggingExceptionHandler : public AbExceptionHandler {
public:
    // Normal return and skip log nothing; an abnormal return logs "ABNORMAL RETURN ({0})" at
    // FINE and a bug "BUG ({0})" at SEVERE with the throw point; any other exception logs
    // "EXCEPTION WAS IGNORED" (INFO) or "EXCEPTION WAS HANDLED" (WARNING) with its stack trace.
    // Then, unless ignorable: a memory reclaim (inside a MemoryReclaimScope asked for at the
    // operation's end, unless out of memory). Out of memory is recorded and told to the
    // operator, and ends the program when no job runs; a bug ends it too. True: ignorable.
    bool handleException(std::exception_ptr exception) override;

protected:
    AbLoggingExceptionHandler() = default;

    // Write to the application log, and nothing while no environment document exists (the
    // application log takes its folder from it). The arguments fill the text's {n} slots.
    virtual void _log(const LogLevel &level, const QString &text, const QVariantList &arguments);
    virtual void _log(const LogLevel &level, const QString &text, std::exception_ptr exception);
    virtual void _log(const LogLevel &level, const QString &text, const QVariant &argument);
    virtual void _log(const LogLevel &level, const QString &text);

    // "at {0}.{1}:{2}": qualified class, method and line (grouped like a number of the default
    // locale) of the caller of ExceptionUtil.
    virtual QString _getMethodControlExceptionPoint(const AbMethodControlException &exception) const;
    // True for a normal return or a skip; subclasses widen it.
    virtual bool _checkException(std::exception_ptr exception) const;

    // The handler's monitor: recursive, as a report from inside a report comes back here.
    std::recursive_mutex &_getLock() { return i_oLock; }

private:
    std::recursive_mutex i_oLock;
};

} // namespace kelp::foundation
