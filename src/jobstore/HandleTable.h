// The key set of a directory controller with the handles made so far: keys in creation order
// (their text order), a key with no handle yet maps to nothing. One folder has one handle at a
// time: a handle the table let go of (take, dropAll) while somebody still holds it is answered
// again, and kept again, until its last holder lets go; only then is a new one made. Every
// access is serialised by the table's own lock; handles are made by the caller outside it.
// Any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <mutex>

namespace kelp::jobstore {

template <typename T> class HandleTable {
public:
    QStringList keys() const
    {
        std::scoped_lock guard(i_oLock);
        QStringList out;
        out.reserve(static_cast<qsizetype>(i_handle_m.size()));
        for (const auto &entry : i_handle_m)
            out.append(entry.first);
        return out;
    }
    int size() const
    {
        std::scoped_lock guard(i_oLock);
        return static_cast<int>(i_handle_m.size());
    }
    bool contains(const QString &key) const
    {
        std::scoped_lock guard(i_oLock);
        return i_handle_m.count(key) != 0;
    }
    void putKey(const QString &key)
    {
        std::scoped_lock guard(i_oLock);
        i_handle_m.try_emplace(key);
    }
    void erase(const QString &key)
    {
        std::scoped_lock guard(i_oLock);
        i_handle_m.erase(key);
    }
    // The handle made for the key; null when there is none yet. registered tells whether the
    // key is in the set at all.
    std::shared_ptr<T> find(const QString &key, bool *registered = nullptr) const
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_handle_m.find(key);
        if (registered)
            *registered = found != i_handle_m.end();
        return found == i_handle_m.end() ? nullptr : _held(found->second);
    }
    // Keeps made under the key unless another thread was first; answers the handle kept. With
    // onlyRegistered a key that left the set meanwhile stays out and made is answered as is.
    std::shared_ptr<T> adopt(const QString &key, std::shared_ptr<T> made, bool onlyRegistered)
    {
        std::scoped_lock guard(i_oLock);
        auto found = i_handle_m.find(key);
        if (found == i_handle_m.end()) {
            if (onlyRegistered)
                return made;
            found = i_handle_m.emplace(key, Slot()).first;
        }
        if (std::shared_ptr<T> held = _held(found->second))
            return held;
        found->second.pHeld = std::move(made);
        return found->second.pHeld;
    }
    // Drops the key's handle (the key stays) and hands it to the caller to dispose of. A handle
    // somebody else still holds is not handed out: its documents are in use, and it goes with
    // its last holder; find and adopt answer it again until then instead of a second handle.
    std::shared_ptr<T> take(const QString &key)
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_handle_m.find(key);
        if (found == i_handle_m.end() || !found->second.pHeld)
            return nullptr;
        Slot &slot = found->second;
        // Copies are made only under this lock or from a holder's own copy, so a count of one
        // means nobody else has it.
        if (slot.pHeld.use_count() > 1) {
            slot.pReleased = slot.pHeld;
            slot.pHeld.reset();
            return nullptr;
        }
        // The caller disposes of it: a look-up meanwhile must not take it back, or a handle
        // with its documents gone would be answered, and kept, for the folder.
        slot.pReleased.reset();
        return std::move(slot.pHeld);
    }
    void dropAll()
    {
        std::scoped_lock guard(i_oLock);
        for (auto &entry : i_handle_m) {
            if (entry.second.pHeld)
                entry.second.pReleased = entry.second.pHeld;
            entry.second.pHeld.reset();
        }
    }

private:
    struct Slot {
        std::shared_ptr<T> pHeld;
        // The handle last let go of; alive only while somebody else still holds it.
        std::weak_ptr<T> pReleased;
    };

    // The slot's handle, taking back a released one that is still held elsewhere.
    static std::shared_ptr<T> _held(Slot &slot)
    {
        if (!slot.pHeld) {
            slot.pHeld = slot.pReleased.lock();
            slot.pReleased.reset();
        }
        return slot.pHeld;
    }

    mutable std::mutex i_oLock;
    // Mutable: a look-up takes back a released handle that is still in use, which changes no
    // answer the table gives.
    mutable std::map<QString, Slot> i_handle_m;
};

} // namespace kelp::jobstore
