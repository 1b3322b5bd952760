#include "jobstore/LocationWhites.h"

namespace kelp::jobstore {

QList<int> LocationWhites::queryPages()
{
    return {1, 2};
}

QRect LocationWhites::_initBound(int dpiScan, int dpiFeed)
{
    return _copyBound(dpiScan, dpiFeed);
}

} // namespace kelp::jobstore
