/*
 * Guards the opening of a dialog. For an editable list the profile of every selected job is tested
 * first, and one that does not exist gives a warning instead of the dialog; other table models
 * skip the test. Exceptions from reading the jobs or from the dialog end in the handler here.
 */
#include "shell/command/CmdJobProp.h"

#include "shell/EditableListTableModel.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandJobContext.h"
#include "shell/command/CommandSupport.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/ClassUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::shell {

void CmdJobProp::exec(const std::optional<gui::ComponentEvent> &)
{
    try {
        if (!CommandSupport::isMemoryLeft())
            return;
        const CommandSelection selection = CommandSupport::readSelection();
        if (dynamic_cast<EditableListTableModel *>(selection.pModel)) {
            for (const JobInfo &row : selection.oJob_l) {
                CommandJobContext c;
                c.readJob(selection.iMethod, row.getSubDir());
                if (!c.pPrint->isExistProfile(selection.iMethod)) {
                    CommandSupport::warning("EJ1_JOB426_NO_DEV_PROFILE_CANT_DISP",
                                            {c.getInputName()});
                    // One job without its profile ends the command, even when the others have
                    // theirs.
                    return;
                }
            }
        }
        // An empty selection gets here too, as the loop then tests nothing.
        foundation::ClassUtil::showDialogInstance(QString::fromLatin1(DIALOG_CLASS),
                                                  CommandSupport::getOwner());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::shell
