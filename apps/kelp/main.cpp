// Entry of the Kelp workstation: the application object, the wiring of every subsystem's real
// classes behind the seams the lower libraries left, then the start (VexKelp) on its own thread
// beside the event loop.
#include "conditions/ConditionRegistry.h"
#include "editor/EditorWiring.h"
#include "foundation/ThreadOwner.h"
#include "jobstore/HardCopyControler.h"
#include "jobstore/ui/SpoolFileSelector.h"
#include "jobstore/ui/VqxFileAppointer.h"
#include "printsettings/AdjustPresetRegistry.h"
#include "settings/IfVqxFileAppointer.h"
#include "shell/StartupWiring.h"
#include "shell/ui/JobFolderDialog.h"
#include "shell/ui/StartupUi.h"
#include "shell/ui/TalvorMainWindow.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelp"));
    // Every background thread is stopped and joined before the application object goes, however
    // main() ends.
    struct JoinThreads {
        ~JoinThreads() { kelp::foundation::ThreadOwner::getInstance().stopAll(); }
    } joinThreads;

    kelp::shell::StartupWiring::install();
    // The job documents find their adjustment and print-area presets through these registries.
    kelp::printsettings::AdjustPresetRegistry::install();
    // New jobs and printer changes take their documents from the saved print conditions.
    kelp::conditions::ConditionRegistry::install();
    // The edit and append commands open the job editor; the checkers read the open one.
    kelp::editor::EditorWiring::install();
    kelp::shell::JobFolderDialog folderDialog;
    kelp::shell::IfJobFolderSelector::setInstance(&folderDialog);
    // The add-files dialog is made by its class name; screen hard copies go to hot folder 1, and
    // the file port asks the operator for its command file with a save dialog.
    kelp::jobstore::SpoolFileSelector::registerClass();
    kelp::jobstore::HardCopyControler::installInstance(true);
    static kelp::jobstore::VqxFileAppointer vqxFileAppointer;
    kelp::settings::IfVqxFileAppointer::setInstance(&vqxFileAppointer);

    // The vendor's main window is made by its class name.
    kelp::shell::TalvorMainWindow::registerClasses();

    kelp::shell::StartupUi startup;
    return startup.exec(QApplication::arguments().mid(1));
}
