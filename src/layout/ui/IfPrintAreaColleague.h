// The colleague interfaces of the print-area tab: the picture, the preset list, the group and
// every value panel take a new preset and redisplay (IfPrintAreaColleague); the value panels
// also copy their values of the current preset into a new one (IfPrintAreaGroupColleague).
// GUI thread.
#pragma once

namespace kelp::printsettings {
class AbPropArea;
}

namespace kelp::layout {

class IfPrintAreaColleague {
public:
    virtual ~IfPrintAreaColleague() = default;
    // Takes the preset (null: none) as target and redisplays.
    virtual void forceSetTarget(printsettings::AbPropArea *area) = 0;
    virtual void forceDisp() = 0;
};

class IfPrintAreaGroupColleague {
public:
    virtual ~IfPrintAreaGroupColleague() = default;
    // Copies this panel's values of the current preset into area.
    virtual void forceReflectProperty(printsettings::AbPropArea &area) = 0;
};

// What the picture and the group report to the tab.
class IfPrintAreaMediator {
public:
    virtual ~IfPrintAreaMediator() = default;
    // Corrects the values that depend on the change and redisplays every colleague.
    virtual void reportChangePropValue(int index) = 0;
    // Corrections only, without a redisplay (the picture redraws itself).
    virtual void reportCrctClipValue(int index) = 0;
    virtual void reportCrctOrgScan() = 0;
    virtual void reportCrctOrgFeed() = 0;
};

} // namespace kelp::layout
