#include "jobstore/LocationSpecials.h"

#include "jobmodel/XmlPrint.h"

namespace kelp::jobstore {

QList<int> LocationSpecials::queryPages()
{
    std::scoped_lock guard(i_oLock);
    QList<int> pages{1};
    if (i_bOverPrint)
        pages.append(2);
    const int clearPage = i_bOverPrint ? 3 : 2;
    if (i_bClearPrint) {
        for (int pass = 0; pass < i_prmPrint->queryClearPrintTimes(); ++pass)
            pages.append(clearPage);
        if (i_prmPrint->queryClearUvIrradiation() == 1)
            for (int pass = 0; pass < i_prmPrint->queryClearUvTimes(); ++pass)
                pages.append(clearPage);
    }
    // The printer takes at most this many layers, whatever the stored pass counts say.
    if (pages.size() > MAX_PAGES)
        pages.resize(MAX_PAGES);
    return pages;
}

QRect LocationSpecials::_initBound(int dpiScan, int dpiFeed)
{
    return _copyBound(dpiScan, dpiFeed);
}

} // namespace kelp::jobstore
