#include "updater/ui/CUpdateApp.h"

#include "updater/UpdatePlaces.h"
#include "updater/ui/CUpdateDlg.h"

#include <QtCore/QCoreApplication>

namespace kelp::updater {

bool CUpdateApp::initInstance()
{
    // The framework's own settings key; it has nothing to do with the product's registry key.
    QCoreApplication::setOrganizationName(QStringLiteral("TALVOR"));
    QCoreApplication::setApplicationName(QStringLiteral("Update"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0.0"));
    CUpdateDlg dialog(UpdatePlaces::fromSystem());
    dialog.exec();
    i_iExitCode = dialog.isUpdateFailed() ? 1 : 0;
    return false;
}

} // namespace kelp::updater
