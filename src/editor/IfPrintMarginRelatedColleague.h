// A panel of the job editor that depends on the print margins of the print parameters. GUI thread.
#pragma once

namespace kelp::editor {

class IfPrintMarginRelatedColleague {
public:
    virtual ~IfPrintMarginRelatedColleague() = default;
    // The print margins changed: recompute and redisplay what depends on them.
    virtual void forcePrintMarginChanged() = 0;
};

} // namespace kelp::editor
