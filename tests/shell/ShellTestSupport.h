// The shell's test installation: a temporary installation folder named by the registry
// stand-in's "InstallDir" (its own registry, service table and simulated printers), with the
// localisation tables and the sample profile database; dialogs are recorded instead of shown,
// the windows of the start are headless, and the process end is recorded instead of taken.
#pragma once

#include "TestSupport.h"

#include "program/ProgramWiring.h"
#include "shell/Epilogue.h"
#include "shell/IfJobFolderSelector.h"
#include "shell/IfStartupUi.h"
#include "shell/MainWindowHolder.h"
#include "shell/Prologue.h"
#include "shell/ServiceControler.h"
#include "shell/VexKelp.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfGuidancePane.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "settings/PropSvcAtServer.h"
#include "settings/PropSvcAtSpool.h"
#include "settings/PropSvcICS.h"
#include "settings/PropSvcPrintSpooler.h"
#include "settings/PropSvcSiroccoRip.h"
#include "settings/PrnStatControler.h"
#include "settings/PrnStatControlers.h"
#include "settings/PropVersion.h"
#include "settings/SettingsSeams.h"
#include "settings/XmlEnv.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>

namespace kelp::shell::shelltest {

// A guidance pane that keeps its lines.
class RecordingPane final : public QObject, public foundation::IfGuidancePane {
public:
    void addMessage(const QString &text, const QColor &) override
    {
        std::scoped_lock guard(i_oLock);
        i_sLine_l.append(text);
    }
    std::recursive_mutex &getPaneLock() override { return i_oLock; }
    QStringList lines() const
    {
        std::scoped_lock guard(i_oLock);
        return i_sLine_l;
    }

private:
    mutable std::recursive_mutex i_oLock;
    QStringList i_sLine_l;
};

// Dialogs become recorded texts; every question is answered iAnswer (no unless told).
class RecordingPresenter final : public foundation::IfMessagePresenter {
public:
    RecordingPresenter() : i_pPrevious(setInstance(this)) {}
    ~RecordingPresenter() override { setInstance(i_pPrevious); }
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l.append(text);
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l.append(text);
        ++i_iQuestions;
        return iAnswer;
    }
    QStringList texts() const
    {
        std::scoped_lock guard(i_oLock);
        return i_sText_l;
    }
    int questions() const
    {
        std::scoped_lock guard(i_oLock);
        return i_iQuestions;
    }

    // The answer to every question.
    std::atomic<int> iAnswer{foundation::MsgIssue::NO_OPTION};

private:
    IfMessagePresenter *i_pPrevious;
    mutable std::mutex i_oLock;
    QStringList i_sText_l;
    int i_iQuestions = 0;
};

// The start's windows without a display: the start window is a recording pane.
class HeadlessStartupUi final : public IfStartupUi {
public:
    void initLookAndFeel() override {}
    QObject *openStartupWindow(const QString &vendor) override
    {
        sVendor = vendor;
        bOpen = true;
        return &oPane;
    }
    void closeStartupWindow() override { bOpen = false; }
    bool createMainWindow(const QString &) override { return false; }
    bool openPrinterManageWindow() override { return false; }

    RecordingPane oPane;
    QString sVendor;
    bool bOpen = false;
};

// Answers the chooser with the folders given, in order, then as cancelled.
class ScriptedFolders final : public IfJobFolderSelector {
public:
    explicit ScriptedFolders(QStringList folders) : i_sFolder_l(std::move(folders))
    {
        setInstance(this);
    }
    ~ScriptedFolders() override { setInstance(nullptr); }
    QString getFolder(const QString &current) override
    {
        ++iAsked;
        return i_sFolder_l.isEmpty() ? current : i_sFolder_l.takeFirst();
    }
    int iAsked = 0;

private:
    QStringList i_sFolder_l;
};

inline void disposeShellSettings()
{
    // The service registry keeps what it found of each service when it was registered: a new
    // process registers them afresh, against the services it finds then.
    ServiceControler &services = ServiceControler::getInstance();
    services.dispose(settings::PropSvcICS::getInstance());
    services.dispose(settings::PropSvcSiroccoRip::getInstance());
    services.dispose(settings::PropSvcAtServer::getInstance());
    services.dispose(settings::PropSvcAtSpool::getInstance());
    services.dispose(settings::PropSvcPrintSpooler::getInstance());
    settings::PropSvcICS::disposeInstance();
    settings::PropSvcSiroccoRip::disposeInstance();
    settings::PropSvcAtServer::disposeInstance();
    settings::PropSvcAtSpool::disposeInstance();
    settings::PropSvcPrintSpooler::disposeInstance();
    settings::PropVersion::disposeInstance();
}

inline bool writeJsonFile(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(QJsonDocument(object).toJson()) > 0;
}

inline QJsonObject readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The program's wiring, installed once for the test program before any fixture member puts its
// double behind a seam (a base is made before the members).
struct WiredProgram {
    WiredProgram()
    {
        static std::once_flag c_oWired;
        std::call_once(c_oWired, [] {
            program::ProgramWiring::install();
            // The program's printer status controllers read the printers' models from the
            // profile database: a start fixture puts them in for its own run only, so that the
            // window tests after it find the printers without them, as they do alone.
            settings::PrnStatControlers::installFactory(nullptr);
        });
    }
};

class ShellFixture : public ::testing::Test, private WiredProgram {
protected:
    ShellFixture()
        : i_oRegistryEnv("KELP_REGISTRY", i_oStore.path() + QStringLiteral("/registry.json")),
          i_oServicesEnv("KELP_SERVICES", i_oStore.path() + QStringLiteral("/services.json")),
          i_oInstallEnv("KELP_INSTALL_DIR", i_oDir.path()),
          i_oSimEnv("KELP_PRINTER_SIM", i_oStore.path() + QStringLiteral("/PrinterSim")),
          i_oIniEnv("KELP_WININI", i_oStore.path() + QStringLiteral("/win.ini"))
    {
        // The start's windows are headless here: the job-folder chooser answers as cancelled
        // unless a test scripts it (ScriptedFolders), instead of the wiring's folder dialog.
        IfJobFolderSelector::setInstance(nullptr);
        foundation::AppStat::getInstance().resetForTest();
        // The edition and engine core the start fixes first.
        foundation::AppStat::getInstance().setPackageDesc(QString::fromLatin1(VexKelp::PACKAGE));
        foundation::AppStat::getInstance().setCoreDesc(QString::fromLatin1(VexKelp::CORE));
        _forget();
        foundation::RegistryAccess().setSzEntry(
            foundation::RegistryAccess::HKEY_LOCAL_MACHINE, foundation::RegistryLiteral::getRootKey(),
            QStringLiteral("InstallDir"), root());
        for (const QString &table : {QStringLiteral("Message.properties"),
                                     QStringLiteral("Literal.properties"),
                                     QStringLiteral("ToolTip.properties")}) {
            QDir().mkpath(root() + QStringLiteral("/Localize"));
            QFile::copy(test::sourcePath(QStringLiteral("install/Localize/") + table),
                        root() + QStringLiteral("/Localize/") + table);
        }
        // The print-system files the hot folders' driver printers are installed from.
        for (const QString &folder : {QStringLiteral("Driver"), QStringLiteral("PPD")}) {
            const QDir source(test::sourcePath(QStringLiteral("install/") + folder));
            QDir().mkpath(root() + QLatin1Char('/') + folder);
            for (const QString &file : source.entryList(QDir::Files))
                QFile::copy(source.filePath(file), root() + QLatin1Char('/') + folder
                                                       + QLatin1Char('/') + file);
        }
        QDir().mkpath(root() + QStringLiteral("/Profile"));
        QFile::copy(test::sourcePath(QStringLiteral("install/Profile/Profile.mdb")),
                    root() + QStringLiteral("/Profile/Profile.mdb"));
        QFile(root() + QStringLiteral("/Profile/Profile.mdb"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        setServices(QJsonObject{});
        i_oPrevStatus =
            settings::PrnStatControlers::getInstance().setFactory(&settings::PrnStatControler::create);
        Epilogue::getInstance().setEnder([this](int status) { i_oStatus = status; });
        VexKelp::setStartupUi(&i_oUi);
        VexKelp::setPause([this](int) { ++i_iPauses; });
    }

    ~ShellFixture() override
    {
        VexKelp::setStartupUi(nullptr);
        VexKelp::setPause(nullptr);
        // The shut-down controller stays installed for the whole test program: it never ends it.
        Epilogue::getInstance().setEnder([](int) {});
        Epilogue::getInstance().setLibraryOrder(nullptr);
        Epilogue::getInstance().resetForTest();
        MainWindowHolder::getInstance().resetForTest();
        settings::PrnStatControlers::getInstance().setFactory(i_oPrevStatus);
        _forget();
        foundation::AppStat::getInstance().resetForTest();
    }

    QString root() const { return i_oDir.path(); }
    QString servicesPath() const { return i_oStore.path() + QStringLiteral("/services.json"); }
    void setServices(const QJsonObject &services)
    {
        ASSERT_TRUE(writeJsonFile(servicesPath(), QJsonObject{{"services", services}}));
    }
    QJsonObject service(const QString &name) const
    {
        return readJsonFile(servicesPath())["services"].toObject()[name].toObject();
    }

    // Runs the whole start with the arguments; the recorded exit status, if the start ended.
    std::optional<int> start(const QStringList &arguments)
    {
        i_oStatus.reset();
        VexKelp::main(arguments);
        return i_oStatus;
    }

    QTemporaryDir i_oDir;
    QTemporaryDir i_oStore;
    test::ScopedEnv i_oRegistryEnv;
    test::ScopedEnv i_oServicesEnv;
    test::ScopedEnv i_oInstallEnv;
    test::ScopedEnv i_oSimEnv;
    test::ScopedEnv i_oIniEnv;
    RecordingPresenter i_oPresenter;
    HeadlessStartupUi i_oUi;
    std::optional<int> i_oStatus;
    int i_iPauses = 0;
    settings::PrnStatControlers::Factory i_oPrevStatus;

    // Forgets the start's process-wide state, as a new process would have it.
    static void _reset() { _forget(); }

private:
    static void _forget()
    {
        Prologue::resetForTest();
        settings::XmlEnv::resetForTest();
        settings::SettingsSeams::uninstall();
        disposeShellSettings();
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
    }
};

} // namespace kelp::shell::shelltest
