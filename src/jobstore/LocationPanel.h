// Placement view of one paneled job (panels or seals cut from one page). Made by
// LayoutDir::createLocationPanel; thread and owner as for AbLocation.
#pragma once

#include "jobstore/LocationPages.h"

namespace kelp::jobstore {

class LocationPanel : public LocationPages, public virtual kelp::vex::IfVexLocationPanel {
public:
    using LocationPages::LocationPages;

    int queryPageEditedScanSize() override;
    int queryPageEditedFeedSize() override;
    void notifyPageEditedScanSize(int width) override;
    void notifyPageEditedFeedSize(int height) override;
    virtual int querySealScanCounts();
    virtual bool querySealReferenceLine();
    virtual int querySealMarginScan(int dpi);
    virtual int querySealMarginFeed(int dpi);
    virtual int querySealCounts();
    virtual int queryPaneling();
    virtual int queryPanelSizeWay();
    virtual int queryPanelScanSize(int dpi);
    virtual int queryPanelScanCounts();
    virtual int queryPanelOffsetMother();
    virtual int queryPanelOffsetChild();
    virtual int queryPanelFeedSize(int dpi);
    virtual int queryPanelFeedCounts();

protected:
    QRect _initBound(int dpiScan, int dpiFeed) override;
};

} // namespace kelp::jobstore
