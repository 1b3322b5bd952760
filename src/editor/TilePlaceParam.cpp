/*
 * Reads the placement choice from the window settings without checking it; a policy number that is
 * not known is kept and later treated by TileDelegator as nesting.
 */
#include "editor/TilePlaceParam.h"

#include "settings/AbTextProperty.h"

namespace kelp::editor {

TilePlaceParam TilePlaceParam::fromEditorWindow(const settings::AbTextProperty &window)
{
    TilePlaceParam param;
    param.setAlignPolicy(window.getInteger(QStringLiteral("TilePlaceAlignment")));
    param.setMargin(foundation::DimDouble(window.getDouble(QStringLiteral("TilePlaceMarginScan")),
                                          window.getDouble(QStringLiteral("TilePlaceMarginFeed"))));
    return param;
}

} // namespace kelp::editor
