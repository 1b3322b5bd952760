// Inside the RIP engine stand-in: a page's rows cut into bands that every core works on. Each
// band writes only its own rows, so the result does not depend on which thread did which band,
// and the calling thread takes bands too, so the work goes on however busy the machine is.
// Header-only (the geometry tests build the page code without the library).
#pragma once

#include <QtCore/QtGlobal>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace kelp::vex::orb {

// A band holds at least this many rows, and work below this many dots stays on one thread:
// a thread's start then costs little against its share.
inline constexpr int ORB_BAND_ROWS_MIN = 16;
inline constexpr qint64 ORB_BAND_DOTS_MIN = qint64(1) << 17;

// The cores this process may run on (its affinity where the system gives it), 1 to 64.
inline int orbBandCores()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return std::clamp(CPU_COUNT(&set), 1, 64);
#endif
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
}

// Helper threads that stay for the life of the process and take bands of any call under way.
// On a machine whose cores are all busy a new thread waits for a time slice before it first
// runs, so a call wakes helpers that sleep rather than starting threads of its own. Calls from
// several threads at once share the helpers; each caller works on its own bands too, so a call
// ends even when every helper is busy with another's.
class OrbBandHelpers {
public:
    // One call's bands, as the helpers see them.
    struct Call {
        void (*run)(void *);
        void *context;
        int seats;      // helpers still wanted
        int inside = 0; // helpers working on it
    };

    static OrbBandHelpers &instance()
    {
        static OrbBandHelpers helpers;
        return helpers;
    }

    // Runs call.run(call.context) on up to call.seats helpers and on this thread; returns once
    // every helper that took part has left it (call.run returns when no band is left).
    void run(Call &call)
    {
        const bool shared = call.seats > 0;
        if (shared) {
            std::unique_lock<std::mutex> lock(m_lock);
            _grow(lock, call.seats);
            m_calls.push_back(&call);
            lock.unlock();
            if (call.seats == 1)
                m_wake.notify_one();
            else
                m_wake.notify_all();
        }
        call.run(call.context);
        if (shared) {
            std::unique_lock<std::mutex> lock(m_lock);
            // No helper comes in now: every band is taken.
            const auto at = std::find(m_calls.begin(), m_calls.end(), &call);
            if (at != m_calls.end())
                m_calls.erase(at);
            m_left.wait(lock, [&] { return call.inside == 0; });
        }
    }

    ~OrbBandHelpers()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_ending = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

private:
    OrbBandHelpers() = default;

    // Starts helpers until there are as many as wanted (where the system gives them).
    void _grow(std::unique_lock<std::mutex> &, int wanted)
    {
        while (int(m_threads.size()) < wanted) {
            try {
                m_threads.emplace_back([this] { _serve(); });
            } catch (const std::system_error &) {
                break; // no more threads to be had: the ones there (and the caller) do the rest
            }
        }
    }

    void _serve()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [&] { return m_ending || !m_calls.empty(); });
            if (m_ending)
                return;
            Call *call = m_calls.front();
            ++call->inside;
            if (--call->seats == 0)
                m_calls.pop_front();
            lock.unlock();
            call->run(call->context);
            lock.lock();
            if (--call->inside == 0)
                m_left.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake, m_left;
    std::deque<Call *> m_calls; // calls with seats left, oldest first
    std::vector<std::thread> m_threads;
    bool m_ending = false;
};

// Calls work(firstRow, endRow) for bands covering rows 0..rows, each row once, on up to every
// core. rowDots (the dots of a row) decides whether the work is worth more threads; a band holds
// at least bandRowsMin rows (1 where each "row" is a large piece of work of its own).
template <class Work>
void orbForBands(int rows, qint64 rowDots, const Work &work, int bandRowsMin = ORB_BAND_ROWS_MIN)
{
    if (rows <= 0)
        return;
    static const int cores = orbBandCores();
    // A few bands per core, so a core slowed by other work holds up no more than its share.
    const int bandRows =
        std::max(std::max(bandRowsMin, 1), (rows + cores * 4 - 1) / (cores * 4));
    const int bands = (rows + bandRows - 1) / bandRows;
    int helpers = std::min(cores, bands) - 1;
    if (qint64(rows) * std::max<qint64>(rowDots, 1) < ORB_BAND_DOTS_MIN)
        helpers = 0;
    struct Bands {
        const Work &work;
        int rows, bandRows, bands;
        std::atomic<int> next{0};
    } state{work, rows, bandRows, bands};
    OrbBandHelpers::Call call{
        [](void *context) {
            Bands &b = *static_cast<Bands *>(context);
            for (int band = b.next.fetch_add(1); band < b.bands; band = b.next.fetch_add(1))
                b.work(band * b.bandRows, std::min(b.rows, (band + 1) * b.bandRows));
        },
        &state, std::max(helpers, 0)};
    if (call.seats == 0) {
        call.run(call.context);
        return;
    }
    OrbBandHelpers::instance().run(call);
}

} // namespace kelp::vex::orb
