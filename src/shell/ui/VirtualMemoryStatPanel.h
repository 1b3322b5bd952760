// Virtual memory: its total, the used share and the available size; physical-memory reports are not
// its business. GUI thread; owned by the main window's status bar.
#pragma once

#include "shell/ui/AbMonitorStatPanel.h"

#include "foundation/monitors/IfMemStatListener.h"

namespace kelp::shell {

class VirtualMemoryStatPanel final : public AbMonitorStatPanel,
                                     public foundation::IfMemStatListener {
    Q_OBJECT

public:
    static constexpr const char *PANEL_KEY = "pn____vir";

    explicit VirtualMemoryStatPanel(QWidget *parent = nullptr);
    ~VirtualMemoryStatPanel() override;

    void physicalStatusChanged(const foundation::MemStatEvent &event) override;
    void virtualStatusChanged(const foundation::MemStatEvent &event) override;

protected:
    void _dispStatus() override;
};

} // namespace kelp::shell
