// Marks a member object whose own members the clean-up walk enters (ObjectUtil::cleanupField);
// it names them by also implementing IfCleanupFields. Without this mark a member object is only
// cleaned up (when Cleanable), never entered.
#pragma once

namespace kelp::foundation {

class Cleaner {
public:
    virtual ~Cleaner() = default;
};

} // namespace kelp::foundation
