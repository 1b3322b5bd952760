// One condition an action needs before it may run (enough memory, a job selected, ...). Asked
// on the GUI thread whenever an action is shown or performed; the owner of the checker keeps it
// alive while it is added to an action.
#pragma once

namespace kelp::gui {

class IfEnableChecker {
public:
    virtual ~IfEnableChecker() = default;

    // Whether the action may run now. With showReason and a refusal, the checker itself tells
    // the operator why; without it (greying a menu entry) it must stay quiet.
    virtual bool isEnabled(bool showReason) = 0;
};

} // namespace kelp::gui
