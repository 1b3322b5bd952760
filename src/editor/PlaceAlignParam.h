// The operator's choice of job placement strategy and the gaps between jobs (mm: width across
// the scan, height along the feed). A value; GUI thread.
#pragma once

#include "foundation/values/DimDouble.h"

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::editor {

class PlaceAlignParam {
public:
    static constexpr int IDX_PLCY_NEST = 0;
    static constexpr int IDX_PLCY_SEQUENTIAL = 1;

    // From "ImagePlaceAlignment", "ImagePlaceMarginScan" and "ImagePlaceMarginFeed" of the
    // editor-window settings.
    static PlaceAlignParam fromEditorWindow(const settings::AbTextProperty &window);

    int getAlignPolicy() const { return i_idxAlignPolicy; }
    void setAlignPolicy(int policy) { i_idxAlignPolicy = policy; }
    foundation::DimDouble getMargin() const { return i_dmMargin; }
    void setMargin(const foundation::DimDouble &margin) { i_dmMargin = margin; }

    bool operator==(const PlaceAlignParam &) const = default;

private:
    int i_idxAlignPolicy = IDX_PLCY_NEST;
    foundation::DimDouble i_dmMargin;
};

} // namespace kelp::editor
