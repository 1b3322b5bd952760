/*
 * Shows the heap figures of the memory monitor through the base panel. A report carries no figures
 * into the display: it posts a redraw, and _dispStatus() reads the status again.
 */
#include "shell/ui/HeapStatPanel.h"

#include "shell/MonitorUsage.h"

#include "foundation/monitors/HeapStat.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::shell {

HeapStatPanel::HeapStatPanel(QWidget *parent)
    : AbMonitorStatPanel(QString::fromLatin1(PANEL_KEY), "lb___c851", "lb____cpa", true,
                         QColor(245, 146, 10), parent)
{
    _buildPanel();
    _dispStatus();
    foundation::MemStatControler::getInstance().addHeapStatListener(this);
}

HeapStatPanel::~HeapStatPanel()
{
    foundation::MemStatControler::getInstance().removeHeapStatListener(this);
}

void HeapStatPanel::capacityStatusChanged(const foundation::HeapStatEvent &)
{
    _postDispStatus();
}

void HeapStatPanel::_dispStatus()
{
    const foundation::HeapStat status = foundation::MemStatControler::getInstance().getHeapStatus();
    // The total is written at each redraw because it can change while the panel lives. Label, bar
    // and free text come from one status copy.
    _setCapacity(
        QStringLiteral("(%1)").arg(foundation::UnitUtil::getMemSizeString(status.getTotal())));
    _show(MonitorUsage::queryUsedPercent(status.getTotal(), status.getFree()),
          foundation::UnitUtil::getMemSizeString(status.getFree()));
}

} // namespace kelp::shell
