/*
 * Puts the status panel beside the job table in a horizontal split, makes that split the upper
 * part of the tab and keeps the job count in the tab title. _createComponents makes the split and
 * _getUpperComponent hands it over. The divider position lives in the main window's settings, read
 * by loadProperty and written by updateProperty.
 */
#include "engine/ui/ExecJobPanel.h"

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/PrinterEnv.h"
#include "settings/PropMainWindow.h"

#include "gui/ui/SplitPaneFactory.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::engine {

ExecJobPanel::ExecJobPanel(const QString &key, QTabWidget *tabPane, int printerNo,
                           QWidget *statusPanel, gui::ActionMapper *actions, QMenu *popup)
    : AbExecJobPanel(key, tabPane, printerNo, actions, popup),
      i_pnlStat(statusPanel ? statusPanel : new QWidget)
{
    // Without a controller or an environment for this printer the name stays empty. It is read
    // only here, so later titles reuse this copy.
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    const auto env = models ? models->getPrinterEnv(printerNo) : nullptr;
    i_sPrinterName = env ? env->getPrinterName() : QString();
    // Called here because virtual calls made during the base constructor would not reach this
    // class's overrides, and i_pnlStat would not be set yet.
    _buildPanel();
    _setTitle(0);
}

QString ExecJobPanel::queryTitle(const QString &printerName, int count)
{
    return QStringLiteral(" %1 ( %2 ) ").arg(printerName).arg(count);
}

void ExecJobPanel::_setTitle(int count)
{
    _setTabTitle(queryTitle(i_sPrinterName, count));
}

void ExecJobPanel::forceUpdateJobCount()
{
    try {
        // A table without a model counts as 0 jobs. If the count throws, the old title stays.
        const QAbstractItemModel *model = getTable() ? getTable()->model() : nullptr;
        _setTitle(model ? model->rowCount() : 0);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(std::current_exception());
    }
}

void ExecJobPanel::_createComponents()
{
    // The base goes first: it makes the table panel that the split takes as its left side.
    AbExecJobPanel::_createComponents();
    i_splHori = gui::SplitPaneFactory::getInstance()->create(
        QString::fromLatin1(SPL_HORI), this, Qt::Horizontal, _getTablePanel(), i_pnlStat);
    // Extra width goes to the table.
    i_splHori->setStretchFactor(0, 1);
    i_splHori->setStretchFactor(1, 0);
    if (i_pnlStat) {
        // Never squeezed to a sliver ("Un..." over an empty area): the status texts stay readable.
        i_splHori->setCollapsible(1, false);
        i_pnlStat->setMinimumWidth(i_pnlStat->sizeHint().width());
    }
    i_mprCmp.addComponent(i_splHori);
}

QWidget *ExecJobPanel::_getUpperComponent()
{
    return i_splHori;
}

void ExecJobPanel::loadProperty()
{
    AbExecJobPanel::loadProperty();
    const int divider =
        settings::PropMainWindow::getInstance().getInteger(QStringLiteral("ExecListSplitH"));
    // A missing or zero setting keeps the default sizes. With divider 600, status 200 and a width
    // of 700, total is 800 and the sizes are 600 and 200, which the splitter then scales to its
    // real width.
    if (i_splHori && divider > 0) {
        // The status panel keeps at least the width its texts need; the table takes the rest.
        const int status = i_pnlStat ? i_pnlStat->sizeHint().width() : 1;
        const int total = std::max(i_splHori->width(), divider + status);
        i_splHori->setSizes({std::min(divider, total - status), std::max(status, total - divider)});
    }
}

void ExecJobPanel::updateProperty()
{
    // Every printer's tab reads this one key, so only the first tab writes it; otherwise the last
    // tab saved would win.
    if (_isFirstPrinterTab() && i_splHori)
        settings::PropMainWindow::getInstance().set(QStringLiteral("ExecListSplitH"),
                                                    i_splHori->sizes().value(0));
    AbExecJobPanel::updateProperty();
}

} // namespace kelp::engine
