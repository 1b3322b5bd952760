/*
 * Shows physical memory figures read from the shared memory controller. The panel is a listener
 * there from the end of its constructor to its destructor. A physical report only triggers a new
 * display, and _dispStatus fetches the figures itself.
 */
#include "shell/ui/PhysicalMemoryStatPanel.h"

#include "shell/MonitorUsage.h"

#include "foundation/monitors/MemStat.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::shell {

PhysicalMemoryStatPanel::PhysicalMemoryStatPanel(QWidget *parent)
    : AbMonitorStatPanel(QString::fromLatin1(PANEL_KEY), "lb___c852", "lb____cpa", true,
                         QColor(24, 81, 231), parent)
{
    _buildPanel();
    _dispStatus();
    // Registered last, so that no report arrives before the panel is built and filled.
    foundation::MemStatControler::getInstance().addMemStatListener(this);
}

PhysicalMemoryStatPanel::~PhysicalMemoryStatPanel()
{
    foundation::MemStatControler::getInstance().removeMemStatListener(this);
}

void PhysicalMemoryStatPanel::physicalStatusChanged(const foundation::MemStatEvent &)
{
    _postDispStatus();
}

void PhysicalMemoryStatPanel::virtualStatusChanged(const foundation::MemStatEvent &) {}

void PhysicalMemoryStatPanel::_dispStatus()
{
    // One status object supplies both the total and the free size, so the two belong to the same
    // reading.
    const foundation::MemStat status = foundation::MemStatControler::getInstance().getMemStatus();
    const qint64 total = status.getTotalPhys();
    const qint64 free = status.getAvailPhys();
    _setCapacity(QStringLiteral("(%1)").arg(foundation::UnitUtil::getMemSizeString(total)));
    _show(MonitorUsage::queryUsedPercent(total, free),
          foundation::UnitUtil::getMemSizeString(free));
}

} // namespace kelp::shell
