// Fills a whole viewer with one job's page: the trimming view shows the first printed page
// scaled to the viewer with a black frame. Held by the trimming panel's viewer; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::layout {

class TrimmingJobPainter final : public gui::AbStrategicViewerPainter {
public:
    TrimmingJobPainter(const jobmodel::XmlPrint *print,
                       std::shared_ptr<editor::EditJobStructure> job);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    const jobmodel::XmlPrint *i_prmPrint;
    std::shared_ptr<editor::EditJobStructure> i_strctEditJob;
};

} // namespace kelp::layout
