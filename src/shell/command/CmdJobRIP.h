// The "RIP only" command of the job list: checks each selected job and has the job engine
// rasterise it for a later print, the start chosen by the job's kind and edit settings. Runs
// on the GUI thread; one object per bound action, without state.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QString>

namespace kelp::shell {

class JobInfo;

class CmdJobRIP final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;

private:
    void _ripJob(int method, const JobInfo &row);
};

} // namespace kelp::shell
