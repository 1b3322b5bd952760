/*
 * Shows the CPU monitor's last reading through the base panel. Reports only ask for a redraw,
 * which reads the status afresh.
 */
#include "shell/ui/CpuStatPanel.h"

#include "foundation/monitors/CpuStat.h"
#include "foundation/monitors/CpuStatControler.h"

namespace kelp::shell {

CpuStatPanel::CpuStatPanel(QWidget *parent)
    : AbMonitorStatPanel(QString::fromLatin1(PANEL_KEY), "lb___c854", "lb____cpa", false,
                         QColor(87, 168, 98), parent)
{
    // The labels and bar must exist before _dispStatus() fills them, and reports are accepted only
    // once both are done.
    _buildPanel();
    _dispStatus();
    foundation::CpuStatControler::getInstance().addCpuStatListener(this);
}

CpuStatPanel::~CpuStatPanel()
{
    foundation::CpuStatControler::getInstance().removeCpuStatListener(this);
}

void CpuStatPanel::usageStatusChanged(const foundation::CpuStatEvent &)
{
    // The event's content is not used.
    _postDispStatus();
}

void CpuStatPanel::_dispStatus()
{
    const foundation::CpuStat status = foundation::CpuStatControler::getInstance().getStatus();
    _setCapacity(QStringLiteral("(%1)").arg(status.getProcessors()));
    _show(status.getUsage(), QString());
}

} // namespace kelp::shell
