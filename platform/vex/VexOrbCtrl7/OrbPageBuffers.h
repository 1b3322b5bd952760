// Inside the RIP engine stand-in: the large buffers of a page (its rendered dots, its planes,
// its halftone) kept for the next page and the next RIP. A buffer of this size that is freed
// and allocated again comes back as fresh memory, and its first touch costs a page fault for
// every 4 KiB of it, more than the work done on its dots; a new one is asked for in 2 MiB pages
// where the system gives them (a fault for each 2 MiB instead of each 4 KiB: about 25 times
// less to first touch a page's buffers). Between RIPs the kept buffers are memory the system
// may take back whenever it needs it. Header-only (the geometry tests build the page code
// without the library).
#pragma once

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kelp::vex::orb {

class OrbPageBuffers {
public:
    // Buffers are handed back while a Use lives (one per RIP operation, any thread); when the
    // last one ends, the kept ones stay for the next RIP as memory the system may reclaim (what
    // it took back reads as zeros, and every taker writes its buffer whole anyway).
    class Use {
    public:
        Use()
        {
            std::scoped_lock guard(state().oLock);
            ++state().iUsers;
        }
        ~Use()
        {
            std::scoped_lock guard(state().oLock);
            if (--state().iUsers == 0)
                for (const QByteArray &bytes : state().kept)
                    rest(bytes);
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
            return fresh(size);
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

    // size bytes never touched yet: the whole 2 MiB pages inside them are asked for as large
    // pages before the first write (the allocator maps a buffer this large on its own).
    static QByteArray fresh(qint64 size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (size >= LARGE_PAGE) {
            const auto from = (reinterpret_cast<std::uintptr_t>(bytes.data()) + LARGE_PAGE - 1)
                & ~std::uintptr_t(LARGE_PAGE - 1);
            const auto to = (reinterpret_cast<std::uintptr_t>(bytes.data()) + std::uintptr_t(size))
                & ~std::uintptr_t(LARGE_PAGE - 1);
            if (to > from)
                ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
        }
#endif
        return bytes;
    }

private:
    static constexpr qint64 LARGE_PAGE = qint64(2) << 20;
    static constexpr qint64 SMALL_PAGE = qint64(4) << 10;

    // The whole pages of a kept buffer may be taken back by the system until they are written
    // again (not given up: written again before that, they cost nothing).
    static void rest([[maybe_unused]] const QByteArray &bytes)
    {
#if defined(__linux__) && defined(MADV_FREE)
        const auto start = reinterpret_cast<std::uintptr_t>(bytes.constData());
        const auto from = (start + SMALL_PAGE - 1) & ~std::uintptr_t(SMALL_PAGE - 1);
        const auto to = (start + std::uintptr_t(bytes.capacity())) & ~std::uintptr_t(SMALL_PAGE - 1);
        if (to > from)
            ::madvise(reinterpret_cast<void *>(from), to - from, MADV_FREE);
#endif
    }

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
