// The owner of the program's background threads that have no object to join them (background
// commands, sound playback, folder watches, a timer stopped from its own thread): each is started
// or handed over here, and the shut-down asks them all to stop and joins them before main()
// returns, so none outlives the objects it uses. Process-wide; any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace kelp::foundation {

class ThreadOwner {
public:
    static ThreadOwner &getInstance();

    // Runs work on a new owned thread; the token is stopped at shut-down. false when no thread
    // could be had (work does not run then). Threads that have ended are joined on the way.
    bool start(std::function<void(std::stop_token)> work);
    // Takes over a running thread, e.g. one that cannot join itself; it is joined at shut-down.
    void adopt(std::jthread thread);
    // Asks every owned thread to stop and joins them, also those they start meanwhile. Never
    // called from an owned thread. Threads started afterwards are owned as before. On the GUI
    // thread the calls the threads hand it are served meanwhile.
    void stopAll();
    // Owned threads not yet joined (ended ones included until the next start).
    int countOwned() const;

    // Asks the system for short time slices for the calling thread; the threads and processes it
    // starts afterwards inherit them. Where every core is busy with other work, a thread of the
    // program that wakes (the GUI thread when Qt's paint helpers are done, the RIP's reader when
    // Ghostscript has written, Ghostscript when the reader has made room) then takes a core at
    // once rather than after the other work's slice; no thread gets a larger share of the
    // processor. Its niceness and policy stay as they are. false where the system keeps its own
    // slices (a real-time policy, or a system without the request).
    static bool askShortTimeSlices();

private:
    struct Owned {
        std::jthread oThread;
        std::shared_ptr<std::atomic<bool>> pEnded;
    };
    ThreadOwner() = default;
    ~ThreadOwner();
    void _joinEnded();
    void _stopAll();

    mutable std::mutex i_oLock;
    std::vector<Owned> i_oOwned_l;
};

} // namespace kelp::foundation
