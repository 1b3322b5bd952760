// A tab of the print-condition tabs: it is bound to the layout's print parameters and redrawn
// from them when the frame displays. GUI thread.
#pragma once

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::printcondition {

class IfConditionColleague {
public:
    virtual ~IfConditionColleague() = default;
    virtual void forceSetTarget(jobmodel::XmlPrint *print) = 0;
    virtual void forceDisp() = 0;
};

} // namespace kelp::printcondition
