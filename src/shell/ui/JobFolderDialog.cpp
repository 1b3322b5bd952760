/*
 * Asks for a folder from whichever thread calls and returns the current one when the operator
 * cancels.
 */
#include "shell/ui/JobFolderDialog.h"

#include "foundation/LiteralLocalizer.h"

#include <QtCore/QThread>
#include <QtWidgets/QFileDialog>

namespace kelp::shell {

JobFolderDialog::JobFolderDialog() = default;

JobFolderDialog::~JobFolderDialog() = default;

QString JobFolderDialog::getFolder(const QString &current)
{
    QString chosen;
    const auto ask = [&] {
        chosen = QFileDialog::getExistingDirectory(
            nullptr, foundation::LiteralLocalizer::getString(QStringLiteral("w010")), current);
    };
    // A blocking queued call to the own thread would deadlock, hence the direct call. The wait
    // also keeps the captured locals alive.
    if (QThread::currentThread() == thread())
        ask();
    else
        QMetaObject::invokeMethod(this, ask, Qt::BlockingQueuedConnection);
    return chosen.isEmpty() ? current : chosen;
}

} // namespace kelp::shell
