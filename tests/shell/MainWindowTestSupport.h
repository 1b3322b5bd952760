// Fixture of the main window tests: the job store's installation with registered printers and
// stored jobs (TablerFixture), the program's own text tables, dialogs recorded instead of shown,
// a hot-folder controller that records what the window asks of it, a roomy job drive, and
// pauses that end at the next turn of the event loop.
#pragma once

#include "ShellTestSupport.h"
#include "TablerTestSupport.h"
#include "TestSupport.h"

#include "shell/IfMainWindowMediator.h"
#include "shell/IfStartWiring.h"
#include "shell/ui/AbMainWindow.h"
#include "shell/ui/TalvorMainWindow.h"

#include "engine/IfMainMediator.h"
#include "engine/ui/AbExecJobPanel.h"
#include "settings/PropAppValue.h"
#include "settings/PropMainWindow.h"

#include "foundation/AbHotControler.h"
#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>


namespace kelp::shell::shelltest {

// The engine core's hot folders, as far as the window and its job list ask for them.
class RecordingHot final : public foundation::AbHotControler {
public:
    bool startAllFolder() override
    {
        ++iStarted;
        return true;
    }
    void stopAllFolder() override { ++iStopped; }
    void setMonitoring(bool monitoring) override { bMonitoring = monitoring; }
    bool isMonitoring() override { return bMonitoring; }

    int iStarted = 0;
    int iStopped = 0;
    bool bMonitoring = true;
};

// The job drive as the disk monitor reads it.
class RoomyDrive final : public foundation::IfDiskStatEnv {
public:
    explicit RoomyDrive(QString jobRoot) : i_sJobRoot(std::move(jobRoot)) {}
    QString getJobRootDirectory() const override { return i_sJobRoot; }
    QString getJobDrive() const override { return QStringLiteral("/"); }
    int getDiskKeepGb() const override { return 1; }

private:
    QString i_sJobRoot;
};

// The start's hand-over of the main window, as the program's wiring does it: the window mediates
// the commands and the executing jobs' panels. The start's other points hand nothing over here.
class MainWindowHandOver final : public IfStartWiring {
public:
    MainWindowHandOver() : i_pPrevious(setInstance(this)) {}
    ~MainWindowHandOver() override { setInstance(i_pPrevious); }
    void environmentLoaded() override {}
    void initControlers() override {}
    void servicesRegistered() override {}
    void mainWindowFramed(AbMainWindow &window) override
    {
        IfMainWindowMediator::setInstance(&window);
        engine::IfMainMediator::setInstance(&window);
        engine::AbExecJobPanel::setProgressViewFinder(window.queryProgressViewFinder());
    }

private:
    IfStartWiring *i_pPrevious;
};

class MainWindowFixture : public TablerFixture {
protected:
    MainWindowFixture()
    {
        for (const char *table : {"Message.properties", "Literal.properties", "ToolTip.properties",
                                  "Accelerator.properties", "Mnemonic.properties"}) {
            const QString name = QString::fromLatin1(table);
            QDir().mkpath(i_oDir.path() + QStringLiteral("/Localize"));
            QFile::remove(i_oDir.path() + QStringLiteral("/Localize/") + name);
            QFile::copy(test::sourcePath(QStringLiteral("install/Localize/") + name),
                        i_oDir.path() + QStringLiteral("/Localize/") + name);
        }
        _resetTexts();
        settings::PropMainWindow::disposeInstance();
        settings::PropAppValue::disposeInstance();
        foundation::ClassRegistry &classes = foundation::ClassRegistry::getInstance();
        classes.unregisterClass(QStringLiteral("OrbHotControler"));
        classes.registerHotControler(QStringLiteral("OrbHotControler"),
                                     [this] { return &i_oHot; });
        AbMainWindow::setShortPauses(true);
        // The engine core of the application, and a job drive with room to spare.
        foundation::AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
        i_pPrevDrive = foundation::IfDiskStatEnv::setInstance(&i_oDrive);
        foundation::DiskStatControler::disposeInstance();
        foundation::DiskStatControler::setFreeSpaceReader(
            [](const QString &) { return std::int64_t(120) << 30; });
    }
    ~MainWindowFixture() override
    {
        i_pWindow.reset();
        AbMainWindow::setShortPauses(false);
        foundation::DiskStatControler::disposeInstance();
        foundation::DiskStatControler::setFreeSpaceReader({});
        foundation::IfDiskStatEnv::setInstance(i_pPrevDrive);
        foundation::ClassRegistry::getInstance().unregisterClass(QStringLiteral("OrbHotControler"));
        foundation::AppStat &state = foundation::AppStat::getInstance();
        state.setDispHeapStatus(false);
        state.setDispPhysicalMemoryStatus(false);
        state.setDispVirtualMemoryStatus(false);
        state.setDispCpuStatus(false);
        settings::PropMainWindow::disposeInstance();
        settings::PropAppValue::disposeInstance();
        _resetTexts();
    }

    TalvorMainWindow &open()
    {
        i_pWindow = std::make_unique<TalvorMainWindow>(QStringLiteral("Talvor"));
        QApplication::processEvents();
        return *i_pWindow;
    }
    // Runs the event loop until the pauses of the window have ended.
    void settle()
    {
        for (int turn = 0; turn < 20 && i_pWindow && i_pWindow->isInputHeld(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    RoomyDrive i_oDrive{jobRoot()};
    foundation::IfDiskStatEnv *i_pPrevDrive = nullptr;
    RecordingHot i_oHot;
    RecordingPresenter i_oDialogs;
    MainWindowHandOver i_oHandOver;
    std::unique_ptr<TalvorMainWindow> i_pWindow;

private:
    static void _resetTexts()
    {
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }
};

} // namespace kelp::shell::shelltest
