#include "shell/enabler/EnblrSupportPowerOff.h"

#include "shell/ExecListTableModel.h"
#include "shell/enabler/EnblrSelection.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"
#include "settings/PrinterEnv.h"

#include "foundation/lang/ExceptionUtil.h"

namespace kelp::shell {

using foundation::ExceptionUtil;

EnblrSupportPowerOff &EnblrSupportPowerOff::getInstance()
{
    static EnblrSupportPowerOff c_snglThis;
    return c_snglThis;
}

// Only a model without automatic power-off is explained; the tab and the port refuse silently.
bool EnblrSupportPowerOff::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    const ExecListTableModel *exec = selection.isReady() ? selection.getExecModel() : nullptr;
    if (!exec)
        return false;
    const int printerNo = exec->getPrinterNo();
    try {
        const auto model = EnblrSelection::findModelProperty(printerNo);
        if (!model)
            ExceptionUtil::abnormalReturn(QStringLiteral("no model of printer %1").arg(printerNo));
        if (!model->getBoolean(QString::fromLatin1(settings::AbPropModel::KEY_F_AUTO_POWER_OFF))) {
            const settings::AbModelControler *models = settings::Controlers::getModelControler();
            const auto printer = models ? models->getPrinterEnv(printerNo) : nullptr;
            if (!printer)
                ExceptionUtil::abnormalReturn(QStringLiteral("no printer %1").arg(printerNo));
            return EnblrSelection::refuse(showMessage, "AJ1_JOB152_POWER_OFF_NOT_SUPPORT",
                                          {printer->getPrinterName()});
        }
        const auto port = settings::PortControlers::getInstance().getControler(printerNo);
        if (!port)
            ExceptionUtil::abnormalReturn(QStringLiteral("no port of printer %1").arg(printerNo));
        if (!port->isCommandActive())
            ExceptionUtil::skip();
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
