// A part of the condition window that redisplays itself when the window asks: the property
// group and each of its tabs. GUI thread only.
#pragma once

namespace kelp::conditionwindow {

class IfConditionWindowColleague {
public:
    virtual ~IfConditionWindowColleague() = default;
    virtual void forceDisp() = 0;
};

} // namespace kelp::conditionwindow
