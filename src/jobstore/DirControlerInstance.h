// The process-wide instance of one concrete directory controller: made on first use; a dispose
// forgets it but keeps it alive (AbDirControler::_retire), so a reference taken before never
// dangles. Any thread. A controller class befriends its instance holder.
#pragma once

#include "foundation/AbDirControler.h"
#include "foundation/ClassRegistry.h"

#include <QtCore/QString>

#include <mutex>
#include <utility>

namespace kelp::jobstore {

template <typename T> class DirControlerInstance {
public:
    static T &get()
    {
        std::scoped_lock guard(c_oLock);
        if (!c_pInstance)
            c_pInstance = new T();
        return *c_pInstance;
    }
    static void dispose()
    {
        std::scoped_lock guard(c_oLock);
        T::_retire(std::exchange(c_pInstance, nullptr));
    }
    // Enters the class under its name in the class registry; false when the name was taken.
    static bool registerAs(const QString &name)
    {
        return foundation::ClassRegistry::getInstance().registerDirControler(
            name, []() -> foundation::AbDirControler * { return &get(); });
    }

private:
    static inline std::mutex c_oLock;
    static inline T *c_pInstance = nullptr;
};

} // namespace kelp::jobstore
