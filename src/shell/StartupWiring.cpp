#include "shell/StartupWiring.h"

#include "shell/Epilogue.h"
#include "shell/MainWindowHolder.h"
#include "shell/command/IfJobStarter.h"
#include "shell/ui/TalvorMainWindow.h"

#include "conditions/ConditionRegistry.h"
#include "printsettings/AdjustPresetRegistry.h"

#include "engine/HotFolderSpool.h"
#include "engine/OrbJobBuilder.h"
#include "foundation/AppLogger.h"
#include "foundation/IfSoundPlayer.h"
#include "foundation/IfStatClock.h"
#include "foundation/Logger.h"
#include "foundation/MemStatControler.h"
#include "foundation/MsgIssue.h"
#include "foundation/OrbPsDriver.h"
#include "foundation/ui/DialogMessagePresenter.h"
#include "gui/AudioPlayer.h"
#include "gui/IfImageResource.h"
#include "gui/ResourceLoader.h"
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
#include "settings/DocumentClasses.h"
#include "settings/IfVqxFileAppointer.h"
#include "settings/PrnStatControler.h"
#include "settings/PrnStatControlers.h"
#include "settings/SpProfileControlers.h"
#include "settings/XmlEnvSeams.h"

#include <array>
#include <mutex>

namespace kelp::shell {

namespace {

// Every seam's capability is part of this build.
constexpr std::array<StartupWiring::AwaitedSeam, 0> c_aAwaitedSeam{};

// Puts real behind the seam unless something is installed there already (a program that
// embeds the start, or a test that installed its double before the wiring): that one stays.
template <class Seam, class Real> void fillSeam(Seam *(*install)(Seam *), Real *real)
{
    if (Seam *previous = install(real))
        install(previous);
}

} // namespace

std::span<const StartupWiring::AwaitedSeam> StartupWiring::awaitedSeams()
{
    return c_aAwaitedSeam;
}

void StartupWiring::logAwaitedSeams()
{
    static std::once_flag c_oLogged;
    std::call_once(c_oLogged, [] {
        foundation::Logger *log = foundation::AppLogger::getLogger();
        if (!log)
            return;
        for (const AwaitedSeam &seam : c_aAwaitedSeam)
            log->log(foundation::LogLevel::INFO,
                     QStringLiteral("%1: %2 is not part of this build; meanwhile %3.")
                         .arg(QString::fromLatin1(seam.sSeam),
                              QString::fromLatin1(seam.sCapability),
                              QString::fromLatin1(seam.sMeanwhile)));
    });
}

void StartupWiring::install()
{
    // The memory monitor comes first: memory reclaim requests of the exception handlers reach
    // it from the first report on.
    foundation::MemStatControler::getInstance();
    // The end of the program and the main window as the lower libraries ask for them.
    foundation::IfEpilogue::setInstance(&Epilogue::getInstance());
    foundation::IfMainWindowHolder::setInstance(&MainWindowHolder::getInstance());
    // Operator messages of the foundation become dialogs.
    foundation::MsgIssue::installAsOperatorMessage();
    // Every document class is known before the first document is read.
    jobmodel::JobDocumentClasses::registerAll();
    settings::DocumentClasses::install();
    // The job folders of each print method and the printers' profile controllers are reached
    // through the class-by-name factory.
    jobstore::ClDirControler::registerClass();
    jobstore::ApDirControler::registerClass();
    jobstore::RpDirControler::registerClass();
    jobstore::VqDirControler::registerClass();
    settings::ClProfileControlers::registerClass();
    settings::SpProfileControlers::registerClass();
    // The job controller makes its jobs' structures through the engine core's builder.
    engine::OrbJobBuilder::registerClass();
    // The hot folders, their driver printers and the spool start their watchers hand files to.
    jobstore::OrbHotControler::registerClass();
    foundation::OrbPsDriver::registerClass();
    engine::HotFolderSpool::install();
    // The status controllers are the edition's.
    settings::PrnStatControlers::installFactory(&settings::PrnStatControler::create);
    // Sound notifications play through the audio player; the kit's pictures come from the
    // installation's image folder.
    foundation::IfSoundPlayer::setInstance(&gui::AudioPlayer::getInstance());
    gui::IfImageResource::setInstance(&gui::ResourceLoader::getInstance());

    // The environment document answers the disk monitor, the file-sharing set-up and the
    // tool-tip switch; the version file, the profile controllers and the job controller answer
    // the job documents and commands; dialogs answer the operator's questions; the steady clock
    // times the monitors.
    static settings::XmlEnvDiskStat c_oDiskStatEnv;
    static settings::XmlEnvPpd c_oPpdEnv;
    static settings::XmlEnvToolTip c_oToolTip;
    static jobmodel::AppVersionFile c_oAppVersion;
    static const jobmodel::ControlerInputProfiles c_oInputProfiles;
    static jobmodel::ControlerPrintProfiles c_oPrintProfiles;
    static ControlerJobStarter c_oJobStarter;
    static foundation::SteadyStatClock c_oStatClock;
    fillSeam(&foundation::IfDiskStatEnv::setInstance, &c_oDiskStatEnv);
    fillSeam(&foundation::IfPpdEnv::install, &c_oPpdEnv);
    fillSeam(&foundation::IfToolTipSetting::setInstance, &c_oToolTip);
    fillSeam(&jobmodel::IfAppVersion::setInstance, &c_oAppVersion);
    fillSeam(&jobmodel::IfInputProfileRegistry::setInstance, &c_oInputProfiles);
    fillSeam(&jobmodel::IfPrintProfiles::setInstance, &c_oPrintProfiles);
    fillSeam(&IfJobStarter::setInstance, &c_oJobStarter);
    fillSeam(&foundation::IfStatClock::setInstance, &c_oStatClock);
    fillSeam(&foundation::IfMessagePresenter::setInstance,
             &foundation::DialogMessagePresenter::getInstance());

    // The job documents find their adjustment and print-area presets through these registries;
    // new jobs and printer changes take their documents from the saved print conditions.
    printsettings::AdjustPresetRegistry::install();
    conditions::ConditionRegistry::install();
    // The add-files dialog is made by its class name; screen hard copies go to hot folder 1;
    // the file port asks for its command file with a save dialog. (The job folder's chooser
    // comes with the printer windows.)
    jobstore::SpoolFileSelector::registerClass();
    jobstore::HardCopyControler::installInstance(true);
    static jobstore::VqxFileAppointer c_oVqxFileAppointer;
    settings::IfVqxFileAppointer::setInstance(&c_oVqxFileAppointer);
    // The vendor's main window is made by its class name.
    TalvorMainWindow::registerClasses();
}

} // namespace kelp::shell
