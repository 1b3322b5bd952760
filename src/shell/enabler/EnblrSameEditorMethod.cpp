/*
 * Compares the open editor's method with the one the active table shows, and refuses if they
 * differ.
 */
#include "shell/enabler/EnblrSameEditorMethod.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobmodel/IfJobEditorState.h"

namespace kelp::shell {

EnblrSameEditorMethod &EnblrSameEditorMethod::getInstance()
{
    static EnblrSameEditorMethod c_snglThis;
    return c_snglThis;
}

bool EnblrSameEditorMethod::isEnabled(bool showMessage)
{
    const jobmodel::IfJobEditorState &editor = jobmodel::IfJobEditorState::getInstance();
    // Asked before the selection is built, so with no editor open the answer is yes even if the
    // selection is not ready.
    if (!editor.isJobEditorAlive())
        return true;
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (editor.getMethod() != selection.getMethod())
        return EnblrSelection::refuse(showMessage, "AJ0_JOB201_EDIT_DIFFER_METHOD");
    return true;
}

} // namespace kelp::shell
