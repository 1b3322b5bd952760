// The application's heap: its total, the used share and the free size. GUI thread; owned by the
// main window's status bar.
#pragma once

#include "shell/ui/AbMonitorStatPanel.h"

#include "foundation/monitors/IfHeapStatListener.h"

namespace kelp::shell {

class HeapStatPanel final : public AbMonitorStatPanel, public foundation::IfHeapStatListener {
    Q_OBJECT

public:
    static constexpr const char *PANEL_KEY = "pn____hep";

    explicit HeapStatPanel(QWidget *parent = nullptr);
    ~HeapStatPanel() override;

    void capacityStatusChanged(const foundation::HeapStatEvent &event) override;

protected:
    void _dispStatus() override;
};

} // namespace kelp::shell
