// One transform of a job in the layout preview: how its preview image is scaled, rotated or
// mirrored into output dots, or where in the viewer the job (or a copy, page, panel or tile of
// it) lies. Made per job by its painter and kept as long as it; GUI thread.
#pragma once

#include <QtGui/QTransform>

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StrategicCanvas;
}

namespace kelp::layout {

class AbJobAffine {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    virtual ~AbJobAffine();
    virtual QTransform createAffine(const gui::StrategicCanvas &viewer) const = 0;
    const JobPtr &getJob() const { return i_strctEditJob; }

    // Whether the job has a preview image to transform.
    static bool hasImage(const editor::EditJobStructure *job);
    // The job's rotation plus an extra one, in 0..359.
    static int rotation(const editor::EditJobStructure *job, int addRotate);

protected:
    explicit AbJobAffine(JobPtr job);

    JobPtr i_strctEditJob;
};

} // namespace kelp::layout
