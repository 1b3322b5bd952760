#include "shell/enabler/EnblrSupportComposition.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/JobDir.h"

#include "settings/AbPropModel.h"

#include "foundation/lang/ExceptionUtil.h"

namespace kelp::shell {

using foundation::ExceptionUtil;

EnblrSupportComposition &EnblrSupportComposition::getInstance()
{
    static EnblrSupportComposition c_snglThis;
    return c_snglThis;
}

// Always silent. A job whose folder or printer cannot be found refuses (logged).
bool EnblrSupportComposition::isEnabled(bool)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    try {
        for (const JobInfo &job : selection.requireSelectedJobs()) {
            const int printerNo = selection.requireJobDir(job.getSubDir())->getPrinterNo();
            const auto model = EnblrSelection::findModelProperty(printerNo);
            if (!model)
                ExceptionUtil::abnormalReturn(
                    QStringLiteral("no model of printer %1").arg(printerNo));
            if (!model->getBoolean(QString::fromLatin1(settings::AbPropModel::KEY_F_COMPOSITION)))
                ExceptionUtil::skip();
        }
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
