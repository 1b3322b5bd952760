// Processor load: the number of processors and the usage the CPU monitor measured last. GUI thread;
// owned by the main window's status bar.
#pragma once

#include "shell/ui/AbMonitorStatPanel.h"

#include "foundation/monitors/IfCpuStatListener.h"

namespace kelp::shell {

class CpuStatPanel final : public AbMonitorStatPanel, public foundation::IfCpuStatListener {
    Q_OBJECT

public:
    static constexpr const char *PANEL_KEY = "pn____cpu";

    explicit CpuStatPanel(QWidget *parent = nullptr);
    ~CpuStatPanel() override;

    void usageStatusChanged(const foundation::CpuStatEvent &event) override;

protected:
    void _dispStatus() override;
};

} // namespace kelp::shell
