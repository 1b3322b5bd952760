#include "jobstore/IntakeTurn.h"

namespace kelp::jobstore {

namespace {

// The batch and the file whose intake this thread runs; none outside a Place.
thread_local IntakeTurn *t_pTurn = nullptr;
thread_local std::size_t t_iIndex = 0;

} // namespace

IntakeTurn::IntakeTurn(std::size_t count)
{
    for (std::vector<bool> &passed : i_bPassed_l)
        passed.assign(count, false);
}

void IntakeTurn::_wait(Step step, std::size_t index)
{
    const std::size_t at = std::size_t(step);
    std::unique_lock lock(i_oLock);
    i_oPassed.wait(lock, [&] { return i_iNext[at] >= index; });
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
    i_oPassed.notify_all();
}

IntakeTurn::Place::Place(IntakeTurn &turn, std::size_t index)
    : i_pPrevTurn(t_pTurn), i_iPrevIndex(t_iIndex)
{
    t_pTurn = &turn;
    t_iIndex = index;
}

IntakeTurn::Place::~Place()
{
    t_pTurn->_pass(Step::KEY, t_iIndex);
    t_pTurn->_pass(Step::LISTING, t_iIndex);
    t_pTurn = i_pPrevTurn;
    t_iIndex = i_iPrevIndex;
}

IntakeTurn::Taking::Taking(Step step) : i_pTurn(t_pTurn), i_iIndex(t_iIndex), i_eStep(step)
{
    if (i_pTurn)
        i_pTurn->_wait(i_eStep, i_iIndex);
}

IntakeTurn::Taking::~Taking()
{
    pass();
}

void IntakeTurn::Taking::pass()
{
    if (i_pTurn)
        i_pTurn->_pass(i_eStep, i_iIndex);
    i_pTurn = nullptr;
}

} // namespace kelp::jobstore
