/*
 * Ties an engine wrapper to the life of one request: construction registers the request as its
 * progress observer, _setStart opens its progress, and _setFinish closes it and destroys it. A
 * cancel can arrive at any of these stages, so after construction the wrapper pointer is touched
 * only under i_oNativeLock. Once the finish has taken the wrapper, a cancel merely sets the
 * request's flag.
 */
#include "engine/AbNativeRequest.h"

#include "foundation/native/AbRipNativeParent.h"

namespace kelp::engine {

AbNativeRequest::AbNativeRequest(int printerNo,
                                 const std::shared_ptr<AbJobStructure> &finishObserver,
                                 std::shared_ptr<AbMethodRequest> previousRequest,
                                 std::unique_ptr<foundation::AbRipNativeParent> engineWrapper)
    : AbMethodRequest(printerNo, finishObserver, std::move(previousRequest)),
      i_dllNative(std::move(engineWrapper))
{
    if (i_dllNative)
        i_dllNative->setProgressObserver(this);
}

AbNativeRequest::~AbNativeRequest() = default;

void AbNativeRequest::indicateCancel()
{
    std::scoped_lock guard(_monitor());
    // The flag is set before the native lock is taken: a cancel that gets here ahead of _setStart
    // is then found by its isCancel check, and a later one reaches the started wrapper directly.
    AbMethodRequest::indicateCancel();
    std::scoped_lock nativeGuard(i_oNativeLock);
    if (i_dllNative)
        i_dllNative->indicateCancel();
}

AbMethodRequest::StepKind AbNativeRequest::queryStepKind() const
{
    return StepKind::OTHER;
}

void AbNativeRequest::_setStart()
{
    {
        std::scoped_lock guard(i_oNativeLock);
        if (i_dllNative) {
            i_dllNative->startProgress();
            // startProgress clears the wrapper's cancel flag: a cancel that came between the
            // worker's last look and this start must still reach the engine.
            if (isCancel())
                i_dllNative->indicateCancel();
        }
    }
    AbMethodRequest::_setStart();
}

int AbNativeRequest::_setFinish(int result)
{
    std::unique_ptr<foundation::AbRipNativeParent> dropped;
    {
        std::scoped_lock guard(i_oNativeLock);
        if (i_dllNative) {
            i_dllNative->stopProgress();
            i_dllNative->disposeLogger();
            i_dllNative->setProgressObserver(nullptr);
        }
        // Moved out under the lock but destroyed after it, so a cancel does not wait on this lock
        // for the destructor.
        dropped = std::move(i_dllNative);
    }
    dropped.reset();
    return AbMethodRequest::_setFinish(result);
}

foundation::AbRipNativeParent *AbNativeRequest::_getNative() const
{
    std::scoped_lock guard(i_oNativeLock);
    return i_dllNative.get();
}

} // namespace kelp::engine
