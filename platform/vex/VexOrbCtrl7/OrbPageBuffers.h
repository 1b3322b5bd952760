// Inside the RIP engine stand-in: the large buffers of a page (its rendered dots, its planes,
// its halftone) kept for the next page while a RIP runs. A buffer of this size that is freed
// and allocated again comes back as fresh memory, and its first touch costs a page fault for
// every 4 KiB of it, more than the work done on its dots. Header-only (the geometry tests build
// the page code without the library).
#pragma once

#include <QtCore/QByteArray>

#include <algorithm>
#include <mutex>
#include <vector>

namespace kelp::vex::orb {

class OrbPageBuffers {
public:
    // Buffers handed back are kept while a Use lives (one per RIP operation, any thread); when
    // the last one ends they go.
    class Use {
    public:
        Use()
        {
            std::scoped_lock guard(state().oLock);
            ++state().iUsers;
        }
        ~Use()
        {
            std::vector<QByteArray> gone;
            std::scoped_lock guard(state().oLock);
            if (--state().iUsers == 0)
                gone.swap(state().kept);
        }
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;
    };

    // size bytes whose contents the caller writes: a kept buffer when one is large enough.
    static QByteArray take(qint64 size)
    {
        QByteArray bytes;
        {
            std::scoped_lock guard(state().oLock);
            std::vector<QByteArray> &kept = state().kept;
            // The smallest that is large enough, and not much larger (a small page does not
            // hold a large page's memory).
            auto best = kept.end();
            for (auto it = kept.begin(); it != kept.end(); ++it)
                if (it->capacity() >= size && it->capacity() / 2 <= size
                    && (best == kept.end() || it->capacity() < best->capacity()))
                    best = it;
            if (best != kept.end()) {
                bytes = std::move(*best);
                kept.erase(best);
            }
        }
        if (bytes.capacity() < size)
            return QByteArray(size, Qt::Uninitialized);
        bytes.resize(size);
        return bytes;
    }

    // Keeps bytes for a later take while a Use lives (not when others share them), else lets
    // them go.
    static void give(QByteArray &&bytes)
    {
        if (bytes.capacity() < BUFFER_MIN || !bytes.isDetached())
            return;
        QByteArray dropped;
        std::scoped_lock guard(state().oLock);
        std::vector<QByteArray> &kept = state().kept;
        if (state().iUsers == 0)
            return;
        if (kept.size() >= KEPT_MAX) {
            // The smallest goes.
            const auto smallest = std::min_element(
                kept.begin(), kept.end(),
                [](const QByteArray &a, const QByteArray &b) { return a.capacity() < b.capacity(); });
            dropped = std::move(*smallest);
            kept.erase(smallest);
        }
        kept.push_back(std::move(bytes));
    }

private:
    // Smaller buffers come from the allocator's own pools.
    static constexpr qint64 BUFFER_MIN = qint64(1) << 20;
    // A page in work and the next one rendering need about this many.
    static constexpr size_t KEPT_MAX = 8;

    struct State {
        std::mutex oLock;
        int iUsers = 0;
        std::vector<QByteArray> kept;
    };
    static State &state()
    {
        static State c_oState;
        return c_oState;
    }
};

} // namespace kelp::vex::orb
