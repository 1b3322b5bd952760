#include "settings/IfPrintAreaControler.h"

#include <mutex>

namespace kelp::settings {

namespace {

std::mutex &printAreaLookupLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

IfPrintAreaControler::Lookup &printAreaLookup()
{
    static IfPrintAreaControler::Lookup c_oLookup;
    return c_oLookup;
}

} // namespace

IfPrintAreaControler *IfPrintAreaControler::getControler(int printerNo)
{
    Lookup lookup;
    {
        std::scoped_lock guard(printAreaLookupLock());
        lookup = printAreaLookup();
    }
    // Called outside the lock: the lookup may make the controller, which takes a while.
    return lookup ? lookup(printerNo) : nullptr;
}

IfPrintAreaControler::Lookup IfPrintAreaControler::setLookup(Lookup lookup)
{
    std::scoped_lock guard(printAreaLookupLock());
    Lookup previous = std::move(printAreaLookup());
    printAreaLookup() = std::move(lookup);
    return previous;
}

} // namespace kelp::settings
