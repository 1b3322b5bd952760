#include "jobstore/IntakeTurn.h"

namespace kelp::jobstore {

IntakeTurn::IntakeTurn(std::size_t count)
{
    for (std::vector<bool> &passed : i_bPassed_l)
        passed.assign(count, false);
}

void IntakeTurn::_wait(Step step, std::size_t index)
{
    const std::size_t at = std::size_t(step);
    std::unique_lock lock(i_oLock);
    if (i_iNext[at] >= index)
        return;
    std::condition_variable turnCame;
    i_pWaiting_m[at][index] = &turnCame;
    turnCame.wait(lock, [&] { return i_iNext[at] >= index; });
    i_pWaiting_m[at].erase(index);
}

void IntakeTurn::_pass(Step step, std::size_t index)
{
    const std::size_t at = std::size_t(step);
    std::scoped_lock lock(i_oLock);
    std::vector<bool> &passed = i_bPassed_l[at];
    if (index >= passed.size() || passed[index])
        return;
    passed[index] = true;
    _advance(at);
}

void IntakeTurn::_advance(std::size_t at)
{
    const std::vector<bool> &passed = i_bPassed_l[at];
    // A file given up before its turn came passes at once; the turn moves past it as it comes.
    while (i_iNext[at] < passed.size() && passed[i_iNext[at]])
        ++i_iNext[at];
    // Only the intakes whose turn has come now are woken, not every one still waiting.
    std::map<std::size_t, std::condition_variable *> &waiting = i_pWaiting_m[at];
    for (auto it = waiting.begin(); it != waiting.end() && it->first <= i_iNext[at]; ++it)
        it->second->notify_one();
    // A listing left at the turn now is run by its own intake unless one runs them already.
    if (at == LISTING_STEP && !i_bDraining)
        if (const auto left = i_pLeft_m.find(i_iNext[at]); left != i_pLeft_m.end())
            left->second->oDone.notify_one();
}

void IntakeTurn::runListing(Seat seat, const std::function<void()> &listing)
{
    if (seat.i_pTurn)
        seat.i_pTurn->_runListing(seat.i_iIndex, listing);
    else
        listing();
}

void IntakeTurn::_runListing(std::size_t index, const std::function<void()> &listing)
{
    std::unique_lock lock(i_oLock);
    const std::vector<bool> &passed = i_bPassed_l[LISTING_STEP];
    if (index >= passed.size() || passed[index] || i_pLeft_m.count(index)) {
        // Not a place of this batch, or its turn was given up already: nobody waits for it.
        lock.unlock();
        listing();
        return;
    }
    Left left;
    left.pListing = &listing;
    i_pLeft_m[index] = &left;
    while (!left.bDone) {
        if (!i_bDraining && i_pLeft_m.count(i_iNext[LISTING_STEP]))
            _drainListings(lock);
        else
            left.oDone.wait(lock);
    }
    lock.unlock();
    if (left.oError)
        std::rethrow_exception(left.oError);
}

void IntakeTurn::_drainListings(std::unique_lock<std::mutex> &lock)
{
    i_bDraining = true;
    std::vector<bool> &passed = i_bPassed_l[LISTING_STEP];
    for (auto found = i_pLeft_m.find(i_iNext[LISTING_STEP]); found != i_pLeft_m.end();
         found = i_pLeft_m.find(i_iNext[LISTING_STEP])) {
        const std::size_t index = found->first;
        Left *left = found->second;
        i_pLeft_m.erase(found);
        lock.unlock();
        try {
            (*left->pListing)();
        } catch (...) {
            left->oError = std::current_exception();
        }
        lock.lock();
        left->bDone = true;
        passed[index] = true;
        _advance(LISTING_STEP);
        // Its intake takes the result once this lock is let go; the entry lives until then.
        left->oDone.notify_one();
    }
    i_bDraining = false;
}

IntakeTurn::Place::~Place()
{
    i_oSeat.i_pTurn->_pass(Step::KEY, i_oSeat.i_iIndex);
    i_oSeat.i_pTurn->_pass(Step::LISTING, i_oSeat.i_iIndex);
}

IntakeTurn::Taking::Taking(Seat seat, Step step) : i_oSeat(seat), i_eStep(step)
{
    if (i_oSeat.i_pTurn)
        i_oSeat.i_pTurn->_wait(i_eStep, i_oSeat.i_iIndex);
}

IntakeTurn::Taking::~Taking()
{
    pass();
}

void IntakeTurn::Taking::pass()
{
    if (i_oSeat.i_pTurn)
        i_oSeat.i_pTurn->_pass(i_eStep, i_oSeat.i_iIndex);
    i_oSeat.i_pTurn = nullptr;
}

} // namespace kelp::jobstore
