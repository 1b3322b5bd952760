// The printer-command-file information (VqxInfo.xml) of a command-file job. Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobmodel {
class XmlVqx;
}

namespace kelp::conditions {

class IfPropVqxPanel {
public:
    virtual ~IfPropVqxPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobmodel::XmlVqx *vqx) = 0;
};

} // namespace kelp::conditions
