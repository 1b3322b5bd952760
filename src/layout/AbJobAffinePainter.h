// Base of every job painter of a layout preview: the job, its drawer and the three image
// transforms (scale, rotation, mirror) composed into the general image transform. A viewer
// painter; shared by the preview's painter map and the canvas; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <QtGui/QTransform>

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

class JobAffineMirror;
class JobAffineRotate;
class JobAffineScale;
class JobDrawer;

class AbJobAffinePainter : public gui::AbStrategicViewerPainter {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    ~AbJobAffinePainter() override;

    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    // Mirror first, then rotation, then scale.
    virtual QTransform _createGeneralAffine(const gui::StrategicCanvas &viewer) const;

    const JobPtr &getJob() const { return i_strctEditJob; }
    JobDrawer &getDrawer() const { return *i_drawerJob; }

protected:
    explicit AbJobAffinePainter(JobPtr job);
    virtual void _execute(const gui::StrategicCanvas &viewer, QPainter &graphics) = 0;

    JobPtr i_strctEditJob;
    std::unique_ptr<JobDrawer> i_drawerJob;
    std::unique_ptr<JobAffineScale> i_afnScale;
    std::unique_ptr<JobAffineRotate> i_afnRotate;
    std::unique_ptr<JobAffineMirror> i_afnMirror;
};

} // namespace kelp::layout
