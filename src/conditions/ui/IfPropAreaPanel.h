// The print-area document (AreaParam.xml: roll or flat-bed) of a layout or condition. Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobmodel {
class AbXmlArea;
}

namespace kelp::conditions {

class IfPropAreaPanel {
public:
    virtual ~IfPropAreaPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobmodel::AbXmlArea *area) = 0;
};

} // namespace kelp::conditions
