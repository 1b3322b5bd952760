/*
 * Computes the resolution each budget alone would allow, keeps the one at which both sides fit,
 * and derives the pixel size from it.
 */
#include "gui/ui/ViewerFit.h"

#include "foundation/values/SizeCalc.h"

#include <algorithm>
#include <cmath>

namespace kelp::gui {

using foundation::SizeCalc;

std::optional<ViewerFit::Result> ViewerFit::fit(int widthBudget, int heightBudget,
                                                const foundation::DimDouble &sizeMm)
{
    const double w = sizeMm.getWidth();
    const double h = sizeMm.getHeight();
    // A zero or broken size would give an infinite resolution and a viewer of any size.
    if (!(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;
    widthBudget = std::max(widthBudget, 0);
    heightBudget = std::max(heightBudget, 0);
    const double dpiW = SizeCalc::dpi(double(widthBudget), w);
    const double dpiH = SizeCalc::dpi(double(heightBudget), h);
    Result result;
    // For 100 x 100 mm in 300 x 200 pixels, the width alone allows 76.2 dpi, but the height would
    // then need 300 dots. So the height decides: 50.8 dpi, 200 dots a side and a 201 x 201 viewer.
    result.dDpi = heightBudget < SizeCalc::dot(h, dpiW) ? dpiH : dpiW;
    result.oSize = QSize(int(SizeCalc::roundDecimal(result.dDpi * w / SizeCalc::MM_PER_INCH, 0)) + 1,
                         int(SizeCalc::roundDecimal(result.dDpi * h / SizeCalc::MM_PER_INCH, 0)) + 1);
    return result;
}

} // namespace kelp::gui
