/*
 * Shows the job drive's space after the configured reserve is taken into account. A monitor report
 * only posts a redraw; _dispStatus() then reads the status and the reserve again, so a changed
 * setting shows with the next redraw.
 */
#include "shell/ui/DiskStatPanel.h"

#include "shell/MonitorUsage.h"

#include "settings/XmlEnv.h"

#include "foundation/monitors/DiskStat.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::shell {

DiskStatPanel::DiskStatPanel(QWidget *parent)
    : AbMonitorStatPanel(QString::fromLatin1(PANEL_KEY), "lb___c850", "lb____drv", true,
                         QColor(240, 15, 111), parent)
{
    _buildPanel();
    // Set once here, as _dispStatus() leaves the capacity label alone; it needs the label that
    // _buildPanel() creates.
    _setCapacity(QStringLiteral("(%1:)").arg(
        foundation::DiskStatControler::getInstance().getStatus().getDriveLetter()));
    _dispStatus();
    foundation::DiskStatControler::getInstance().addDiskStatListener(this);
}

DiskStatPanel::~DiskStatPanel()
{
    foundation::DiskStatControler::getInstance().removeDiskStatListener(this);
}

void DiskStatPanel::capacityStatusChanged(const foundation::DiskStatEvent &)
{
    _postDispStatus();
}

void DiskStatPanel::_dispStatus()
{
    const foundation::DiskStat status = foundation::DiskStatControler::getInstance().getStatus();
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    // Without settings the reserve counts as 0. The bar and the free text both use the adjusted
    // pair, so they agree.
    const auto [total, free] = MonitorUsage::queryDiskSpace(status.getTotal(), status.getFree(),
                                                            env ? env->queryDiskKeepByte() : 0);
    _show(MonitorUsage::queryUsedPercent(total, free),
          foundation::UnitUtil::getFileSizeString(free));
}

} // namespace kelp::shell
