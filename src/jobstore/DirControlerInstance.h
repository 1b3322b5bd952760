// The process-wide instance of one concrete directory controller: made on first use; a dispose
// forgets it (its handles dropped) but keeps it alive until the process ends, so a reference
// taken before never dangles. Any thread. A controller class befriends its instance holder.
#pragma once

#include "foundation/lang/ClassRegistry.h"
#include "foundation/IfDirControler.h"
#include "foundation/lang/InstanceHolder.h"

#include <QtCore/QString>

namespace kelp::jobstore {

template <typename T> class DirControlerInstance {
    // Never destroyed: the controllers hold documents whose teardown needs other process-wide
    // objects, which may be gone at exit.
    using Holder = foundation::InstanceHolder<T, foundation::InstanceEnding::Never>;

public:
    static T &get()
    {
        return Holder::get([] { return new T(); });
    }
    static void dispose()
    {
        if (T *dropped = Holder::dispose())
            dropped->disposeDirs();
    }
    // Enters the class under its name in the class registry; false when the name was taken.
    static bool registerAs(const QString &name)
    {
        return foundation::ClassRegistry::getInstance().registerDirControler(
            name, []() -> foundation::IfDirControler * { return &get(); });
    }
};

} // namespace kelp::jobstore
