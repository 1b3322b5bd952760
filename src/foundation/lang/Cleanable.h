// An object that releases what it holds when the clean-up walk reaches it as a member of another
// object (ObjectUtil::cleanupField). Called on the thread that drops the owner.
#pragma once

namespace kelp::foundation {

class Cleanable {
public:
    virtual ~Cleanable() = default;

    virtual void cleanup() = 0;
};

} // namespace kelp::foundation
