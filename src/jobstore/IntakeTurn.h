// Gives the jobs of one batch of files (what one look at a hot folder found ready) their keys,
// and then their rows in the job list and their places in the spool queues, in the batch's
// order, though their intakes run side by side: each intake waits for its file's turn before
// it takes a key and hands the turn on as soon as it holds one, and once its job is made it
// waits again for its file's turn to be listed and queued, so only those two short steps go one
// after another. The thread that runs a file's intake says so with a Place for as long as that
// intake runs; an intake on a thread without one waits for nobody. Made by the batch's owner on
// its thread, used by the batch's threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace kelp::jobstore {

class IntakeTurn {
public:
    // The steps of an intake that go in the batch's order.
    enum class Step { KEY, LISTING };

    explicit IntakeTurn(std::size_t count);

    // On this thread the intake of the batch's file index runs until the place ends. A place
    // that ends without its turn handed on (the file was not taken, or its intake failed before
    // a key) hands it on then, so the later files never wait for it.
    class Place {
    public:
        Place(IntakeTurn &turn, std::size_t index);
        ~Place();
        Place(const Place &) = delete;
        Place &operator=(const Place &) = delete;

    private:
        IntakeTurn *i_pPrevTurn;
        std::size_t i_iPrevIndex;
    };

    // Held by an intake around the taking of its key (Step::KEY), or around the listing and
    // queueing of the job it made (Step::LISTING): made before the lock that step takes (the
    // earlier files' intakes need that lock for the same step), it waits for this thread's turn
    // at the step; pass() or its end hands the turn on.
    class Taking {
    public:
        explicit Taking(Step step = Step::KEY);
        ~Taking();
        Taking(const Taking &) = delete;
        Taking &operator=(const Taking &) = delete;
        void pass();

    private:
        IntakeTurn *i_pTurn;
        std::size_t i_iIndex;
        Step i_eStep;
    };

private:
    static constexpr std::size_t STEPS = 2;

    void _wait(Step step, std::size_t index);
    void _pass(Step step, std::size_t index);

    std::mutex i_oLock;
    std::condition_variable i_oPassed;
    // Per step: which files handed their turn on, and the first file whose turn it is.
    std::vector<bool> i_bPassed_l[STEPS];
    std::size_t i_iNext[STEPS] = {};
};

} // namespace kelp::jobstore
