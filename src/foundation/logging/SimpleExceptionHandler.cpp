/*
 * Keeps the one handler in InstanceHolder and passes it the exception now being caught.
 */
#include "foundation/logging/SimpleExceptionHandler.h"

#include "foundation/lang/InstanceHolder.h"

#include <exception>
#include <memory>
#include <vector>

namespace kelp::foundation {

SimpleExceptionHandler &SimpleExceptionHandler::getInstance()
{
    // The lambda is written inside a member so that it can reach the private constructor.
    return InstanceHolder<SimpleExceptionHandler>::get([] { return new SimpleExceptionHandler; });
}

void SimpleExceptionHandler::disposeInstance()
{
    InstanceHolder<SimpleExceptionHandler>::dispose();
}

bool SimpleExceptionHandler::handleCurrent()
{
    return getInstance().handleException(std::current_exception());
}

} // namespace kelp::foundation
