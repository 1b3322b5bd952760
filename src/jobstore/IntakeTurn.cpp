#include "jobstore/IntakeTurn.h"

namespace kelp::jobstore {

namespace {

// The batch and the file whose intake this thread runs; none outside a Place.
thread_local IntakeTurn *t_pTurn = nullptr;
thread_local std::size_t t_iIndex = 0;

} // namespace

IntakeTurn::IntakeTurn(std::size_t count) : i_bPassed_l(count, false) {}

void IntakeTurn::_wait(std::size_t index)
{
    std::unique_lock lock(i_oLock);
    i_oPassed.wait(lock, [&] { return i_iNext >= index; });
}

void IntakeTurn::_pass(std::size_t index)
{
    std::scoped_lock lock(i_oLock);
    if (index >= i_bPassed_l.size() || i_bPassed_l[index])
        return;
    i_bPassed_l[index] = true;
    // A file given up before its turn came passes at once; the turn moves past it as it comes.
    while (i_iNext < i_bPassed_l.size() && i_bPassed_l[i_iNext])
        ++i_iNext;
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
    t_pTurn->_pass(t_iIndex);
    t_pTurn = i_pPrevTurn;
    t_iIndex = i_iPrevIndex;
}

IntakeTurn::Taking::Taking() : i_pTurn(t_pTurn), i_iIndex(t_iIndex)
{
    if (i_pTurn)
        i_pTurn->_wait(i_iIndex);
}

IntakeTurn::Taking::~Taking()
{
    pass();
}

void IntakeTurn::Taking::pass()
{
    if (i_pTurn)
        i_pTurn->_pass(i_iIndex);
    i_pTurn = nullptr;
}

} // namespace kelp::jobstore
