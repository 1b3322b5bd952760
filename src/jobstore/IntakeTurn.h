// Gives the jobs of one batch of files (what one look at a hot folder found ready, and the files
// whose grace ends while that batch is handed on) their keys, and then their rows in the job list
// and their places in the spool queues, in the batch's order, though their intakes run side by
// side: each intake waits for its file's turn before it takes a key and hands the turn on as soon
// as it holds one; once its job is made it leaves the job's listing and queueing with the turn,
// and whichever intake holds the turn runs every listing left there in the batch's order, one
// after another without handing the turn from thread to thread. So only those two short steps go
// one after another, and a listing never waits for a sleeping intake to be woken. The batch's
// owner hands each file's intake the file's Seat; an intake given the empty seat waits for
// nobody. A turn handed on wakes only the intake whose turn it now is.
// Made by the batch's owner on its thread, used by the batch's threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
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

    // Runs the listing and queueing of the seat's job at its turn in the batch's order, on this
    // thread or on the one holding the turn then (with the empty seat: here and now); returns
    // once it has run, with what it threw thrown here. The seat's turn at Step::LISTING is handed
    // on as it ends.
    static void runListing(Seat seat, const std::function<void()> &listing);

private:
    static constexpr std::size_t STEPS = 2;
    static constexpr std::size_t LISTING_STEP = std::size_t(Step::LISTING);

    // A listing left with the turn: run by whichever intake holds the turn when it comes.
    struct Left {
        const std::function<void()> *pListing = nullptr;
        std::exception_ptr oError;
        bool bDone = false;
        std::condition_variable oDone;
    };

    void _wait(Step step, std::size_t index);
    void _pass(Step step, std::size_t index);
    // With the lock held: moves the step's turn past the files that handed it on and wakes the
    // intake whose turn it now is.
    void _advance(std::size_t at);
    void _runListing(std::size_t index, const std::function<void()> &listing);
    // With the lock held: runs the listings left at the turn, in order, until the turn reaches
    // a file whose listing is not there yet.
    void _drainListings(std::unique_lock<std::mutex> &lock);

    std::mutex i_oLock;
    // Per step: which files handed their turn on, the first file whose turn it is, and the
    // intakes waiting for their turn, each woken on its own when it comes.
    std::vector<bool> i_bPassed_l[STEPS];
    std::size_t i_iNext[STEPS] = {};
    std::map<std::size_t, std::condition_variable *> i_pWaiting_m[STEPS];
    // The listings left with the turn by their files' index, and whether an intake runs them.
    std::map<std::size_t, Left *> i_pLeft_m;
    bool i_bDraining = false;
};

} // namespace kelp::jobstore
