// The red frame of the tiling work area on the tile preview, drawn by exclusive-or against the
// viewer's background. Reads the job's tile settings at paint time and keeps no copy. An
// overlay figure of the tile preview's viewer (it follows the mouse); GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

class PainterTileWork final : public gui::AbStrategicViewerPainter {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    explicit PainterTileWork(JobPtr job);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    JobPtr i_strctEditJob;
};

} // namespace kelp::layout
