/*
 * Assembles the main window from a job list tab and a tab for each printer, and connects their
 * tables to the tabler's models. The printer panels have to be registered before _buildTable runs,
 * because it fetches them by printer number. Switching to a printer's tab queues a reading of that
 * printer's status. Status controllers are looked up by number at each use and not kept in a
 * member.
 */
#include "shell/ui/TalvorMainWindow.h"

#include "shell/ExecListTableModel.h"
#include "shell/JobTabler.h"
#include "shell/ui/ExecTableColumnModel.h"
#include "shell/ui/HollinMainWindow.h"
#include "shell/ui/JobListPanel.h"
#include "shell/ui/MainGuidancePanel.h"
#include "shell/ui/MainWindowActions.h"
#include "shell/ui/MainWindowMenus.h"

#include "engine/ui/ExecJobPanel.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/PrnStatControlers.h"
#include "settings/PropVersion.h"

#include "gui/ResourceLoader.h"
#include "gui/ui/GuidancePane.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/ClassUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::shell {

TalvorMainWindow::TalvorMainWindow(const QString &vendor) : AbMainWindow(vendor)
{
    // Called here because the base constructor could not reach this class's overrides. Likewise, a
    // class derived from this one would not get its own overrides called from here.
    _construct();
}

// Defined here, where ExecTableColumnModel is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TalvorMainWindow::~TalvorMainWindow() = default;

void TalvorMainWindow::registerClasses()
{
    foundation::ClassRegistry &registry = foundation::ClassRegistry::getInstance();
    const auto name = [](const char *vendor) {
        return QStringLiteral("kelp.main.%1MainWindow").arg(QString::fromLatin1(vendor));
    };
    registry.registerMainWindowClass<TalvorMainWindow>(
        name(foundation::ClassUtil::VENDOR_TALVOR));
    registry.registerMainWindowClass<HollinMainWindow>(
        name(foundation::ClassUtil::VENDOR_HOLLIN));
}

QString TalvorMainWindow::queryTitle(const QString &productName, const QString &version,
                                     bool documentMode)
{
    if (documentMode)
        return productName;
    // Product "Kelp" with version "2.1" gives "Kelp  [2.1]", with two spaces. Both values go in
    // with one arg call, so a percent sign and digit inside the product name is not taken for a
    // place marker.
    return QStringLiteral("%1  [%2]").arg(productName, version);
}

void TalvorMainWindow::_buildAction()
{
    i_actsThis = new MainWindowActions(*this);
    // The parent makes the window delete the action set; the member is only a pointer to it.
    i_actsThis->setParent(this);
}

void TalvorMainWindow::_buildMenu()
{
    i_mnusThis = new MainWindowMenus(getActionMapper(), this);
    i_mnusThis->setParent(this);
}

void TalvorMainWindow::_buildFrame()
{
    AbMainWindow::_buildFrame();
    const settings::PropVersion &version = settings::PropVersion::getInstance();
    // Set after the base has built the frame, so this title is the one that stands.
    setWindowTitle(queryTitle(version.getProductName(), version.getAppVersionString(),
                              foundation::AppStat::getInstance().isDocumentMode()));
}

void TalvorMainWindow::_setIcon()
{
    if (const std::optional<QImage> image = gui::ResourceLoader::getInstance().getProductIconImage())
        setWindowIcon(QIcon(QPixmap::fromImage(*image)));
}

void TalvorMainWindow::_createPrinterPanel()
{
    i_pnlList = new JobListPanel(this, QString::fromLatin1(PNL_LIST), i_tabList);
    i_mprCmp.addComponent(i_pnlList);
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    // With no model controller the list is empty, and the window gets the job list tab but no
    // printer tabs.
    QList<int> printers = models ? models->getPrinterNoIterator() : QList<int>();
    // Tabs follow the printer numbers and not the order of registration: 3, 1, 2 become 1, 2, 3.
    std::sort(printers.begin(), printers.end());
    for (int printerNo : printers) {
        // The printer's status panel, made by its status controller (none: an empty place).
        settings::AbPrnStatControler *status =
            settings::PrnStatControlers::getInstance().getControler(printerNo);
        auto *panel = new engine::ExecJobPanel(queryPrinterPanelDesc(printerNo), i_tabList,
                                               printerNo, status ? status->createStatusView() : nullptr,
                                               getActionMapper(), getExecPopup());
        // Files the panel under its number, which is how _buildTable finds it again.
        _registerPrinterPanel(printerNo, panel);
    }
}

void TalvorMainWindow::_buildTable()
{
    const QList<int> printers = getPrinterNos();
    // Made before the column model, which is built on the tabler.
    i_tbrJob = std::make_unique<JobTabler>(*this, printers);
    i_clmExec = std::make_unique<ExecTableColumnModel>(*i_tbrJob);
    for (int printerNo : printers) {
        engine::ExecJobPanel *panel = getPrinterPanel(printerNo);
        ExecListTableModel *model = i_tbrJob->getExecModel(printerNo);
        if (!panel || !model)
            continue;
        QTableView *table = panel->getTable();
        table->setModel(model);
        // Must follow setModel, which gives the view a new selection model of its own; a view also
        // refuses a selection model that belongs to another model.
        table->setSelectionModel(i_tbrJob->getSelectionModel(model));
        i_clmExec->initTableColumns(table);
        // The table shares its tab with the printer's status: its columns get their room first.
        i_clmExec->keepRoomForColumns(table);
        panel->forceUpdateJobCount();
    }
    if (i_pnlList)
        i_pnlList->forceInitTable();
    // Handles the current tab once by hand, since a tab change during the build, before the tabler
    // existed, returned early.
    _processTabChanged(i_tabList);
}

void TalvorMainWindow::_processTabChanged(QTabWidget *tabs)
{
    AbMainWindow::_processTabChanged(tabs);
    auto *panel = tabs ? qobject_cast<engine::ExecJobPanel *>(tabs->currentWidget()) : nullptr;
    // The job list tab is no ExecJobPanel and has no printer status to read, so it stops here.
    if (!panel || !getTabler())
        return;
    settings::AbPrnStatControler *status =
        settings::PrnStatControlers::getInstance().getControler(panel->getPrinterNo());
    // A printer that is printing is not asked for its status by a tab change.
    if (!status || status->isPrinting())
        return;
    // The reading runs after the tab has been drawn, not inside the tab change.
    QPointer<QObject> pane(getGuidance());
    // Captures the number and a guarded pane pointer, and looks the controller up again, because
    // either object may be gone when the call runs. With this window as the context, Qt drops the
    // call if the window is destroyed first.
    QMetaObject::invokeMethod(this, [printerNo = panel->getPrinterNo(), pane] {
        try {
            if (settings::AbPrnStatControler *controler =
                    settings::PrnStatControlers::getInstance().getControler(printerNo))
                controler->refreshStatus(pane);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }, Qt::QueuedConnection);
}

} // namespace kelp::shell
