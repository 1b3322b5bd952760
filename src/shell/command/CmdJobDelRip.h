// The "delete RIP data" command of the job list: after one question, deletes the RIP results of
// the selected jobs, the last selected first, on a thread of its own while the main window is
// disabled; then the hot folders are looked at again. One object per bound action; two
// deletions run one after the other.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QList>

#include <mutex>

namespace kelp::shell {

class JobInfo;

class CmdJobDelRip final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;
    void _processRemoveRipData(int method, const QList<JobInfo> &jobs);

private:
    std::mutex i_oLock;
};

} // namespace kelp::shell
