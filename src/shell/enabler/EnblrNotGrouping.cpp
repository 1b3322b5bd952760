#include "shell/enabler/EnblrNotGrouping.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobmodel/XmlLayout.h"

namespace kelp::shell {

EnblrNotGrouping &EnblrNotGrouping::getInstance()
{
    static EnblrNotGrouping c_snglThis;
    return c_snglThis;
}

// Printer-command files have no layouts, so none of them is grouped.
bool EnblrNotGrouping::isEnabled(bool showMessage)
{
    return EnblrSelection::refuseAnyLayout(
        showMessage, "AJ0_JOB217_EXEC_GROUPING",
        [](const jobmodel::XmlLayout &layout) { return layout.queryJobCounts() > 1; });
}

} // namespace kelp::shell
