// Rotates a job's preview image by the job's rotation (plus a tile's own), keeping it in the
// positive quadrant. Owned by the job's painter; GUI thread.
#pragma once

#include "layout/AbJobAffine.h"

#include "foundation/values/DimDouble.h"

#include <optional>

namespace kelp::layout {

class JobAffineRotate final : public AbJobAffine {
public:
    explicit JobAffineRotate(JobPtr job);

    QTransform createAffine(const gui::StrategicCanvas &viewer) const override;
    // The image size in pixels; none: the spool's preview size.
    void setTransformSize(const std::optional<foundation::DimDouble> &dot)
    {
        i_dimTransformSizeDot = dot;
    }
    void setAddRotate(std::optional<int> rotate) { i_iAddRotate = rotate; }

private:
    std::optional<foundation::DimDouble> i_dimTransformSizeDot;
    std::optional<int> i_iAddRotate;
};

} // namespace kelp::layout
