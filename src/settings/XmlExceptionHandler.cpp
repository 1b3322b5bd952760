#include "settings/XmlExceptionHandler.h"

#include "foundation/InstanceHolder.h"

namespace kelp::settings {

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
