/*
 * Puts the page list back to page 1 at each of the four endings of a plate generation job, before
 * the base class's ending runs.
 */
#include "engine/StrctWhiteGenerateRipOnly.h"

#include "jobmodel/XmlRip.h"

#include <typeinfo>

namespace kelp::engine {

bool StrctWhiteGenerateRipOnly::_isRipRequest(const AbMethodRequest &request) const
{
    return typeid(request) == typeid(ReqOrbWhiteGenerateRip);
}

void StrctWhiteGenerateRipOnly::_resetPages()
{
    if (i_infRip)
        i_infRip->setPages(QList<int>{1});
}

int StrctWhiteGenerateRipOnly::_succeed()
{
    // The monitor is held across the reset and the base's ending, so no other holder of it runs
    // between them.
    std::scoped_lock guard(_monitor());
    // The reset must come first, so that the save which follows writes page 1 and not the plate
    // pages.
    _resetPages();
    return AbRipJobStructure::_succeed();
}

int StrctWhiteGenerateRipOnly::_failed()
{
    _resetPages();
    return AbRipJobStructure::_failed();
}

int StrctWhiteGenerateRipOnly::_canceled()
{
    _resetPages();
    return AbRipJobStructure::_canceled();
}

int StrctWhiteGenerateRipOnly::_retryOver()
{
    _resetPages();
    return AbRipJobStructure::_retryOver();
}

} // namespace kelp::engine
