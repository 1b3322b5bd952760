// Where the trimming view gets its two painters: one drawing the job's unrotated source page,
// one drawing the frame of its source trims (read from the job's edit document at every paint).
// The layout preview library installs its own; until then the plain painters of this library
// answer. Install and read on the GUI thread.
#pragma once

#include <memory>

namespace kelp::gui {
class AbStrategicViewerPainter;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::editor {

class EditJobStructure;

class IfTrimmingPainters {
public:
    using PainterPtr = std::shared_ptr<gui::AbStrategicViewerPainter>;

    virtual ~IfTrimmingPainters() = default;
    // Both draw from the top-left corner of the canvas at its resolution; the job outlives
    // them.
    virtual PainterPtr createJobPainter(const jobmodel::XmlPrint *print,
                                        const std::shared_ptr<EditJobStructure> &job) = 0;
    virtual PainterPtr createFramePainter(const std::shared_ptr<EditJobStructure> &job) = 0;

    // The installed painters, or the plain ones when none is installed.
    static IfTrimmingPainters &getInstance();
    // Returns the one installed before (null for none); null removes it.
    static IfTrimmingPainters *setInstance(IfTrimmingPainters *painters);
};

} // namespace kelp::editor
