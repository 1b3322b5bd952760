/*
 * Shows virtual memory figures, taking them from the shared memory controller at each display.
 * Virtual reports trigger a new display, while physical ones are ignored although the listener
 * interface delivers both.
 */
#include "shell/ui/VirtualMemoryStatPanel.h"

#include "shell/MonitorUsage.h"

#include "foundation/monitors/MemStat.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::shell {

VirtualMemoryStatPanel::VirtualMemoryStatPanel(QWidget *parent)
    : AbMonitorStatPanel(QString::fromLatin1(PANEL_KEY), "lb___c853", "lb____cpa", true,
                         QColor(208, 152, 47), parent)
{
    _buildPanel();
    _dispStatus();
    // The panel is already built and filled at this point, so an early report finds it ready.
    foundation::MemStatControler::getInstance().addMemStatListener(this);
}

VirtualMemoryStatPanel::~VirtualMemoryStatPanel()
{
    // Taken off the list while the object is still whole, or the controller would keep a pointer
    // to a destroyed panel.
    foundation::MemStatControler::getInstance().removeMemStatListener(this);
}

void VirtualMemoryStatPanel::virtualStatusChanged(const foundation::MemStatEvent &)
{
    _postDispStatus();
}

void VirtualMemoryStatPanel::physicalStatusChanged(const foundation::MemStatEvent &) {}

void VirtualMemoryStatPanel::_dispStatus()
{
    const foundation::MemStat status = foundation::MemStatControler::getInstance().getMemStatus();
    const qint64 total = status.getTotalVirtual();
    const qint64 free = status.getAvailVirtual();
    _setCapacity(QStringLiteral("(%1)").arg(foundation::UnitUtil::getMemSizeString(total)));
    // The percentage is the used share, but the text is the size still free.
    _show(MonitorUsage::queryUsedPercent(total, free),
          foundation::UnitUtil::getMemSizeString(free));
}

} // namespace kelp::shell
