/*
 * Sorts XML errors into ignorable and kept ones, and maps document paths to locks. A report the
 * inherited handleException() does not accept goes into a slot of the calling thread, where a
 * later one overwrites it, so the caller clears the slot before its work and asks afterwards on
 * the same thread.
 */
#include "settings/XmlExceptionHandler.h"

#include "foundation/lang/InstanceHolder.h"

#include <QtCore/QDir>
#include <QtCore/QHash>

namespace kelp::settings {

namespace {
// The report each thread kept since it last cleared it: reads and writes of different documents
// run at once, each with its own error.
thread_local std::exception_ptr t_xmlHandlerReport;
} // namespace

XmlExceptionHandler &XmlExceptionHandler::getInstance()
{
    return foundation::InstanceHolder<XmlExceptionHandler>::get(
        [] { return new XmlExceptionHandler(); });
}

void XmlExceptionHandler::disposeInstance()
{
    foundation::InstanceHolder<XmlExceptionHandler>::dispose();
}

void XmlExceptionHandler::exceptionThrown(std::exception_ptr exception)
{
    if (!exception || handleException(exception))
        return;
    t_xmlHandlerReport = exception;
}

std::exception_ptr XmlExceptionHandler::getException() const
{
    return t_xmlHandlerReport;
}

void XmlExceptionHandler::clearException()
{
    t_xmlHandlerReport = nullptr;
}

foundation::RecursiveLock &XmlExceptionHandler::getXmlLock(const QString &path)
{
    // Spellings of one path must give one key, or two threads would hold different locks for the
    // same file: "a/../b.xml" and "b.xml" both become b.xml under the current directory.
    const QString key = QDir::cleanPath(QDir::isAbsolutePath(path)
                                            ? path
                                            : QDir::current().absoluteFilePath(path));
    return i_oFileLock_a[qHash(key) % FILE_LOCKS];
}

bool XmlExceptionHandler::_checkException(std::exception_ptr exception) const
{
    try {
        // Rethrowing reveals the held type; the pointer must not be null, which exceptionThrown()
        // checks first.
        std::rethrow_exception(exception);
    } catch (const MethodNotFound &) {
        return true;
    } catch (...) {
    }
    return AbLoggingExceptionHandler::_checkException(exception);
}

} // namespace kelp::settings
