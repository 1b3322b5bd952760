// The plain painter of the trimming view's page: the job's first preview image stretched over
// the whole source page (white with a grey edge when the job has none). Stands in for the
// layout preview library's job painter. GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <memory>

namespace kelp::editor {

class EditJobStructure;

class TrimmingPreviewPainter : public gui::AbStrategicViewerPainter {
public:
    explicit TrimmingPreviewPainter(std::shared_ptr<EditJobStructure> job);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    std::shared_ptr<EditJobStructure> i_strctEditJob;
};

} // namespace kelp::editor
