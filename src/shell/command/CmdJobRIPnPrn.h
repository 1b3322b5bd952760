// The "RIP and print" command of the job list: RIPs and prints each selected colour job in one
// engine pass, after its checks; some settings the one pass cannot serve end the command with
// advice. GUI thread; one object per bound action, without state.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CommandJobContext;
class JobInfo;

class CmdJobRIPnPrn final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;

    // The print settings' special ink set holds a clear ink, the model composes, and no job of
    // the layout composes clear: the one pass would print clear liquid nobody asked for.
    static bool _IsContainClear(const CommandJobContext &job);

private:
    // False when the command ends with this job.
    bool _ripPrintJob(int method, const JobInfo &row);
};

} // namespace kelp::shell
