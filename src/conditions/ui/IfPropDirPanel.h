// The job folder and its layout folder (null for a printer-command-file job). Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobstore {
class JobDir;
class LayoutDir;
}

namespace kelp::conditions {

class IfPropDirPanel {
public:
    virtual ~IfPropDirPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobstore::JobDir *job, jobstore::LayoutDir *layout) = 0;
};

} // namespace kelp::conditions
