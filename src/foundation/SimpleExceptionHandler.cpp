/*
 * Leaves making and dropping the one handler to InstanceHolder; the lambda does the new because
 * the constructor is private.
 */
#include "foundation/SimpleExceptionHandler.h"

#include "foundation/InstanceHolder.h"

#include <memory>
#include <vector>

namespace kelp::foundation {

SimpleExceptionHandler &SimpleExceptionHandler::getInstance()
{
    return InstanceHolder<SimpleExceptionHandler>::get([] { return new SimpleExceptionHandler; });
}

void SimpleExceptionHandler::disposeInstance()
{
    InstanceHolder<SimpleExceptionHandler>::dispose();
}

} // namespace kelp::foundation
