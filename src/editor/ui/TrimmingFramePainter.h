// The plain painter of the trimming frame: the part of the source page that the job's source
// trims cut away is shaded and the kept part framed. Stands in for the layout preview library's
// frame painter. GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <memory>

namespace kelp::editor {

class EditJobStructure;

class TrimmingFramePainter : public gui::AbStrategicViewerPainter {
public:
    explicit TrimmingFramePainter(std::shared_ptr<EditJobStructure> job);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    std::shared_ptr<EditJobStructure> i_strctEditJob;
};

} // namespace kelp::editor
