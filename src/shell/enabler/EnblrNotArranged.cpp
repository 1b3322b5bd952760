/*
 * Hands a layout test to the shared selection helper, which applies it to the selected jobs and
 * does the refusing.
 */
#include "shell/enabler/EnblrNotArranged.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobmodel/XmlLayout.h"

#include "foundation/logging/JobStatLiteral.h"

namespace kelp::shell {

EnblrNotArranged &EnblrNotArranged::getInstance()
{
    static EnblrNotArranged c_snglThis;
    return c_snglThis;
}

// Printer-command files have no layouts, so nothing there is arranged.
bool EnblrNotArranged::isEnabled(bool showMessage)
{
    return EnblrSelection::refuseAnyLayout(
        showMessage, "AJ0_JOB217_EXEC_GROUPING", [](const jobmodel::XmlLayout &layout) {
            // True means refuse: the test describes the unwanted layout, not the acceptable one.
            return layout.queryGroupKind() == foundation::JobStatLiteral::IDX_GRP_ARRANGED;
        });
}

} // namespace kelp::shell
