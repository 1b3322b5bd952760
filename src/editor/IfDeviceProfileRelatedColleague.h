// A tab or panel whose choices depend on the device profile of the layout under edit. GUI thread.
#pragma once

namespace kelp::editor {

class IfDeviceProfileRelatedColleague {
public:
    virtual ~IfDeviceProfileRelatedColleague() = default;
    // The print parameters' device profile changed: re-read the profile-dependent choices
    // (presets, inks, print modes) and redisplay.
    virtual void forceDeviceProfileChanged() = 0;
};

} // namespace kelp::editor
