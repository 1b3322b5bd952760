// The RIP information of a job (RipInfo.xml) or of one tile (its TileInfo file). Implemented by the information panels that show it; the job property
// dialog and the condition window hand it in before forceDisp(). GUI thread only.
#pragma once

namespace kelp::jobmodel {
class XmlRip;
}

namespace kelp::conditions {

class IfPropRipPanel {
public:
    virtual ~IfPropRipPanel() = default;
    // Keeps the reference only (null: none); the panel reads it at its next forceDisp().
    virtual void forceSetProperty(jobmodel::XmlRip *rip) = 0;
};

} // namespace kelp::conditions
