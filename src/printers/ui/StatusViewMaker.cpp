/*
 * Connects the status controllers to the panel factory and the main window: one call makes a
 * printer's panel, the other brings it forward on its media tab.
 */
#include "printers/ui/StatusViewMaker.h"

#include "printers/ui/AbPrnStatPanel.h"
#include "printers/ui/AbStatusPanel.h"
#include "printers/ui/StatusPanelFactory.h"

#include "shell/MainWindowHolder.h"
#include "shell/ui/AbMainWindow.h"

namespace kelp::printers {

StatusViewMaker &StatusViewMaker::getInstance()
{
    static StatusViewMaker c_oMaker;
    return c_oMaker;
}

QWidget *StatusViewMaker::createStatusView(settings::PrnStatControler &controler)
{
    return StatusPanelFactory::getInstance()->createStatusPanel(controler,
                                                                controler.getStatusPanelDesc());
}

// The two steps are independent: if the main window is absent or of another type, the tab still
// changes, and a null or foreign view merely skips the tab change.
void StatusViewMaker::showMediaStatusView(settings::PrnStatControler &controler, QWidget *view)
{
    if (auto *window = dynamic_cast<shell::AbMainWindow *>(
            shell::MainWindowHolder::getInstance().getWindow()))
        window->activatePrinterPanel(controler.getPrinterNo());
    if (auto *panel = qobject_cast<AbPrnStatPanel *>(view))
        panel->changeCurrentTab(QString::fromLatin1(AbPrnStatPanel::PNL_MDA));
}

} // namespace kelp::printers
