#include "jobstore/LocationRipPages.h"

#include "jobmodel/XmlPrint.h"

namespace kelp::jobstore {

QList<int> LocationRipPages::queryPages()
{
    QList<int> pages;
    if (i_prmPrint->queryRipSepPrintCyan())
        pages.append(1);
    if (i_prmPrint->queryRipSepPrintMagenta())
        pages.append(2);
    if (i_prmPrint->queryRipSepPrintYellow())
        pages.append(3);
    if (i_prmPrint->queryRipSepPrintBlack())
        pages.append(4);
    return pages;
}

} // namespace kelp::jobstore
