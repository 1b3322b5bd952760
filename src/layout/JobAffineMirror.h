// Mirrors a job's preview image across the scan when the job is mirrored. Owned by the job's
// painter; GUI thread.
#pragma once

#include "layout/AbJobAffine.h"

#include "foundation/values/DimDouble.h"

#include <optional>

namespace kelp::layout {

class JobAffineMirror final : public AbJobAffine {
public:
    explicit JobAffineMirror(JobPtr job);

    QTransform createAffine(const gui::StrategicCanvas &viewer) const override;
    // The image size in pixels; none: the spool's preview size.
    void setTransformSize(const std::optional<foundation::DimDouble> &dot)
    {
        i_dimTransformSizeDot = dot;
    }

private:
    std::optional<foundation::DimDouble> i_dimTransformSizeDot;
};

} // namespace kelp::layout
