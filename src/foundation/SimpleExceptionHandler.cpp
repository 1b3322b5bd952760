#include "foundation/SimpleExceptionHandler.h"

#include <memory>
#include <vector>

namespace kelp::foundation {

namespace {

struct SimpleExceptionHandlerHolder {
    std::mutex oLock;
    SimpleExceptionHandler *pCurrent = nullptr;
    // Guards on other threads may still be inside a dropped handler, so it is kept.
    std::vector<std::unique_ptr<SimpleExceptionHandler>> oHandler_l;
};

SimpleExceptionHandlerHolder &simpleExceptionHandlerHolder()
{
    static SimpleExceptionHandlerHolder c_oHolder;
    return c_oHolder;
}

} // namespace

SimpleExceptionHandler &SimpleExceptionHandler::getInstance()
{
    SimpleExceptionHandlerHolder &held = simpleExceptionHandlerHolder();
    std::scoped_lock lock(held.oLock);
    if (!held.pCurrent) {
        held.oHandler_l.push_back(std::unique_ptr<SimpleExceptionHandler>(new SimpleExceptionHandler));
        held.pCurrent = held.oHandler_l.back().get();
    }
    return *held.pCurrent;
}

void SimpleExceptionHandler::disposeInstance()
{
    SimpleExceptionHandlerHolder &held = simpleExceptionHandlerHolder();
    std::scoped_lock lock(held.oLock);
    held.pCurrent = nullptr;
}

} // namespace kelp::foundation
