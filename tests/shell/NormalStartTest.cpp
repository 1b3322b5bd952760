// The normal start with one printer: the separate RIP service is stopped, the main window
// (a stand-in registered under the vendor's class name) takes over from the start window, and
// the Exit request then ends the program from a shut-down thread with the backups and the
// service started again.
#include "ShellTestSupport.h"

#include "foundation/IfMainWindow.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/AbHotControler.h"
#include "foundation/ClassUtil.h"
#include "foundation/logging/OutPortLiteral.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/ui/AbJobListPanel.h"
#include "shell/ui/TalvorMainWindow.h"
#include "settings/ClProfileControlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/SpProfileControlers.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtWidgets/QTabWidget>

#include <future>

namespace kelp::shell::shelltest {
namespace {

// Stands in for the vendor's main window: registers itself with the holder as the real one does.
class StandInMainWindow final : public foundation::IfMainWindow {
public:
    explicit StandInMainWindow(const QString &vendor) : IfMainWindow(vendor)
    {
        MainWindowHolder::getInstance().setWindow(this, &oPane);
    }
    ~StandInMainWindow() override { MainWindowHolder::getInstance().resetForTest(); }
    void showWarning(const QString &text) override { oPane.addMessage(text, QColor()); }
    void showAdvice(const QString &text) override { oPane.addMessage(text, QColor()); }
    RecordingPane oPane;
};

// The headless start whose main window is made through the class-by-name factory.
class MainWindowUi final : public IfStartupUi {
public:
    void initLookAndFeel() override {}
    QObject *openStartupWindow(const QString &) override
    {
        bOpen = true;
        return &oPane;
    }
    void closeStartupWindow() override { bOpen = false; }
    bool createMainWindow(const QString &vendor) override
    {
        oWindow = foundation::ClassUtil::createMainWindowInstance(vendor);
        return oWindow != nullptr;
    }
    bool openPrinterManageWindow() override { return false; }

    RecordingPane oPane;
    std::unique_ptr<foundation::IfMainWindow> oWindow;
    bool bOpen = false;
};

class NormalStartTest : public ShellFixture {
protected:
    void SetUp() override
    {
        const QString className = QStringLiteral("kelp.main.TalvorMainWindow");
        foundation::ClassRegistry::getInstance().unregisterClass(className);
        foundation::ClassRegistry::getInstance().registerMainWindow(
            className, [](const QString &vendor) {
                return std::make_unique<StandInMainWindow>(vendor);
            });
        VexKelp::setStartupUi(&i_oMainUi);
        // The print spooler is stopped and started around the hot folders' driver check.
        setServices(QJsonObject{
            {"RIPService", QJsonObject{{"displayName", "RIP Service"}, {"state", "running"}}},
            {"Spooler", QJsonObject{{"displayName", "Print Spooler"}, {"state", "running"}}}});
        ASSERT_TRUE(Prologue::envInit());
        settings::XmlEnv::getInstance()->setJobRootDirectory(root() + QStringLiteral("/Jobs"));
        ASSERT_TRUE(settings::XmlEnv::getInstance()->saveProperty());
        // The registry is loaded once a process and holds on to its model tables; the program
        // reads the environment document first, so the tables find their folder and are
        // complete. Loaded again here the same way, whatever an earlier test left in it.
        settings::ModelControler::getInstance().clear();
        ASSERT_TRUE(settings::ModelControler::getInstance().load());
        settings::ClProfileControlers::resetForTest();
        settings::SpProfileControlers::resetForTest();
        _reset();
        registerDemo(QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("00"),
                     QStringLiteral("Freestand RJ-0501 v01"));
    }
    // The one printer "Demo", number 1, of the model given, in place of any before.
    void registerDemo(const QString &code, const QString &subCode, const QString &innerCode,
                      const QString &model)
    {
        settings::ModelControler::getInstance().unregisterPrinter(1);
        auto printer = std::make_shared<settings::PrinterEnv>(
            1, QStringLiteral("Demo"), settings::ModelItem(code, subCode, innerCode, model));
        printer->setPortCode(foundation::OutPortLiteral::PORT_FILE);
        ASSERT_TRUE(settings::ModelControler::getInstance().registerPrinter(printer));
    }
    void TearDown() override
    {
        i_oMainUi.oWindow.reset();
        settings::ModelControler::getInstance().unregisterPrinter(1);
        foundation::ClassRegistry::getInstance().unregisterClass(
            QStringLiteral("kelp.main.TalvorMainWindow"));
    }

    MainWindowUi i_oMainUi;
};

TEST_F(NormalStartTest, HandsOverToTheMainWindowAndExitsInOrderFromAShutDownThread)
{
    ASSERT_EQ(start({}), std::nullopt) << test::str(i_oPresenter.texts().join('\n'));
    ASSERT_NE(i_oMainUi.oWindow, nullptr);
    EXPECT_TRUE(MainWindowHolder::getInstance().exists());
    EXPECT_FALSE(i_oMainUi.bOpen);
    EXPECT_EQ(service("RIPService")["state"].toString(), QStringLiteral("stopped"));
    EXPECT_TRUE(foundation::AppStat::getInstance().isSiroccoExist());
    const QStringList lines = i_oMainUi.oPane.lines();
    EXPECT_TRUE(lines.contains(foundation::MsgLocalizer::getString("IJ0_ENV054_CHK_PRN")));

    // The Exit command's request returns at once; a shut-down thread ends the program.
    std::promise<int> ended;
    Epilogue::getInstance().setEnder([&ended](int status) { ended.set_value(status); });
    bool disabled = false;
    Epilogue::getInstance().setWindowDisabler([&disabled] { disabled = true; });
    Epilogue::getInstance().exit(true);
    EXPECT_TRUE(disabled);
    std::future<int> status = ended.get_future();
    ASSERT_TRUE(test::waitMoving([&](int ms) {
        return status.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    }));
    EXPECT_EQ(status.get(), 0);
    Epilogue::getInstance().setWindowDisabler(nullptr);
    EXPECT_EQ(service("RIPService")["state"].toString(), QStringLiteral("running"));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Backup/AppEnv.xml")));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Backup/PRINTERs.lmare")));
}

TEST_F(NormalStartTest, OpensTheApplicationsMainWindowWithTheJobListAndThePrintersTab)
{
    foundation::ClassRegistry::getInstance().unregisterClass(
        QStringLiteral("kelp.main.TalvorMainWindow"));
    TalvorMainWindow::registerClasses();
    AbMainWindow::setShortPauses(true);
    ASSERT_EQ(start({}), std::nullopt) << test::str(i_oPresenter.texts().join('\n'));
    auto *window = dynamic_cast<TalvorMainWindow *>(i_oMainUi.oWindow.get());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(MainWindowHolder::getInstance().getWindow(), window);
    EXPECT_EQ(IfMainWindowMediator::getInstance(), window);
    ASSERT_EQ(window->getTabbedPane()->count(), 2);
    EXPECT_EQ(window->getTabbedPane()->widget(0), window->getListPanel());
    EXPECT_EQ(window->getTabbedPane()->widget(1)->objectName(), QStringLiteral("pl____p01"));
    // The start's messages went to the start window; the list's own to the main window.
    EXPECT_FALSE(i_oMainUi.oPane.lines().isEmpty());
    if (foundation::AbHotControler *hot = foundation::ClassUtil::getHotControlerInstance())
        hot->stopAllFolder();
    i_oMainUi.oWindow.reset();
    AbMainWindow::setShortPauses(false);
    foundation::ClassRegistry::getInstance().unregisterClass(
        QStringLiteral("kelp.main.HollinMainWindow"));
}

TEST_F(NormalStartTest, UnknownVendorAbortsAfterEveryCheck)
{
    EXPECT_EQ(start({"-v:other"}), 1);
    EXPECT_EQ(i_oMainUi.oWindow, nullptr);
    // Every check ran: the service was stopped, and the abort does not start it again.
    EXPECT_EQ(service("RIPService")["state"].toString(), QStringLiteral("stopped"));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/Backup")));
}

// A check of the normal start that fails ends the program with its own status: printers whose
// profiles are missing end it in order (0: the separate RIP service started again, the settings
// backed up), a port problem or a RIP service that does not stop abort it (1). A check that
// names its fault warns with that message.
struct FailedCheck {
    const char *name;
    enum What { MissingProfiles, MissingSeparationProfiles, PortProblem, ServiceKeepsRunning } what;
    int status;
    bool backedUp;
    const char *warning;
};

class NormalStartCheck : public NormalStartTest, public ::testing::WithParamInterface<FailedCheck> {};

TEST_P(NormalStartCheck, EndsTheProgramWithItsStatus)
{
    const FailedCheck &c = GetParam();
    test::ScopedEnv ports("KELP_PORTS", root() + QStringLiteral("/Ports.json"));
    test::ScopedEnv fail("KELP_VEX_FAIL", QString());
    QJsonArray devices;
    if (c.what == FailedCheck::PortProblem) {
        // Two USB 2.0 printers of one name.
        for (const char *portNo : {"1", "2"})
            devices.append(QJsonObject{{"PortCode", foundation::OutPortLiteral::PORT_USB2},
                                       {"PrinterName", "VX"},
                                       {"PortNo", portNo}});
    }
    ASSERT_TRUE(writeJsonFile(root() + QStringLiteral("/Ports.json"),
                              QJsonObject{{"devices", devices}}));
    // Only the RIP service refuses to stop: the print spooler, stopped later around the hot
    // folders' driver check, would end the start with the same status on its own.
    if (c.what == FailedCheck::ServiceKeepsRunning)
        fail.set(QStringLiteral("VexScmAccs7.stopService.RIPService"));
    if (c.what == FailedCheck::MissingProfiles) {
        // An inner model the profile database has no profile of.
        registerDemo(QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("99"),
                     QStringLiteral("Freestand RJ-0501 v99"));
    }
    if (c.what == FailedCheck::MissingSeparationProfiles) {
        // A model that separates colours, with its colour profiles installed and none of its
        // separation profiles.
        registerDemo(QStringLiteral("0102"), QStringLiteral("01"), QStringLiteral("00"),
                     QStringLiteral("Freestand RJ-0201 v01"));
        const QString database = root() + QStringLiteral("/Profile/Profile.mdb");
        ASSERT_TRUE(QFile::remove(database));
        ASSERT_TRUE(QFile::copy(
            test::fixturePath(QStringLiteral("profile/SeparationUninstalled.mdb")), database));
        QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    EXPECT_EQ(start({}), c.status) << test::str(i_oPresenter.texts().join('\n'));
    if (c.warning) {
        const QStringList lines = i_oMainUi.oPane.lines();
        EXPECT_TRUE(
            lines.contains(foundation::MsgLocalizer::getString(QString::fromLatin1(c.warning))))
            << test::str(lines.join('\n'));
    }
    EXPECT_EQ(i_oMainUi.oWindow, nullptr);
    EXPECT_EQ(service("RIPService")["state"].toString(), QStringLiteral("running"));
    EXPECT_EQ(QFileInfo::exists(root() + QStringLiteral("/Backup/AppEnv.xml")), c.backedUp);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, NormalStartCheck,
    ::testing::Values(
        FailedCheck{"MissingProfiles", FailedCheck::MissingProfiles, 0, true,
                    "EJ0_ENV011_NO_PROF_COLOR"},
        FailedCheck{"MissingSeparationProfiles", FailedCheck::MissingSeparationProfiles, 0, true,
                    "EJ0_ENV014_NO_PROF_SEPA"},
        FailedCheck{"PortProblem", FailedCheck::PortProblem, 1, false, nullptr},
        FailedCheck{"ServiceKeepsRunning", FailedCheck::ServiceKeepsRunning, 1, false, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kelp::shell::shelltest
