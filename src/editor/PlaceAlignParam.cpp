/*
 * Builds the placement choice from the editor-window settings, taking the policy number as stored
 * and pairing the scan and feed margins as the width and height of one gap.
 */
#include "editor/PlaceAlignParam.h"

#include "settings/AbTextProperty.h"

namespace kelp::editor {

PlaceAlignParam PlaceAlignParam::fromEditorWindow(const settings::AbTextProperty &window)
{
    PlaceAlignParam param;
    param.setAlignPolicy(window.getInteger(QStringLiteral("ImagePlaceAlignment")));
    param.setMargin(
        foundation::DimDouble(window.getDouble(QStringLiteral("ImagePlaceMarginScan")),
                              window.getDouble(QStringLiteral("ImagePlaceMarginFeed"))));
    return param;
}

} // namespace kelp::editor
