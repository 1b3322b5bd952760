/*
 * Throws a different exception type for each way out, passing on the source_location unchanged.
 * The header's default argument captures it at the call site; taking current() in these bodies
 * would record this file instead.
 */
#include "foundation/lang/ExceptionUtil.h"

#include "foundation/lang/AbMethodControlException.h"

namespace kelp::foundation {

void ExceptionUtil::normalReturn(const QString &text, std::source_location at)
{
    throw NormalReturnException(text, at);
}

void ExceptionUtil::skip(const QString &text, std::source_location at)
{
    throw ProcessSkipException(text, at);
}

void ExceptionUtil::abnormalReturn(const QString &text, std::source_location at)
{
    throw AbnormalReturnException(text, at);
}

void ExceptionUtil::bugAbort(const QString &text, std::source_location at)
{
    throw BugAbortException(text, at);
}

} // namespace kelp::foundation
