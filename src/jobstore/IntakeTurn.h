// Gives the jobs of one batch of files (what one look at a hot folder found ready) their keys in
// the batch's order, though their intakes run side by side: each intake waits for its file's
// turn before it takes a key and hands the turn on as soon as it holds one, so only the taking
// of keys goes one after another. The thread that runs a file's intake says so with a Place for
// as long as that intake runs; an intake on a thread without one waits for nobody. Made by the
// batch's owner on its thread, used by the batch's threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace kelp::jobstore {

class IntakeTurn {
public:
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

    // Held by an intake around the taking of its key: made before the store's lock (the
    // earlier files' intakes need that lock for their keys), it waits for this thread's turn;
    // pass() or its end hands the turn on.
    class Taking {
    public:
        Taking();
        ~Taking();
        Taking(const Taking &) = delete;
        Taking &operator=(const Taking &) = delete;
        void pass();

    private:
        IntakeTurn *i_pTurn;
        std::size_t i_iIndex;
    };

private:
    void _wait(std::size_t index);
    void _pass(std::size_t index);

    std::mutex i_oLock;
    std::condition_variable i_oPassed;
    std::vector<bool> i_bPassed_l;
    std::size_t i_iNext = 0;
};

} // namespace kelp::jobstore
