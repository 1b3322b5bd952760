// Gives the jobs of one batch of files (what one look at a hot folder found ready) their keys,
// and then their rows in the job list and their places in the spool queues, in the batch's
// order, though their intakes run side by side: each intake waits for its file's turn before
// it takes a key and hands the turn on as soon as it holds one, and once its job is made it
// waits again for its file's turn to be listed and queued, so only those two short steps go one
// after another. The batch's owner hands each file's intake the file's Seat; an intake given the
// empty seat waits for nobody. A turn handed on wakes only the intake whose turn it now is.
// Made by the batch's owner on its thread, used by the batch's threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

namespace kelp::jobstore {

class IntakeTurn {
public:
    // The steps of an intake that go in the batch's order.
    enum class Step { KEY, LISTING };

    explicit IntakeTurn(std::size_t count);

    // A file's place in a batch, handed to the file's intake. The empty seat (made by default)
    // belongs to no batch: its steps wait for nobody.
    class Seat {
    public:
        Seat() = default;
        Seat(IntakeTurn &turn, std::size_t index) : i_pTurn(&turn), i_iIndex(index) {}

    private:
        friend class IntakeTurn;
        IntakeTurn *i_pTurn = nullptr;
        std::size_t i_iIndex = 0;
    };

    // The intake of the batch's file index runs until the place ends. A place that ends without
    // its turns handed on (the file was not taken, or its intake failed before a key) hands
    // them on then, so the later files never wait for it.
    class Place {
    public:
        Place(IntakeTurn &turn, std::size_t index) : i_oSeat(turn, index) {}
        ~Place();
        Place(const Place &) = delete;
        Place &operator=(const Place &) = delete;
        Seat seat() const { return i_oSeat; }

    private:
        Seat i_oSeat;
    };

    // Held by an intake around the taking of its key (Step::KEY), or around the listing and
    // queueing of the job it made (Step::LISTING): made before the lock that step takes (the
    // earlier files' intakes need that lock for the same step), it waits for the seat's turn at
    // the step; pass() or its end hands the turn on.
    class Taking {
    public:
        explicit Taking(Seat seat, Step step = Step::KEY);
        ~Taking();
        Taking(const Taking &) = delete;
        Taking &operator=(const Taking &) = delete;
        void pass();

    private:
        Seat i_oSeat;
        Step i_eStep;
    };

private:
    static constexpr std::size_t STEPS = 2;

    void _wait(Step step, std::size_t index);
    void _pass(Step step, std::size_t index);

    std::mutex i_oLock;
    // Per step: which files handed their turn on, the first file whose turn it is, and the
    // intakes waiting for their turn, each woken on its own when it comes.
    std::vector<bool> i_bPassed_l[STEPS];
    std::size_t i_iNext[STEPS] = {};
    std::map<std::size_t, std::condition_variable *> i_pWaiting_m[STEPS];
};

} // namespace kelp::jobstore
