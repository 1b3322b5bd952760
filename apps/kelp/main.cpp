// Entry of the Kelp workstation. The start-up sequence (argument analysis, prologue checks, start
// modes) arrives with the application shell; until then the entry sets up what the foundation
// needs, reads (or creates) the environment document, puts the settings files in place and
// reports that it is ready.
#include "conditions/ConditionRegistry.h"
#include "engine/OrbJobBuilder.h"
#include "foundation/AppStat.h"
#include "foundation/IfSoundPlayer.h"
#include "foundation/MemStatControler.h"
#include "foundation/MsgIssue.h"
#include "foundation/OrbPsDriver.h"
#include "foundation/RegistryAccess.h"
#include "foundation/RegistryLiteral.h"
#include "foundation/ThreadOwner.h"
#include "engine/HotFolderSpool.h"
#include "gui/AudioPlayer.h"
#include "gui/IfImageResource.h"
#include "gui/ResourceLoader.h"
#include "gui/ui/WidgetEnv.h"
#include "jobmodel/JobDocumentClasses.h"
#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/OrbHotControler.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"
#include "printsettings/AdjustPresetRegistry.h"
#include "settings/AbXmlProperty.h"
#include "settings/AccessXml.h"
#include "settings/Controlers.h"
#include "settings/DocumentClasses.h"
#include "settings/ModelControler.h"
#include "settings/PrnStatControler.h"
#include "settings/PrnStatControlers.h"
#include "settings/SettingsSeams.h"
#include "settings/XmlEnv.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

#include <memory>

using kelp::foundation::AppStat;
using kelp::foundation::RegistryAccess;
using kelp::settings::AbXmlProperty;
using kelp::settings::AccessXml;
using kelp::settings::XmlEnv;

namespace {

// The installation folder recorded in the registry. A fresh installation (no value yet) that
// runs from its own "Bin" folder records the folder above it, as the installer would.
QString installDir(RegistryAccess &registry)
{
    const QString key = QString::fromLatin1(kelp::foundation::RegistryLiteral::RKEY_MP_ROOT);
    QString dir = registry.getSzEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key,
                                      QStringLiteral("InstallDir"));
    if (dir.isEmpty()) {
        QDir bin(QCoreApplication::applicationDirPath());
        if (bin.dirName() == QStringLiteral("Bin") && bin.cdUp()) {
            dir = bin.absolutePath();
            registry.setSzEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key,
                                QStringLiteral("InstallDir"), dir);
        }
    }
    return dir;
}

// Reads the environment document, falls back on the copy the last orderly exit left in the
// "Backup" folder, and creates a new one when neither helps; then makes the log and temporary
// folders. The document stays the process-wide instance while the result lives.
std::unique_ptr<AbXmlProperty> envInit(const QString &root)
{
    const QString path = root + QStringLiteral("/") + XmlEnv::getXmlSubPath();
    std::unique_ptr<AbXmlProperty> document;
    if (QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".bak"))) {
        document = AccessXml::loadProperty(path);
        const QString exitCopy = root + QStringLiteral("/") + XmlEnv::queryBackupDirPrefix() +
                                 QStringLiteral("/") + XmlEnv::getFileName();
        if (!document && QFileInfo::exists(exitCopy)) {
            QFile::remove(path);
            if (QFile::copy(exitCopy, path))
                document = AccessXml::loadProperty(path);
        }
    }
    if (!document) {
        document = AccessXml::newProperty(QStringLiteral("XmlEnv"));
        if (document)
            document->saveProperty();
    }
    if (XmlEnv *env = XmlEnv::getInstance()) {
        QDir().mkpath(env->queryAppLogDir());
        QDir().mkpath(env->queryTmpDir());
    }
    return document;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelp"));
    // Every background thread is stopped and joined before the application object goes, however
    // main() ends.
    struct JoinThreads {
        ~JoinThreads() { kelp::foundation::ThreadOwner::getInstance().stopAll(); }
    } joinThreads;

    // The edition is fixed before anything reads the application state.
    AppStat::getInstance().setPackageDesc(QStringLiteral("kelp"));
    AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
    // Operator messages of the foundation go to dialogs from now on, and memory reclaim
    // requests of the exception handlers reach the memory monitor.
    kelp::foundation::MsgIssue::installAsOperatorMessage();
    kelp::foundation::MemStatControler::getInstance();
    // Every document class is known before the first document is read.
    kelp::jobmodel::JobDocumentClasses::registerAll();
    kelp::settings::DocumentClasses::install();
    // The job folders of each print method are reached through their controller's class.
    kelp::jobstore::ClDirControler::registerClass();
    kelp::jobstore::ApDirControler::registerClass();
    kelp::jobstore::RpDirControler::registerClass();
    kelp::jobstore::VqDirControler::registerClass();
    // The hot folders, their driver printers and the spool start their watchers hand files to.
    kelp::jobstore::OrbHotControler::registerClass();
    kelp::foundation::OrbPsDriver::registerClass();
    kelp::engine::HotFolderSpool::install();
    // The job controller makes its jobs' structures through the engine core's builder.
    kelp::engine::OrbJobBuilder::registerClass();
    // The job documents find their adjustment and print-area presets through these registries.
    kelp::printsettings::AdjustPresetRegistry::install();
    // New jobs and printer changes take their documents from the saved print conditions.
    kelp::conditions::ConditionRegistry::install();

    QTextStream out(stdout);
    RegistryAccess registry;
    const QString root = installDir(registry);
    if (root.isEmpty()) {
        out << "Kelp: the registry names no installation folder (InstallDir)." << Qt::endl;
        return 1;
    }
    const std::unique_ptr<AbXmlProperty> environment = envInit(root);
    if (!environment) {
        out << "Kelp: the environment document could not be read or created." << Qt::endl;
        return 1;
    }
    // The settings files stand behind the loggers, debug switches, sounds, product name, image
    // folder and look settings from now on.
    kelp::settings::SettingsSeams::install();
    // The printer registry loads the models and the registered printers; every printer-bound
    // object made from now on finds them, and the status controllers are the edition's.
    kelp::settings::Controlers::setModelControler(&kelp::settings::ModelControler::getInstance());
    kelp::settings::PrnStatControlers::installFactory(&kelp::settings::PrnStatControler::create);
    // Sound notifications play through the audio player and the kit's pictures come from the
    // installation's image folder; the look and fonts are in place before the first window.
    kelp::foundation::IfSoundPlayer::setInstance(&kelp::gui::AudioPlayer::getInstance());
    kelp::gui::IfImageResource::setInstance(&kelp::gui::ResourceLoader::getInstance());
    kelp::gui::WidgetEnv::initLookAndFeel();
    kelp::gui::WidgetEnv::initFont();
    out << "Kelp: settings ready in " << root
        << "; the main window arrives with the application shell." << Qt::endl;
    return 0;
}
