// The operator's choice of placement strategy for the tiles of a job in free location and the
// gaps between tiles (mm: width across the scan, height along the feed). A value; GUI thread.
#pragma once

#include "foundation/values/DimDouble.h"

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::editor {

class TilePlaceParam {
public:
    static constexpr int IDX_PLCY_NEST = 0;
    static constexpr int IDX_PLCY_SEQUENTIAL = 1;

    // From "TilePlaceAlignment", "TilePlaceMarginScan" and "TilePlaceMarginFeed" of the
    // editor-window settings.
    static TilePlaceParam fromEditorWindow(const settings::AbTextProperty &window);

    int getAlignPolicy() const { return i_idxAlignPolicy; }
    void setAlignPolicy(int policy) { i_idxAlignPolicy = policy; }
    foundation::DimDouble getMargin() const { return i_dmMargin; }
    void setMargin(const foundation::DimDouble &margin) { i_dmMargin = margin; }

    bool operator==(const TilePlaceParam &) const = default;

private:
    int i_idxAlignPolicy = IDX_PLCY_NEST;
    foundation::DimDouble i_dmMargin;
};

} // namespace kelp::editor
