#include "printers/PrintersWiring.h"

#include "printers/ui/JobFolderSelector.h"
#include "printers/ui/MediaImagePanel.h"
#include "printers/ui/OptionDialog.h"
#include "printers/ui/PrnManageWindow.h"
#include "printers/ui/StatusViewMaker.h"
#include "printers/ui/VersionDialog.h"

#include "gui/ui/WidgetEnv.h"
#include "settings/ModelControler.h"

#include <QtCore/QCoreApplication>

namespace kelp::printers {

void PrintersWiring::install()
{
    // Each printer's status panel, which the main window asks the printer's status controller for.
    settings::PrnStatControler::setStatusViewMaker(&StatusViewMaker::getInstance());
    // The media tab writes its widths in a font of its own, which the start loads beforehand.
    gui::WidgetEnv::addDrawnFont(MediaImagePanel::queryIndicatorFont());
    // The printer-management start opens the management window; the settings menu's option and
    // version commands open their dialogs by class name; the job folder is chosen in the
    // selector, which lives as long as the application object.
    settings::ModelControler::setPrnManageWindowMaker([] { return new PrnManageWindow(); });
    OptionDialog::registerClass();
    VersionDialog::registerClass();
    if (QCoreApplication *app = QCoreApplication::instance()) {
        auto *selector = new JobFolderSelector();
        selector->setParent(app);
        shell::IfJobFolderSelector::setInstance(selector);
    }
}

} // namespace kelp::printers
