#include "jobstore/LocationPanel.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

namespace kelp::jobstore {

int LocationPanel::queryPageEditedScanSize() { return LocationPages::queryPageEditedScanSize(); }
int LocationPanel::queryPageEditedFeedSize() { return LocationPages::queryPageEditedFeedSize(); }
void LocationPanel::notifyPageEditedScanSize(int width)
{
    LocationPages::notifyPageEditedScanSize(width);
}
void LocationPanel::notifyPageEditedFeedSize(int height)
{
    LocationPages::notifyPageEditedFeedSize(height);
}

int LocationPanel::querySealScanCounts()
{
    std::scoped_lock guard(i_oLock);
    return i_prmEdit->querySealScanCounts();
}
bool LocationPanel::querySealReferenceLine()
{
    std::scoped_lock guard(i_oLock);
    return i_prmEdit->querySealReferenceLine();
}
int LocationPanel::querySealMarginScan(int dpi)
{
    std::scoped_lock guard(i_oLock);
    return i_prmEdit->querySealMarginScan(dpi);
}
int LocationPanel::querySealMarginFeed(int dpi)
{
    std::scoped_lock guard(i_oLock);
    return i_prmEdit->querySealMarginFeed(dpi);
}
int LocationPanel::querySealCounts()
{
    std::scoped_lock guard(i_oLock);
    return i_prmEdit->querySealCounts();
}

int LocationPanel::queryPaneling() { return i_prmEdit->queryPaneling(); }
int LocationPanel::queryPanelSizeWay() { return i_prmEdit->queryPanelSizeWay(); }
int LocationPanel::queryPanelScanSize(int dpi) { return i_prmEdit->queryPanelScanSize(dpi); }
int LocationPanel::queryPanelScanCounts() { return i_prmEdit->queryPanelScanCounts(); }
int LocationPanel::queryPanelOffsetMother() { return i_prmEdit->queryPanelOffsetMother(); }
int LocationPanel::queryPanelOffsetChild() { return i_prmEdit->queryPanelOffsetChild(); }
int LocationPanel::queryPanelFeedSize(int dpi) { return i_prmEdit->queryPanelFeedSize(dpi); }
int LocationPanel::queryPanelFeedCounts() { return i_prmEdit->queryPanelFeedCounts(); }

QRect LocationPanel::_initBound(int dpiScan, int dpiFeed)
{
    const int pw = queryPageEditedScanSize();
    const int ph = queryPageEditedFeedSize();
    int w = 0;
    int h = 0;
    if (queryPaneling() == jobmodel::XmlEdit::IDX_PANEL_SEAL) {
        int cols = querySealScanCounts();
        const int n = querySealCounts();
        const int rows = cols > 0 ? (n + cols - 1) / cols : 1;
        if (rows <= 1)
            cols = n;
        w = pw * cols + (cols - 1) * querySealMarginScan(dpiScan);
        h = ph * rows + (rows - 1) * querySealMarginFeed(dpiFeed);
    } else if (queryPanelSizeWay() == jobmodel::XmlEdit::IDX_PANEL_WAY_NUM) {
        w = pw * queryPanelScanCounts();
        h = ph * queryPanelFeedCounts();
    } else if (queryPanelSizeWay() == jobmodel::XmlEdit::IDX_PANEL_WAY_SIZE) {
        w = queryPanelScanSize(dpiScan);
        h = queryPanelFeedSize(dpiFeed);
    }
    return _centeringScanBound(
        _getAbsoluteJobRect(dpiScan, dpiFeed, i_posJob->getOffset(), QSize(w, h)), dpiScan);
}

} // namespace kelp::jobstore
