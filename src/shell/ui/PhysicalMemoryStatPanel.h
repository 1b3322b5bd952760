// Physical memory: its total, the used share and the available size; virtual-memory reports are not
// its business. GUI thread; owned by the main window's status bar.
#pragma once

#include "shell/ui/AbMonitorStatPanel.h"

#include "foundation/monitors/IfMemStatListener.h"

namespace kelp::shell {

class PhysicalMemoryStatPanel final : public AbMonitorStatPanel,
                                      public foundation::IfMemStatListener {
    Q_OBJECT

public:
    static constexpr const char *PANEL_KEY = "pn____phy";

    explicit PhysicalMemoryStatPanel(QWidget *parent = nullptr);
    ~PhysicalMemoryStatPanel() override;

    void physicalStatusChanged(const foundation::MemStatEvent &event) override;
    void virtualStatusChanged(const foundation::MemStatEvent &event) override;

protected:
    void _dispStatus() override;
};

} // namespace kelp::shell
