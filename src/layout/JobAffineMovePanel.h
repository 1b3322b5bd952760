// Position of one panel (scan and feed numbers from 1) of a paneled job. Owned by its painter;
// GUI thread.
#pragma once

#include "layout/JobAffineMove.h"

namespace kelp::layout {

class JobAffineMovePanel final : public JobAffineMove {
public:
    JobAffineMovePanel(JobPtr job, const jobmodel::AbXmlArea *area,
                       const jobmodel::XmlPrint *print);
    // Panel counts (scan, feed) and the panel drawn next.
    void setPanelNm(int scanCount, int feedCount, int scanPanel, int feedPanel);

    static foundation::PtDouble panelOffset(const editor::EditJobStructure *job, int scanPanel,
                                            int feedPanel);

protected:
    foundation::DimDouble _getUnitSize() const override;
    foundation::PtDouble _getUnitOffset() const override;
    foundation::DimDouble _getEdgeSize() const override;
    foundation::DimDouble _getDrawImageSize() const override;
    foundation::PtDouble _getDrawImageExtra() const override;

private:
    int i_iScanNm = 1;
    int i_iFeedNm = 1;
    int i_iScanPanel = 1;
    int i_iFeedPanel = 1;
};

} // namespace kelp::layout
