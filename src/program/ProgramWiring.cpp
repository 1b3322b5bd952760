#include "program/ProgramWiring.h"

#include "color/ColorWiring.h"
#include "conditionwindow/ConditionWindowWiring.h"

#include "editor/EditorWiring.h"

#include "jobinfo/JobInfoWiring.h"
#include "layout/LayoutWiring.h"
#include "printcondition/PrintConditionWiring.h"

#include "conditions/ConditionRegistry.h"
#include "printsettings/AdjustPresetRegistry.h"

#include "printers/PrintersWiring.h"

#include "shell/Epilogue.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/IfStartWiring.h"
#include "shell/MainWindowHolder.h"
#include "shell/ServiceControler.h"
#include "shell/command/IfJobStarter.h"
#include "shell/ui/AbMainWindow.h"
#include "shell/ui/StartupUi.h"
#include "shell/ui/TalvorMainWindow.h"

#include "engine/HotFolderSpool.h"
#include "engine/IfMainMediator.h"
#include "engine/JobControler.h"
#include "engine/OrbJobBuilder.h"
#include "engine/ui/AbExecJobPanel.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/IfExecutingJobs.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/native/IfServiceControl.h"
#include "foundation/logging/IfSoundPlayer.h"
#include "foundation/logging/ThreadOwner.h"
#include "foundation/monitors/IfStatClock.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/OrbPsDriver.h"
#include "foundation/logging/ui/DialogMessagePresenter.h"
#include "gui/AudioPlayer.h"
#include "gui/IfImageResource.h"
#include "gui/ResourceLoader.h"
#include "gui/ui/WheelFocusGuard.h"
#include "jobmodel/IfAppVersion.h"
#include "jobmodel/IfInputProfileRegistry.h"
#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/JobDocumentClasses.h"
#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/HardCopyControler.h"
#include "jobstore/OrbHotControler.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"
#include "jobstore/ui/SpoolFileSelector.h"
#include "jobstore/ui/VqxFileAppointer.h"
#include "settings/ClProfileControlers.h"
#include "settings/Controlers.h"
#include "settings/DocumentClasses.h"
#include "settings/IfVqxFileAppointer.h"
#include "settings/ModelControler.h"
#include "settings/PrnStatControler.h"
#include "settings/PrnStatControlers.h"
#include "settings/SettingsSeams.h"
#include "settings/SpProfileControlers.h"
#include "settings/XmlEnvSeams.h"

namespace kelp::program {

namespace {

// ---- before the start ---------------------------------------------------------------------------

// The memory monitor comes first: memory reclaim requests of the exception handlers reach it
// from the first report on.
void installMemoryMonitor()
{
    foundation::IfMemoryReclaimer::setInstance(&foundation::MemStatControler::getInstance());
}

// The disk monitor answers the native libraries' work-space checks from their first write on.
void installDiskMonitor()
{
    foundation::DiskStatControler::installAsWorkSpace();
}

// The end of the program and the main window as the lower libraries ask for them; the shut-down
// disables every window first. Operator messages of the foundation become dialogs.
void installEndAndMessages()
{
    foundation::IfEpilogue::setInstance(&shell::Epilogue::getInstance());
    foundation::IfMainWindowHolder::setInstance(&shell::MainWindowHolder::getInstance());
    shell::Epilogue::getInstance().setWindowDisabler(&shell::StartupUi::disableAllWindows);
    foundation::MsgIssue::installAsOperatorMessage();
}

// Every document class is known before the first document is read.
void registerDocumentClasses()
{
    jobmodel::JobDocumentClasses::registerAll();
    settings::DocumentClasses::install();
}

// The job folders of each print method and the printers' profile controllers are reached
// through the class-by-name factory.
void registerJobFoldersAndProfiles()
{
    jobstore::ClDirControler::registerClass();
    jobstore::ApDirControler::registerClass();
    jobstore::RpDirControler::registerClass();
    jobstore::VqDirControler::registerClass();
    settings::ClProfileControlers::registerClass();
    settings::SpProfileControlers::registerClass();
}

// The job controller makes its jobs' structures through the engine core's builder, and answers
// the exception handlers and the command enablers how many jobs execute.
void installJobControler()
{
    engine::OrbJobBuilder::registerClass();
    foundation::IfExecutingJobs::setInstance(&engine::JobControler::getInstance());
}

// The hot folders, their driver printers and the spool start their watchers hand files to.
// The hot-folder controller is made by its class name when the start first asks for it; from
// then on it also answers the printer-command port's hot folder.
void registerHotFolders()
{
    foundation::ClassRegistry::getInstance().registerHotControler(
        QStringLiteral("OrbHotControler"), []() -> foundation::AbHotControler * {
            jobstore::OrbHotControler &hot = jobstore::OrbHotControler::getInstance();
            static const bool c_bHanded = (settings::IfVqxHotFolder::setInstance(&hot), true);
            (void)c_bHanded;
            return &hot;
        });
    foundation::OrbPsDriver::registerClass();
    engine::HotFolderSpool::install();
}

// The environment document answers the disk monitor, the file-sharing set-up and the tool-tip
// switch; the version file, the profile controllers and the job controller answer the job
// documents and commands; dialogs answer the operator's questions; the steady clock times the
// monitors; sounds play through the audio player; the kit's pictures come from the
// installation's image folder; the status controllers are the edition's.
void installAnswers()
{
    static settings::XmlEnvDiskStat c_oDiskStatEnv;
    static settings::XmlEnvPpd c_oPpdEnv;
    static settings::XmlEnvToolTip c_oToolTip;
    static jobmodel::AppVersionFile c_oAppVersion;
    static const jobmodel::ControlerInputProfiles c_oInputProfiles;
    static jobmodel::ControlerPrintProfiles c_oPrintProfiles;
    static shell::ControlerJobStarter c_oJobStarter;
    static foundation::SteadyStatClock c_oStatClock;
    settings::PrnStatControlers::installFactory(&settings::PrnStatControler::create);
    foundation::IfSoundPlayer::setInstance(&gui::AudioPlayer::getInstance());
    gui::IfImageResource::setInstance(&gui::ResourceLoader::getInstance());
    foundation::IfDiskStatEnv::setInstance(&c_oDiskStatEnv);
    foundation::IfPpdEnv::install(&c_oPpdEnv);
    foundation::IfToolTipSetting::setInstance(&c_oToolTip);
    jobmodel::IfAppVersion::setInstance(&c_oAppVersion);
    jobmodel::IfInputProfileRegistry::setInstance(&c_oInputProfiles);
    jobmodel::IfPrintProfiles::setInstance(&c_oPrintProfiles);
    shell::IfJobStarter::setInstance(&c_oJobStarter);
    foundation::IfStatClock::setInstance(&c_oStatClock);
    foundation::IfMessagePresenter::setInstance(&foundation::DialogMessagePresenter::getInstance());
}

// The job documents find their adjustment and print-area presets through these registries; new
// jobs and printer changes take their documents from the saved print conditions.
void installPresetRegistries()
{
    printsettings::AdjustPresetRegistry::install();
    conditions::ConditionRegistry::install();
}

// The add-files dialog is made by its class name; screen hard copies go to hot folder 1; the file
// port asks for its command file with a save dialog; the vendor's main window is made by its
// class name. (The job folder's chooser comes with the printer windows.)
void registerShellWindows()
{
    jobstore::SpoolFileSelector::registerClass();
    jobstore::HardCopyControler::installInstance(true);
    static jobstore::VqxFileAppointer c_oVqxFileAppointer;
    settings::IfVqxFileAppointer::setInstance(&c_oVqxFileAppointer);
    shell::TalvorMainWindow::registerClasses();
}

// ---- during the start -----------------------------------------------------------------------------

class StartSteps final : public shell::IfStartWiring {
public:
    // The settings files stand behind the loggers, debug switches, sounds, product name, image
    // folder and look settings from now on. Their paths come from the environment document, so
    // they wait for it; no logger has configured itself from them before.
    void environmentLoaded() override { settings::SettingsSeams::install(); }

    // The printer registration controller loads the registered printers and answers every
    // printer-bound object made from now on.
    void initControlers() override
    {
        settings::Controlers::setModelControler(&settings::ModelControler::getInstance());
    }

    // From now on the file-sharing and firewall set-ups stop and start their services with the
    // intervals, time-outs and retries of the registered services' settings.
    void servicesRegistered() override
    {
        foundation::IfServiceControl::setInstance(&shell::ServiceControler::getInstance());
    }

    // The main window mediates the normal mode from here on: the commands, the executing jobs'
    // panels and their progress views reach it. Its destructor takes it out again. From its
    // frame on, the wheel scrolls the panes of every window and dialog and changes a spin box
    // or choice only once the operator has given it the focus.
    void mainWindowFramed(shell::AbMainWindow &window) override
    {
        gui::WheelFocusGuard::guardEveryWindow();
        shell::IfMainWindowMediator::setInstance(&window);
        engine::IfMainMediator::setInstance(&window);
        engine::AbExecJobPanel::setProgressViewFinder(window.queryProgressViewFinder());
    }
};

} // namespace

void ProgramWiring::install()
{
    // Before any of the program's own threads: they and Ghostscript inherit the slices.
    foundation::ThreadOwner::askShortTimeSlices();
    installMemoryMonitor();
    installDiskMonitor();
    installEndAndMessages();
    registerDocumentClasses();
    registerJobFoldersAndProfiles();
    installJobControler();
    registerHotFolders();
    installAnswers();
    installPresetRegistries();
    registerShellWindows();
    // The printer windows and status panels, behind the main window's and controllers' seams.
    printers::PrintersWiring::install();
    // The edit and append commands open the job editor; the checkers read the open one.
    editor::EditorWiring::install();
    // The trimming view draws the job with the layout preview's painter.
    layout::LayoutWiring::install();
    // The job list's properties command opens the job property dialog.
    jobinfo::JobInfoWiring::install();
    // The conditions tab of the job editor window, one per print method.
    printcondition::PrintConditionWiring::install();
    // The colour tab of the job editor window, one per print method and edit mode.
    color::ColorWiring::install();
    // The job editor's Condition button opens the print-condition window of the method.
    conditionwindow::ConditionWindowWiring::install();
    // The start hands over at its points what it makes (the steps above).
    static StartSteps c_oStartSteps;
    shell::IfStartWiring::setInstance(&c_oStartSteps);
}

} // namespace kelp::program
