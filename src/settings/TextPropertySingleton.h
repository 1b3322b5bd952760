// Holder of one settings-file singleton: made on first use under its own lock and kept until it is
// dropped. Any thread. A report raised while the file loads may ask for the same file again on
// the same thread; tryGet answers nullptr then instead of deadlocking or building a second one.
// peek never makes the object and never waits, for readers that may run inside a file operation
// (the loggers' configuration) while a settings file is being loaded.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace kelp::settings {

template <class T> class TextPropertySingleton {
public:
    // The object, made (and loaded) on the first call.
    T &get()
    {
        T *object = tryGet();
        if (!object)
            throw std::logic_error("settings file asked for while it is being loaded");
        return *object;
    }

    // As get, but nullptr while this thread is still making the object.
    T *tryGet()
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        if (i_bBuilding)
            return nullptr;
        if (!i_pObject) {
            i_bBuilding = true;
            try {
                i_pObject.reset(new T());
            } catch (...) {
                i_bBuilding = false;
                throw;
            }
            i_bBuilding = false;
            i_pReady.store(i_pObject.get(), std::memory_order_release);
        }
        return i_pObject.get();
    }

    // The object once it is made, else nullptr.
    T *peek() const { return i_pReady.load(std::memory_order_acquire); }

    // Drops the object; the next get makes a new one from the file. References handed out
    // before must no longer be used.
    void dispose()
    {
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        if (!i_bBuilding) {
            i_pReady.store(nullptr, std::memory_order_release);
            i_pObject.reset();
        }
    }

private:
    std::recursive_mutex i_oLock;
    std::unique_ptr<T> i_pObject;
    bool i_bBuilding = false;
    std::atomic<T *> i_pReady{nullptr};
};

} // namespace kelp::settings
