// The print parameters (PrintParam.xml) of a job's layout or of a saved condition. Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::conditions {

class IfPropPrintPanel {
public:
    virtual ~IfPropPrintPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobmodel::XmlPrint *print) = 0;
};

} // namespace kelp::conditions
