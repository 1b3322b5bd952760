/*
 * Refuses as long as the shared editor state reports a live job editor; the answer does not depend
 * on which table or rows are selected.
 */
#include "shell/enabler/EnblrCloseJobEditor.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobmodel/IfJobEditorState.h"

namespace kelp::shell {

EnblrCloseJobEditor &EnblrCloseJobEditor::getInstance()
{
    static EnblrCloseJobEditor c_snglThis;
    return c_snglThis;
}

bool EnblrCloseJobEditor::isEnabled(bool showMessage)
{
    if (jobmodel::IfJobEditorState::getInstance().isJobEditorAlive())
        return EnblrSelection::refuse(showMessage, "AJ0_APP017_JOB_EDITOR_ACTIVE");
    return true;
}

} // namespace kelp::shell
