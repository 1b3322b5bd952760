/*
 * Sorts a caught exception into a kind, logs it accordingly and then carries out the consequences.
 * Under the handler's lock handleException decides whether the exception is ignorable, writes the
 * log record and notes out of memory; after releasing the lock it reclaims memory, informs the
 * operator and, where needed, aborts. The local flags carry the decisions from the first part to
 * the second. Each stage has its own catch, so a failing log or message does not stop the later
 * ones.
 */
#include "foundation/logging/AbLoggingExceptionHandler.h"

#include "foundation/lang/AbMethodControlException.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/lang/ExceptionText.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/IfExecutingJobs.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/logging/IfOperatorMessage.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::foundation {

namespace {

// Selects the log text and whether a bug ends the program; whether the exception is ignorable is a
// separate answer from _checkException.
enum class Kind { NORMAL, SKIP, ABNORMAL, BUG, OTHER };

// An exception_ptr does not reveal its type, so it is rethrown and sorted by the catch clauses.
// Anything unlisted, including objects not derived from std::exception, becomes OTHER. The pointer
// must not be null, as rethrowing null is undefined.
Kind kindOf(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const NormalReturnException &) {
        return Kind::NORMAL;
    } catch (const ProcessSkipException &) {
        return Kind::SKIP;
    } catch (const AbnormalReturnException &) {
        return Kind::ABNORMAL;
    } catch (const BugAbortException &) {
        return Kind::BUG;
    } catch (...) {
        return Kind::OTHER;
    }
}

// The out-of-memory report: the operator learns whether the program ends now or after the jobs.
void reportOutOfMemory(bool jobsExecuting)
{
    const QString product = IfProductInfo::getInstance().getProductName();
    const QString text = MsgLocalizer::getString(QStringLiteral("EJ0_APP016_OUT_MEM"))
        + QLatin1Char('\n')
        + MsgLocalizer::getFormatString(jobsExecuting
                                            ? QStringLiteral("AJ1_APP021_EXIT_AFTER_JOB_EXEC")
                                            : QStringLiteral("AJ1_APP020_EXIT_AT_ONCE"),
                                        {product});
    IfOperatorMessage::getInstance().error(text);
}

} // namespace

// The kind and the ignore verdict are independent. A subclass that widens _checkException can make
// an OTHER exception ignorable: it is then logged at INFO and skips the reclaim. Out of memory and
// bugs are still acted on, because those steps do not look at the verdict.
bool AbLoggingExceptionHandler::handleException(std::exception_ptr exception)
{
    // Configure the application log before taking the lock, so opening its file stays out of
    // the section that every reporting thread passes.
    if (IfAppEnv::get())
        AppLogger::getLogger();

    // Declared outside the locked block because the steps after it need them; false is also what
    // remains when the calls that set them fail.
    bool ignore = false;
    bool outOfMemory = false;
    bool jobsExecuting = false;
    const Kind kind = kindOf(exception);
    {
        std::scoped_lock lock(i_oLock);
        // Stands outside the try blocks, so an override should not throw: its exception would
        // leave handleException before anything is logged or reclaimed.
        ignore = _checkException(exception);
        try {
            switch (kind) {
            case Kind::NORMAL:
            case Kind::SKIP:
                break;
            case Kind::ABNORMAL:
            case Kind::BUG:
                // Rethrown a second time because the throw point can be read only from the typed
                // exception, not from the exception_ptr.
                try {
                    std::rethrow_exception(exception);
                } catch (const AbMethodControlException &e) {
                    // The point goes in as the record's parameter; the output puts it in.
                    _log(kind == Kind::BUG ? LogLevel::SEVERE : LogLevel::FINE,
                         kind == Kind::BUG ? QStringLiteral("BUG ({0})")
                                           : QStringLiteral("ABNORMAL RETURN ({0})"),
                         QVariant(_getMethodControlExceptionPoint(e)));
                }
                break;
            case Kind::OTHER:
                if (ignore)
                    _log(LogLevel::INFO, QStringLiteral("EXCEPTION WAS IGNORED"), exception);
                else
                    _log(LogLevel::WARNING, QStringLiteral("EXCEPTION WAS HANDLED"), exception);
                break;
            }
        } catch (...) {
            // A report that cannot be logged still reclaims, handles memory and aborts.
        }
        // A try of its own, so a failed log record does not skip the memory check. If the job
        // count cannot be read, jobsExecuting stays false while outOfMemory stays true, and the
        // program ends at once instead of after the jobs.
        try {
            outOfMemory = ExceptionText::isOutOfMemory(exception);
            if (outOfMemory) {
                AppStat::getInstance().setOutOfMemory(true);
                jobsExecuting = IfExecutingJobs::getInstance().getExecutingJobCount() > 0;
            }
        } catch (...) {
        }
    }

    if (!ignore) {
        try {
            // Inside an operation (a listing that meets many such failures) the reclaim waits for
            // the operation's end, once for all; out of memory reclaims at once.
            if (outOfMemory || !MemoryReclaimScope::isOpen())
                IfMemoryReclaimer::getInstance().forceGc();
            else
                MemoryReclaimScope::request();
        } catch (...) {
        }
    }
    // The message comes before the abort, so the operator is told the reason first; a failure to
    // show it is swallowed and the abort still follows.
    if (outOfMemory) {
        try {
            reportOutOfMemory(jobsExecuting);
        } catch (...) {
        }
        // With jobs running the program goes on; the out-of-memory state makes the later exit
        // take the abort sequence.
        if (!jobsExecuting)
            IfEpilogue::getInstance().abort();
    }
    // Unlike out of memory, a bug does not wait for running jobs.
    if (kind == Kind::BUG)
        IfEpilogue::getInstance().abort();
    return ignore;
}

// The overloads share one guard: the environment is checked on each write, so records made before
// it exists are dropped, not queued.
void AbLoggingExceptionHandler::_log(const LogLevel &level, const QString &text,
                                     const QVariantList &arguments)
{
    if (IfAppEnv::get())
        AppLogger::getLogger()->log(level, text, arguments);
}

void AbLoggingExceptionHandler::_log(const LogLevel &level, const QString &text,
                                     std::exception_ptr exception)
{
    if (IfAppEnv::get())
        AppLogger::getLogger()->log(level, text, exception);
}

// Wraps the single value in a one-element list, so it fills {0} just as the list overload would.
void AbLoggingExceptionHandler::_log(const LogLevel &level, const QString &text,
                                     const QVariant &argument)
{
    if (IfAppEnv::get())
        AppLogger::getLogger()->log(level, text, QVariantList{argument});
}

void AbLoggingExceptionHandler::_log(const LogLevel &level, const QString &text)
{
    if (IfAppEnv::get())
        AppLogger::getLogger()->log(level, text);
}

QString AbLoggingExceptionHandler::_getMethodControlExceptionPoint(
    const AbMethodControlException &exception) const
{
    const AbMethodControlException::Point &point = exception.getPoint();
    return JavaMessageFormat::format(QStringLiteral("at {0}.{1}:{2}"),
                                     {point.sClass, point.sMethod, point.iLine});
}

// Works the kind out again from the exception itself, so an override can call it with the pointer
// alone and add its own cases with an "or".
bool AbLoggingExceptionHandler::_checkException(std::exception_ptr exception) const
{
    const Kind kind = kindOf(exception);
    return kind == Kind::NORMAL || kind == Kind::SKIP;
}

} // namespace kelp::foundation
