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
    // A file given up before its turn came passes at once; the turn moves past it as it comes.
    while (i_iNext[at] < passed.size() && passed[i_iNext[at]])
        ++i_iNext[at];
    // Only the intakes whose turn has come now are woken, not every one still waiting.
    std::map<std::size_t, std::condition_variable *> &waiting = i_pWaiting_m[at];
    for (auto it = waiting.begin(); it != waiting.end() && it->first <= i_iNext[at]; ++it)
        it->second->notify_one();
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
