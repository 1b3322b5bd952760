// Runs the items of a round of work on helper threads that stay between rounds, the calling
// thread among them. On a machine whose cores are all busy a new thread waits for a time slice
// before it first runs, so a round wakes helpers that sleep rather than starting threads. The
// helpers are made as the rounds first need them, up to the most given, and end with the object.
// One round at a time: a round asked for meanwhile waits for the running one, unless it is asked
// for on the thread of the running round (an item that starts one), which runs it alone. Any
// thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kelp::foundation {

class HelperRounds {
public:
    // most: how many threads a round runs on at most, the calling one among them.
    explicit HelperRounds(std::size_t most);
    // Ends and joins the helpers; no round may run then.
    ~HelperRounds();
    HelperRounds(const HelperRounds &) = delete;
    HelperRounds &operator=(const HelperRounds &) = delete;

    // Runs work(0) .. work(count - 1), each once and in that order of start, on up to
    // min(count, threads, most) threads at once, this one among them; returns once every item
    // has ended. work must not throw. Where no more threads can be had, fewer do the work.
    void run(std::size_t count, const std::function<void(std::size_t)> &work,
             std::size_t threads = static_cast<std::size_t>(-1));

private:
    void _take(const std::function<void(std::size_t)> &work, std::size_t count);
    void _serve();

    const std::size_t i_nMost;
    std::mutex i_oRound; // one round at a time
    std::atomic<std::thread::id> i_oRoundThread{}; // the thread that runs the round
    std::mutex i_oLock;
    std::condition_variable i_oWake, i_oIdle;
    const std::function<void(std::size_t)> *i_pWork = nullptr;
    std::size_t i_nCount = 0;
    std::atomic<std::size_t> i_nNext{0};
    std::vector<std::thread> i_oThread_l;
    std::size_t i_nSeats = 0;  // helpers wanted in this round and not yet in it
    std::size_t i_nInside = 0; // helpers working on this round's items
    bool i_bEnding = false;
};

} // namespace kelp::foundation
