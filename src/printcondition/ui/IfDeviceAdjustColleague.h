// A member of the device-adjust tab (the preset list and the adjustment group): bound to the
// print parameters and the open preset, redrawn on display and on a profile change. GUI thread.
#pragma once

#include <memory>

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::printsettings {
class PropDeviceAdjust;
}

namespace kelp::printcondition {

class IfDeviceAdjustColleague {
public:
    virtual ~IfDeviceAdjustColleague() = default;
    virtual void forceSetTarget(jobmodel::XmlPrint *print) = 0;
    virtual void forceSetTarget(const std::shared_ptr<printsettings::PropDeviceAdjust> &preset) = 0;
    virtual void forceDisp() = 0;
    virtual void forceDeviceProfileChanged() = 0;
};

} // namespace kelp::printcondition
