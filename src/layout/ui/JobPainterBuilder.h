// Picks the painters of a job for the layout preview by its kind: pages, copies, panels or a
// plain job, and the selection and move frames that go with the exact painter class.
// Stateless; GUI thread.
#pragma once

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::layout {

class AbJobPainter;
class AbMotionPainter;
class AbSelectionPainter;

class JobPainterBuilder {
public:
    static std::shared_ptr<AbJobPainter>
    buildJobPainter(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                    const std::shared_ptr<editor::EditJobStructure> &job);
    // Null for a painter class without a frame of its own (tiles: the tile layout makes them).
    static std::shared_ptr<AbSelectionPainter>
    buildSelectionPainter(const std::shared_ptr<AbJobPainter> &painter);
    static std::shared_ptr<AbMotionPainter>
    buildMotionPainter(const std::shared_ptr<AbJobPainter> &painter);
};

} // namespace kelp::layout
