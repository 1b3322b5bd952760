// A request bound to one engine wrapper object: the base of every request that calls an engine.
// It is the wrapper's progress observer, passes a cancel on to a running engine, and drops the
// wrapper when it finishes. Ownership as AbMethodRequest; the wrapper is the request's alone.
#pragma once

#include "engine/AbMethodRequest.h"

#include <memory>
#include <mutex>

namespace kelp::foundation {
class AbRipNativeParent;
}

namespace kelp::engine {

class AbNativeRequest : public AbMethodRequest {
public:
    ~AbNativeRequest() override;

    // Flags the request cancelled, then tells a wrapper still held, so a running engine answers
    // its next cancel query with yes. Lock order: the request's monitor, then the wrapper's.
    void indicateCancel() override;
    // An engine step names its channel kind; one that does not gets no channel.
    StepKind queryStepKind() const override;

protected:
    AbNativeRequest(int printerNo, const std::shared_ptr<AbJobStructure> &finishObserver,
                    std::shared_ptr<AbMethodRequest> previousRequest,
                    std::unique_ptr<foundation::AbRipNativeParent> engineWrapper);

    void _setStart() override;
    int _setFinish(int result) override;

    // The wrapper while the request holds it (null after the finish). execute calls its engine
    // operation through it on the worker thread.
    foundation::AbRipNativeParent *_getNative() const;

private:
    mutable std::mutex i_oNativeLock;
    std::unique_ptr<foundation::AbRipNativeParent> i_dllNative;
};

} // namespace kelp::engine
