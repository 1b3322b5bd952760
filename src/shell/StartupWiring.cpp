#include "shell/StartupWiring.h"

#include "shell/Epilogue.h"
#include "shell/MainWindowHolder.h"

#include "engine/HotFolderSpool.h"
#include "engine/OrbJobBuilder.h"
#include "foundation/IfSoundPlayer.h"
#include "foundation/MemStatControler.h"
#include "foundation/MsgIssue.h"
#include "foundation/OrbPsDriver.h"
#include "gui/AudioPlayer.h"
#include "gui/IfImageResource.h"
#include "gui/ResourceLoader.h"
#include "jobmodel/JobDocumentClasses.h"
#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/OrbHotControler.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/DocumentClasses.h"
#include "settings/PrnStatControler.h"
#include "settings/PrnStatControlers.h"
#include "settings/SpProfileControlers.h"

namespace kelp::shell {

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
}

} // namespace kelp::shell
