// The background of the tile preview: the job's first page scaled, rotated and mirrored as the
// job prints it over the whole viewer, with a black frame. Held by the tile preview's viewer;
// GUI thread.
#pragma once

#include "layout/AbJobAffinePainter.h"

namespace kelp::layout {

class TileJobPainter final : public AbJobAffinePainter {
public:
    explicit TileJobPainter(JobPtr job);

protected:
    void _execute(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
};

} // namespace kelp::layout
