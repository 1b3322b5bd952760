/*
 * Turns the files picked in a dialog into spool jobs. exec collects the choices on the calling
 * thread and _processSpool hands them to a worker, so spooling does not hold up the window.
 */
#include "shell/command/CmdFileOpen.h"

#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

#include "foundation/AbSpoolFileSelector.h"
#include "foundation/ClassUtil.h"

#include <QtCore/QFileInfo>

namespace kelp::shell {

void CmdFileOpen::exec(const std::optional<gui::ComponentEvent> &)
{
    if (!CommandSupport::isMemoryLeft() || !CommandSupport::isWorkSpaceLeft())
        return;
    std::unique_ptr<foundation::AbSpoolFileSelector> selector =
        foundation::ClassUtil::createSpoolFileSelectorInstance();
    if (!selector)
        return;
    selector->show();
    // The choices are read only after show(); no paths, or an empty list, ends the command
    // quietly.
    const std::optional<QStringList> paths = selector->getPaths();
    if (!paths || paths->isEmpty())
        return;
    _processSpool(selector->getPrinterNo(), *paths, selector->getMethod(),
                  selector->getCondition().value_or(QString()), selector->getForceCopy());
}

void CmdFileOpen::_processSpool(int printerNo, const QStringList &paths, int method,
                                const QString &conditionName, bool forceCopy)
{
    // Copies are captured because the caller's strings can be gone before the worker ends.
    CommandSupport::startWorker([=] {
        // A refused file is reported by name and the loop goes on with the next.
        for (const QString &path : paths)
            if (!IfJobStarter::getInstance().startSpool(printerNo, path, method, conditionName,
                                                        forceCopy))
                CommandSupport::warning("EJ1_JOB002_SPL_ERR", {QFileInfo(path).fileName()});
    });
}

} // namespace kelp::shell
