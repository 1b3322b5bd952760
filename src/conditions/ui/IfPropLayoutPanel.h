// The layout parameters (LayoutParam.xml) of a job's layout. Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobmodel {
class XmlLayout;
}

namespace kelp::conditions {

class IfPropLayoutPanel {
public:
    virtual ~IfPropLayoutPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobmodel::XmlLayout *layout) = 0;
};

} // namespace kelp::conditions
