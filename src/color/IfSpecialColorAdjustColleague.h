// What the special-colour tab tells its inner tabs (emphasis, composition, limit group): the
// documents under edit and when to show them. GUI thread.
#pragma once

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::color {

class IfSpecialColorAdjustColleague {
public:
    virtual ~IfSpecialColorAdjustColleague() = default;
    // The selected job's edit parameters and the jobs' print parameters.
    virtual void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) = 0;
    virtual void forceDisp() = 0;
};

} // namespace kelp::color
