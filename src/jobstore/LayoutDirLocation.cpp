// The placement-view factories of LayoutDir, kept apart from its document handling.
#include "jobstore/LayoutDir.h"

#include "jobstore/LocationJobs.h"
#include "jobstore/LocationPages.h"
#include "jobstore/LocationPanel.h"
#include "jobstore/LocationRipPages.h"
#include "jobstore/LocationSpecials.h"
#include "jobstore/LocationTiles.h"
#include "jobstore/LocationWhites.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::jobstore {

namespace {

// A view that cannot be made is reported and left out: the print request then fails as a whole.
template <typename View> std::unique_ptr<View> layoutDirMakeLocation(LayoutDir &layoutDir)
{
    try {
        return std::make_unique<View>(layoutDir);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    return nullptr;
}

} // namespace

std::unique_ptr<LocationPages> LayoutDir::createLocationPages()
{
    if (i_idxMethod == foundation::MethodLiteral::IDX_RIP_SEP)
        return layoutDirMakeLocation<LocationRipPages>(*this);
    return layoutDirMakeLocation<LocationPages>(*this);
}

std::unique_ptr<LocationWhites> LayoutDir::createLocationWhites()
{
    return layoutDirMakeLocation<LocationWhites>(*this);
}

std::unique_ptr<LocationSpecials> LayoutDir::createLocationSpecials()
{
    return layoutDirMakeLocation<LocationSpecials>(*this);
}

std::unique_ptr<LocationPanel> LayoutDir::createLocationPanel()
{
    return layoutDirMakeLocation<LocationPanel>(*this);
}

std::unique_ptr<LocationJobs> LayoutDir::createLocationJobs()
{
    return layoutDirMakeLocation<LocationJobs>(*this);
}

std::unique_ptr<LocationTiles> LayoutDir::createLocationTiles()
{
    return layoutDirMakeLocation<LocationTiles>(*this);
}

} // namespace kelp::jobstore
