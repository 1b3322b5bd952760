/*
 * Enters a Cleaner's own members through ObjectUtil::cleanupField before calling cleanup() on the
 * member itself, so cleanup() runs after that walk.
 */
#include "foundation/lang/CleanupFieldWalker.h"

#include "foundation/lang/ObjectUtil.h"

namespace kelp::foundation {

void CleanupFieldWalker::_enter(IfCleanupFields *object)
{
    ObjectUtil::cleanupField(object);
}

void CleanupFieldWalker::_member(IfCleanupFields *fields, Cleaner *cleaner, Cleanable *cleanable)
{
    if (cleaner)
        _enter(fields);
    if (cleanable)
        cleanable->cleanup();
}

} // namespace kelp::foundation
