// The spool information (SpoolInfo.xml) of a job. Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobmodel {
class XmlSpool;
}

namespace kelp::conditions {

class IfPropSpoolPanel {
public:
    virtual ~IfPropSpoolPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobmodel::XmlSpool *spool) = 0;
};

} // namespace kelp::conditions
