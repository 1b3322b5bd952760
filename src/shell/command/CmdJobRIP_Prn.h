// The "RIP then print" command of the job list: checks the selected jobs, then has the job
// engine RIP and print each of their layouts once (two engine steps per layout), the start
// chosen by the layout's kind and settings. GUI thread; one object per bound action, without
// state.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QString>

namespace kelp::shell {

class CmdJobRIP_Prn final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;

private:
    void _ripPrintLayout(int method, const QString &layoutName, int cycleCount);
};

} // namespace kelp::shell
