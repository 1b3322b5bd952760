// The edit parameters (EditParam.xml) of a job or of a saved condition. Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobmodel {
class XmlEdit;
}

namespace kelp::conditions {

class IfPropEditPanel {
public:
    virtual ~IfPropEditPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobmodel::XmlEdit *edit) = 0;
};

} // namespace kelp::conditions
