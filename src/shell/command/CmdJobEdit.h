// The "edit" command of the job list: opens the job editor on the selected jobs (a second layout
// joins the first one's after a question when its print settings differ), or adds them to the
// editor already open. GUI thread; one object per bound action.
#pragma once

#include "gui/IfActionCommand.h"

#include "foundation/lang/RecursiveLock.h"

#include <QtCore/QString>

namespace kelp::shell {

class CmdJobEdit final : public gui::IfActionCommand {
public:
    static constexpr int MAX_JOBS = 30;

    void exec(const std::optional<gui::ComponentEvent> &event) override;
    void _execNewEditor();
    void _execAppendJob();

    // The lock a run holds except while the operator is asked (tests).
    foundation::RecursiveLock &getLockForTest() { return i_oLock; }

private:
    // Asks the yes/no question with the lock let go meanwhile; true for yes.
    bool _askReleased(const QString &question);

    // Re-entered from a question's event loop, the command runs again, as a Java monitor lets it.
    foundation::RecursiveLock i_oLock;
};

} // namespace kelp::shell
