// Free space of the job drive above the configured reserve, with the drive letter read when the
// panel was built. GUI thread; owned by the main window's status bar.
#pragma once

#include "shell/ui/AbMonitorStatPanel.h"

#include "foundation/monitors/IfDiskStatListener.h"

namespace kelp::shell {

class DiskStatPanel final : public AbMonitorStatPanel, public foundation::IfDiskStatListener {
    Q_OBJECT

public:
    static constexpr const char *PANEL_KEY = "pn____dsk";

    explicit DiskStatPanel(QWidget *parent = nullptr);
    ~DiskStatPanel() override;

    void capacityStatusChanged(const foundation::DiskStatEvent &event) override;

protected:
    void _dispStatus() override;
};

} // namespace kelp::shell
