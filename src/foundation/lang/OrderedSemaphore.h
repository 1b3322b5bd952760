// Counting semaphore that hands an idle stage to the requester that has waited longest; one each
// bounds the parallel pre-RIP, RIP and print steps. Owned by the job channeler; any thread.
#pragma once

#include <mutex>
#include <vector>

namespace kelp::foundation {

class OrderedSemaphore {
public:
    // Identity of an asker; the job engine passes its worker thread object. Only compared.
    using Requester = const void *;

    OrderedSemaphore(int max, int msSleep);

    OrderedSemaphore(const OrderedSemaphore &) = delete;
    OrderedSemaphore &operator=(const OrderedSemaphore &) = delete;

    // Grants a permit below the limit: at once while another permit is held, else only to the
    // first waiting requester (or anyone when none waits). A refused requester joins the end of
    // the waiting list once; a granted one leaves it.
    bool lock(Requester requester);
    // Gives back a permit (never below 0); wakes nobody, the askers poll.
    void unlock();
    // Removes a requester that will not ask again (its job was cancelled), so it cannot keep an
    // idle semaphore from everyone behind it.
    void withdraw(Requester requester);
    // How long a refused requester sleeps before it asks again; the upper bound of its wait.
    int getSleepTime() const;

private:
    mutable std::mutex i_oLock;
    int i_nMax;
    int i_nUse = 0;
    int i_msSleep;
    std::vector<Requester> i_oThrd_l; // waiting requesters, oldest first, each once
};

} // namespace kelp::foundation
