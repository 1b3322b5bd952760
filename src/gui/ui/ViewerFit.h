// The resolution and viewer size that fit a size in millimetres into a pixel budget, shared by
// the viewer panels. Stateless; any thread.
#pragma once

#include "foundation/values/DimDouble.h"

#include <QtCore/QSize>

#include <optional>

namespace kelp::gui {

class ViewerFit {
public:
    struct Result {
        double dDpi = 0.0;
        QSize oSize; // the viewer size in pixels (one more than the size in dots)
    };
    // std::nullopt for a size in mm that is not positive and finite; a budget below 0 counts
    // as 0, which gives resolution 0 and a 1 x 1 viewer.
    static std::optional<Result> fit(int widthBudget, int heightBudget,
                                     const foundation::DimDouble &sizeMm);

    ViewerFit() = delete;
};

} // namespace kelp::gui
