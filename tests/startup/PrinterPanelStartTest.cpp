// The printer status panel as `make run` shows it: the demo installation, then main()'s own
// start-up path. The demo printer's executing-job tab holds its status panel with the tabs of a
// roll-media printer on the File port; a media width entered there is in the saved set-up at
// once; bringing the media status forward selects the printer's tab and its media tab.
#include "DemoInstallation.h"
#include "TestSupport.h"

#include "printers/ui/AbMediaPanel.h"
#include "printers/ui/AbPrnStatPanel.h"
#include "program/ProgramWiring.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/StartupUi.h"
#include "shell/ui/TalvorMainWindow.h"

#include "engine/JobControler.h"
#include "engine/ui/ExecJobPanel.h"

#include "settings/AbPrnStatControler.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PrnStatControlers.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "foundation/IfMessagePresenter.h"
#include "foundation/MsgIssue.h"
#include "foundation/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <mutex>

namespace kelp::startuptest::panelstart {
namespace {

// Every question answered yes; the texts kept for the failure messages.
class PanelStartPresenter final : public foundation::IfMessagePresenter {
public:
    PanelStartPresenter() : i_pPrevious(setInstance(this)) {}
    ~PanelStartPresenter() override { setInstance(i_pPrevious); }
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l << text;
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l << text;
        return foundation::MsgIssue::YES_OPTION;
    }
    QString said() const
    {
        std::scoped_lock guard(i_oLock);
        return i_sText_l.join(QLatin1Char('\n'));
    }

private:
    IfMessagePresenter *i_pPrevious;
    mutable std::mutex i_oLock;
    QStringList i_sText_l;
};

class PrinterPanelStartTest : public ::testing::Test {
protected:
    PrinterPanelStartTest()
        : i_oRegistry("KELP_REGISTRY", store("registry.json")),
          i_oServices("KELP_SERVICES", store("services.json")),
          i_oDrivers("KELP_DRIVERS", store("drivers.json")),
          i_oShares("KELP_SHARES", store("shares.json")),
          i_oSim("KELP_PRINTER_SIM", store("PrinterSim")),
          i_oInstall("KELP_INSTALL_DIR", i_oDemo.path())
    {
    }

    QString store(const char *name) const
    {
        return i_oStore.path() + QLatin1Char('/') + QString::fromLatin1(name);
    }

    void makeDemoInstallation() { startuptest::makeDemoInstallation(i_oDemo.path()); }

    void snap(QWidget *window, const char *name) { snapWindow(window, QString::fromLatin1(name)); }

    void runSteps();

    QTemporaryDir i_oDemo;
    QTemporaryDir i_oStore;
    test::ScopedEnv i_oRegistry;
    test::ScopedEnv i_oServices;
    test::ScopedEnv i_oDrivers;
    test::ScopedEnv i_oShares;
    test::ScopedEnv i_oSim;
    test::ScopedEnv i_oInstall;
    PanelStartPresenter *i_pPresenter = nullptr;
};

void PrinterPanelStartTest::runSteps()
{
    ASSERT_TRUE(test::waitUntil([] { return shell::MainWindowHolder::getInstance().exists(); }))
        << test::str(i_pPresenter->said());
    auto *window = dynamic_cast<shell::TalvorMainWindow *>(
        shell::MainWindowHolder::getInstance().getWindow());
    ASSERT_NE(window, nullptr);
    window->resize(1280, 800);
    const QList<int> printers = window->getPrinterNos();
    ASSERT_FALSE(printers.isEmpty());
    const int printerNo = printers.first();

    // The demo printer's executing-job tab holds the panel its status controller made.
    settings::AbPrnStatControler *status =
        settings::PrnStatControlers::getInstance().getControler(printerNo);
    ASSERT_NE(status, nullptr);
    auto *statusPanel = qobject_cast<printers::AbPrnStatPanel *>(status->getStatusView());
    ASSERT_NE(statusPanel, nullptr);
    engine::ExecJobPanel *tab = window->getPrinterPanel(printerNo);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isAncestorOf(statusPanel));
    // A roll-media printer on the File port: media and ink, nothing to refresh.
    EXPECT_EQ(statusPanel->getTabKeys(),
              (QStringList{QStringLiteral("pl___c203"), QStringLiteral("pl___t102")}));
    EXPECT_FALSE(statusPanel->getRefreshButton()->isEnabled());
    // Why: the File port reads no status, which the panel says beside the button.
    ASSERT_NE(statusPanel->getNoStatusLabel(), nullptr);
    EXPECT_TRUE(statusPanel->getNoStatusLabel()->isVisibleTo(statusPanel));
    EXPECT_FALSE(statusPanel->getNoStatusLabel()->text().isEmpty());
    // Wide enough to read, not a sliver beside the job table.
    QCoreApplication::processEvents();
    EXPECT_GE(statusPanel->width(), statusPanel->sizeHint().width());
    EXPECT_GE(statusPanel->width(), 200);
    EXPECT_EQ(statusPanel->getTabbedPane()->tabText(0), QStringLiteral("Media"));

    // An entered width goes into the saved set-up at once, where the next start reads it.
    auto *media = qobject_cast<printers::AbMediaPanel *>(
        statusPanel->getTabPanel(QString::fromLatin1(printers::AbPrnStatPanel::PNL_MDA)));
    ASSERT_NE(media, nullptr);
    media->getSpinner(printers::AbMediaPanel::SPN_WIDTH)->getSpinner()->setLength(1200);
    QCoreApplication::processEvents();
    const auto setup = status->getSetupProperty();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->getDouble(QString::fromLatin1(settings::AbPropPrnSetup::KEY_USER_MEDIA_WIDTH)),
              1200.0);
    QFile saved(setup->getPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("UserMediaWidth=1200"));

    // Bringing the media status forward selects the printer's tab and its media tab.
    statusPanel->changeCurrentTab(QString::fromLatin1(printers::AbPrnStatPanel::PNL_INK));
    window->getTabbedPane()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    status->showMediaStatusView();
    ASSERT_TRUE(test::waitUntil([&] {
        return window->getTabbedPane()->currentWidget() == tab
            && statusPanel->getCurrentPanel() == media;
    }));
    snap(window, "printer-panel-started");
}

TEST_F(PrinterPanelStartTest, TheDemoPrinterShowsItsStatusPanelInItsExecutingTab)
{
    makeDemoInstallation();
    if (HasFatalFailure())
        return;
    program::ProgramWiring::install();
    PanelStartPresenter presenter;
    i_pPresenter = &presenter;
    {
        shell::StartupUi startup;
        QTimer::singleShot(0, [&] {
            runSteps();
            QCoreApplication::exit(0);
        });
        startup.exec({});
        engine::JobControler::getInstance().cancelAllJobs();
    }
    foundation::ThreadOwner::getInstance().stopAll();
    i_pPresenter = nullptr;
}

} // namespace
} // namespace kelp::startuptest::panelstart
