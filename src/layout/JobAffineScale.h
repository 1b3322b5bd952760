// Scales a job's preview image (or the part of it being drawn) to its size in viewer dots.
// Owned by the job's painter; GUI thread.
#pragma once

#include "layout/AbJobAffine.h"

#include "foundation/values/DimDouble.h"

#include <optional>

namespace kelp::layout {

class JobAffineScale final : public AbJobAffine {
public:
    explicit JobAffineScale(JobPtr job);

    QTransform createAffine(const gui::StrategicCanvas &viewer) const override;
    // mm: the size to fill (none: the job's output size); dot: the image size in pixels
    // (none: the spool's preview size).
    void setTransformSize(const std::optional<foundation::DimDouble> &mm,
                          const std::optional<foundation::DimDouble> &dot);
    void setAddRotate(std::optional<int> rotate) { i_iAddRotate = rotate; }

    foundation::DimDouble getTransformSizeDot() const;

private:
    std::optional<foundation::DimDouble> i_dimTransformSizeMm;
    std::optional<foundation::DimDouble> i_dimTransformSizeDot;
    std::optional<int> i_iAddRotate;
};

} // namespace kelp::layout
