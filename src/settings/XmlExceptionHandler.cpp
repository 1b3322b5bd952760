#include "settings/XmlExceptionHandler.h"

#include <memory>

namespace kelp::settings {

namespace {

std::mutex &xmlExceptionHandlerClassLock()
{
    static std::mutex lock;
    return lock;
}

// Disposed instances are kept, never freed: callers may still hold references to them.
std::unique_ptr<XmlExceptionHandler> &current()
{
    static std::unique_ptr<XmlExceptionHandler> instance;
    return instance;
}

} // namespace

XmlExceptionHandler &XmlExceptionHandler::getInstance()
{
    std::lock_guard<std::mutex> guard(xmlExceptionHandlerClassLock());
    if (!current())
        current().reset(new XmlExceptionHandler());
    return *current();
}

void XmlExceptionHandler::disposeInstance()
{
    std::lock_guard<std::mutex> guard(xmlExceptionHandlerClassLock());
    (void)current().release();
}

void XmlExceptionHandler::exceptionThrown(std::exception_ptr exception)
{
    if (!exception || handleException(exception))
        return;
    std::lock_guard<std::mutex> guard(i_oStateLock);
    i_excptThrwn = exception;
}

std::exception_ptr XmlExceptionHandler::getException() const
{
    std::lock_guard<std::mutex> guard(i_oStateLock);
    return i_excptThrwn;
}

void XmlExceptionHandler::clearException()
{
    std::lock_guard<std::mutex> guard(i_oStateLock);
    i_excptThrwn = nullptr;
}

bool XmlExceptionHandler::_checkException(std::exception_ptr exception) const
{
    try {
        std::rethrow_exception(exception);
    } catch (const MethodNotFound &) {
        return true;
    } catch (...) {
    }
    return AbLoggingExceptionHandler::_checkException(exception);
}

} // namespace kelp::settings
