// The printer status panel as `make run` shows it: the demo installation, then main()'s own
// start-up path. The demo printer's executing-job tab holds its status panel with the tabs of a
// roll-media printer on the File port; a media width entered there is in the saved set-up at
// once; bringing the media status forward selects the printer's tab and its media tab.
#include "DemoProgramTest.h"

#include "printers/ui/AbMediaPanel.h"
#include "printers/ui/AbPrnStatPanel.h"

#include "engine/ui/ExecJobPanel.h"

#include "settings/AbPrnStatControler.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PrnStatControlers.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace kelp::startuptest::panelstart {
namespace {

class PrinterPanelStartTest : public DemoProgramTest {
protected:
    void runSteps();
};

void PrinterPanelStartTest::runSteps()
{
    started();
    if (HasFatalFailure())
        return;
    shell::TalvorMainWindow *window = i_pWindow;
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
    snapWindow(window, QStringLiteral("printer-panel-started"));
}

TEST_F(PrinterPanelStartTest, TheDemoPrinterShowsItsStatusPanelInItsExecutingTab)
{
    runProgram([this] { runSteps(); });
}

} // namespace
} // namespace kelp::startuptest::panelstart
