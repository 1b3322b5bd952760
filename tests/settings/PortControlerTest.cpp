// The port access of the printers: controllers per printer, each job's own copy of the port
// settings with its command or dump file, and the start-up's port checks against the simulated
// IEEE 1394 and USB 2.0 printers of the port manager stand-in.
#include "AppSettingsTestSupport.h"

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/IfVqxFileAppointer.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"
#include "settings/PortUtil.h"
#include "settings/PropPort1394.h"
#include "settings/PropPortFile.h"
#include "settings/PropPortUsb2.h"

#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/PortManage.h"
#include "foundation/native/IfPrinterEnv.h"

#include "TestPrinterEnv.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include <map>

namespace kelp::settings::appsettingstest {
namespace {

using foundation::OutPortLiteral;
using kelp::test::str;

// The printer registry as far as the port access asks it.
class FakeModelControler final : public AbModelControler {
public:
    // Keyed by printer number and filled directly by the tests; the map keeps its keys ascending,
    // so getPrinterNoIterator() lists the numbers in rising order.
    std::map<int, std::shared_ptr<const foundation::IfPrinterEnv>> oPrinter_m;
    // The stored table itself is handed out, not a copy, so a test can compare pointers and notice
    // when a job has altered the shared settings.
    std::map<int, std::shared_ptr<AbPropOutPort>> oPort_m;

    std::shared_ptr<const foundation::IfPrinterEnv> getPrinter(int printerNo) const override
    {
        // A lookup with find() leaves the map as it is, and an unknown number gives null.
        const auto found = oPrinter_m.find(printerNo);
        return found == oPrinter_m.end() ? nullptr : found->second;
    }
    QList<int> getPrinterNoIterator() const override
    {
        QList<int> numbers;
        for (const auto &entry : oPrinter_m)
            numbers.append(entry.first);
        return numbers;
    }
    int getPrinterNo(const QString &) const override { return -1; }
    std::shared_ptr<AbPropModel> getModelProperty(int) const override { return nullptr; }
    std::shared_ptr<AbPropModel> getModelProperty(const QString &, const QString &) const override
    {
        return nullptr;
    }
    std::shared_ptr<AbPropOutPort> getCurrentPortProperty(int printerNo) const override
    {
        const auto found = oPort_m.find(printerNo);
        return found == oPort_m.end() ? nullptr : found->second;
    }
    std::shared_ptr<AbPropOutPort> getPortProperty(int printerNo, int portCode) const override
    {
        // Only the printer's current port is known here, so any other kind gives null: with a USB
        // 2.0 table filed for printer 1, asking for PORT_1394 finds nothing.
        const auto port = getCurrentPortProperty(printerNo);
        return port && port->queryPortCode() == portCode ? port : nullptr;
    }
    std::shared_ptr<const PrinterEnv> getPrinterEnv(int) const override { return nullptr; }
    QString getModelName(const QString &, const QString &, const QString &) const override
    {
        return QString();
    }
    int getFirstPrinterNo(const QString &, const QString &, const QString &) const override
    {
        return -1;
    }
};

// Answers the question for a command file from a preset value instead of a dialog, and counts how
// often it was asked, so a test can also prove that no question came up.
class ScriptedAppointer final : public IfVqxFileAppointer {
public:
    // Empty until a test sets it, and an empty answer plays the cancelled choice.
    std::optional<QString> oAnswer;
    int iAsked = 0;
    std::optional<QString> show(int) override
    {
        ++iAsked;
        return oAnswer;
    }
};

// Registers printer 1 without a port; each test that needs one files its own table in oPort_m. The
// controllers, port manager, model controler and appointer are process-wide, so they are set up
// before and cleared after each test to keep one test's state out of the next.
class PortControlerTest : public AppSettingsFixture {
protected:
    PortControlerTest()
        : i_oPorts("KELP_PORTS", i_oDir.path() + QStringLiteral("/Ports.json"))
    {
        // The texts of the port checks, so the shown errors can be told apart.
        QFile table(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        // Appended, so texts already in the table stay available beside the ones added here.
        EXPECT_TRUE(table.open(QIODevice::Append));
        table.write("EJ0_PRN003_1394IF_2CONNENT=Doubled 1394.\n"
                    "AJ0_PRN004_1394IF_1CONNECT=Connect once.\n"
                    "AJ1_PRN006_1394_MULTI_DVR_VUP=Driver {0} needed.\n"
                    "EJ0_PRN007_USB2_SAME_NAME=Same USB name.\n"
                    "AJ0_PRN008_USB2_UNIQUE_NAME=Rename.\n");
        table.close();
        // Reset only after the table is closed, so the localizer's next read finds the complete
        // texts.
        foundation::MsgLocalizer::resetForTest();
        PortControlers::disposeInstance();
        foundation::PortManage::disposeInstance();
        // The name VX-1 matters beyond the lookup: the dump files of this printer's jobs are named
        // after it.
        i_oModel.oPrinter_m[1] = std::make_shared<test::TestPrinterEnv>(
            QStringLiteral("VX-1"), QStringLiteral("0102"), QStringLiteral("01"));
        Controlers::setModelControler(&i_oModel);
        IfVqxFileAppointer::setInstance(&i_oAppointer);
    }
    ~PortControlerTest() override
    {
        // The registered pointers lead to members of this fixture. This body runs before the
        // members are destroyed, so clearing them here leaves no global pointer to a dead object.
        IfVqxFileAppointer::setInstance(nullptr);
        Controlers::setModelControler(nullptr);
        PortControlers::disposeInstance();
        foundation::PortManage::disposeInstance();
    }

    // The simulated printers: (port code, name, port number, bus).
    void connect(std::initializer_list<std::tuple<int, const char *, const char *, const char *>> devices)
    {
        // Each call writes the complete device list anew, so connect({}) stands for unplugging
        // everything.
        QJsonArray list;
        for (const auto &[code, name, portNo, bus] : devices) {
            QJsonObject device{{"PortCode", code},
                               {"PrinterName", QString::fromUtf8(name)},
                               {"PortNo", QString::fromUtf8(portNo)}};
            // An empty bus text leaves the key out altogether, which describes a device that
            // reports no bus.
            if (*bus)
                device.insert(QStringLiteral("Bus"), QString::fromUtf8(bus));
            // Only USB 2.0 devices carry device paths, built from the printer name: VY gets
            // /dev/stat-VY and /dev/plot-VY.
            if (code == OutPortLiteral::PORT_USB2) {
                device.insert(QStringLiteral("StatPath"), QStringLiteral("/dev/stat-") + name);
                device.insert(QStringLiteral("PlotPath"), QStringLiteral("/dev/plot-") + name);
            }
            list.append(device);
        }
        textproptest::writeBytes(i_oDir.path() + QStringLiteral("/Ports.json"),
                                 QJsonDocument(QJsonObject{{"devices", list}}).toJson());
    }
    void record1394Driver(const char *version)
    {
        // The driver version is filed under PRNFWP.SYS, next to the table's own _VERSION entry,
        // which takes the current MY_VERSION.
        writeTable(binPath(QStringLiteral("Version.properties")), QStringLiteral("Versions"),
                   {{QStringLiteral("_VERSION"), QString::fromLatin1(PropVersion::MY_VERSION)},
                    {QStringLiteral("PRNFWP.SYS"), QString::fromLatin1(version)}});
        // Drops the loaded version table, so the next check reads the file just written and not an
        // earlier version.
        PropVersion::disposeInstance();
    }
    QStringList errors() const { return i_oPresenter.messages(); }

    // Initialised from the base fixture's folder, which already exists at this point, and before
    // the constructor body drops the old port manager.
    textproptest::EnvGuard i_oPorts;
    FakeModelControler i_oModel;
    ScriptedAppointer i_oAppointer;
};

TEST_F(PortControlerTest, ControlersAreFiledUnderTwoDigitPrinterKeys)
{
    EXPECT_EQ(PortControlers::queryPrinterKey(7), QStringLiteral("07"));
    EXPECT_EQ(PortControlers::queryPrinterKey(12), QStringLiteral("12"));
    PortControlers &controlers = PortControlers::getInstance();
    // Asking whether a controller exists does not create one; the first getControler() does, and
    // later calls return that same object until it is disposed.
    EXPECT_FALSE(controlers.isExistControler(7));
    const auto first = controlers.getControler(7);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPrinterNo(), 7);
    EXPECT_EQ(controlers.getControler(7), first);
    EXPECT_TRUE(controlers.isExistControler(7));
    controlers.disposeControler(7);
    EXPECT_FALSE(controlers.isExistControler(7));
    // After disposal the same number gets a new controller, so code that keeps the old one no
    // longer shares it with later callers.
    EXPECT_NE(controlers.getControler(7), first);
}

TEST_F(PortControlerTest, AutoFileNameNamesEachJobsFileAfterTheTime)
{
    auto port = std::make_shared<PropPortFile>();
    port->set(QStringLiteral("Directory"), QStringLiteral("/data/out"));
    port->set(QStringLiteral("AutoFileName"), true);
    i_oModel.oPort_m[1] = port;
    const auto controler = PortControlers::getInstance().getControler(1);

    // The job's settings are a separate object of the same class; the time-based name is put into
    // this copy only.
    const auto job = std::dynamic_pointer_cast<PropPortFile>(controler->getJobPortProperty());
    ASSERT_TRUE(job);
    EXPECT_NE(job.get(), port.get());
    // The time of the run cannot be foreseen, so only the shape is checked: 8, 6 and 3 digits, as
    // in 20240131_142530_007.vqx.
    static const QRegularExpression name(
        QStringLiteral("^/data/out/\\d{8}_\\d{6}_\\d{3}\\.vqx$"));
    EXPECT_TRUE(name.match(job->queryVqxFilePath()).hasMatch()) << str(job->queryVqxFilePath());
    EXPECT_EQ(port->queryVqxFilePath(), QStringLiteral("/data/out/Default.vqx"))
        << "the printer's own settings keep their name";
    // With an automatic name there is nothing to choose, so the appointer must stay unasked.
    EXPECT_EQ(i_oAppointer.iAsked, 0);
    EXPECT_FALSE(controler->isStatusActive());
    EXPECT_FALSE(controler->isCommandActive());
}

TEST_F(PortControlerTest, ChosenCommandFileOrNoJobWhenCancelled)
{
    auto port = std::make_shared<PropPortFile>();
    i_oModel.oPort_m[1] = port;
    const auto controler = PortControlers::getInstance().getControler(1);

    // No answer is set yet, which counts as cancelled: the question is asked once and there is no
    // job.
    EXPECT_EQ(controler->getJobPortProperty(), nullptr);
    EXPECT_EQ(i_oAppointer.iAsked, 1);
    i_oAppointer.oAnswer = QStringLiteral("/chosen/job.vqx");
    const auto job = std::dynamic_pointer_cast<PropPortFile>(controler->getJobPortProperty());
    ASSERT_TRUE(job);
    EXPECT_EQ(job->queryVqxFilePath(), QStringLiteral("/chosen/job.vqx"));
    // The chosen path went into the job's copy; the printer's table still gives the default name,
    // here without a directory in front.
    EXPECT_EQ(port->queryVqxFilePath(), QStringLiteral("/Default.vqx"));

    // The controller looks the port up at each request, so the removal takes effect on the
    // existing object. An answer is still set, so this null comes from the missing port and not
    // from a cancelled choice.
    i_oModel.oPort_m.erase(1);
    EXPECT_EQ(controler->getJobPortProperty(), nullptr);
    EXPECT_EQ(controler->getCurrentPortProperty(), nullptr);
}

TEST_F(PortControlerTest, EachJobGetsItsOwnDumpFileFromTheRotatingIndex)
{
    auto port = std::make_shared<PropPortUsb2>();
    // Three files in rotation: the four jobs below get index 0, 1, 2 and then 0 again, so the
    // fourth reuses the first one's file name.
    port->set(QStringLiteral("MaxFileOutput"), 3);
    i_oModel.oPort_m[1] = port;
    const auto controler = PortControlers::getInstance().getControler(1);
    const QString tmp = i_pEnv->queryTmpDir_();

    // All jobs are collected before any is checked. If they shared one settings object, every
    // entry would show the last name, VX-1_0.vqx, and the comparison would fail.
    std::vector<std::shared_ptr<AbPropOutPort>> jobs;
    for (int i = 0; i < 4; ++i)
        jobs.push_back(controler->getJobPortProperty());
    const QStringList expected{tmp + "VX-1_0.vqx", tmp + "VX-1_1.vqx", tmp + "VX-1_2.vqx",
                               tmp + "VX-1_0.vqx"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto *dump = dynamic_cast<IfVqxDebugPortProperty *>(jobs[size_t(i)].get());
        ASSERT_TRUE(dump);
        EXPECT_NE(jobs[size_t(i)].get(), port.get());
        EXPECT_EQ(dump->queryVqxFilePath(), expected[i]);
    }
    EXPECT_EQ(port->queryVqxFilePath(), QString()) << "the shared settings are left alone";
    // A USB 2.0 port has both the status and the command side active, unlike the file port, which
    // has neither.
    EXPECT_TRUE(controler->isStatusActive());
    EXPECT_TRUE(controler->isCommandActive());
    EXPECT_EQ(controler->getPortProperty(OutPortLiteral::PORT_USB2), port);
    EXPECT_EQ(controler->getPortProperty(OutPortLiteral::PORT_1394), nullptr);
}

TEST_F(PortControlerTest, RepeatedIeee1394BusFailsTheStartUpCheck)
{
    // A driver recent enough to pass, so the repeated bus is the only problem left to report.
    record1394Driver("2.00.1234");
    // The port numbers differ and only the bus node-1 repeats, so it is the bus that decides.
    connect({{OutPortLiteral::PORT_1394, "VX-1", "0001", "node-1"},
             {OutPortLiteral::PORT_1394, "VX-1", "0002", "node-1"}});
    EXPECT_FALSE(PortUtil::checkAllPortProblem());
    // Both texts, the problem and the advice, arrive in a single message.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QLatin1String("Doubled 1394.")));
    EXPECT_TRUE(errors().first().contains(QLatin1String("Connect once.")));

    // The service switch lets the program run with it.
    i_oPresenter.forget();
    writeTable(path(QStringLiteral("Debug.properties")), QStringLiteral("Debug setting"),
               {{QStringLiteral("_VERSION"), QString::fromLatin1(PropDebug::MY_VERSION)},
                {QStringLiteral("Ignore1394BusRepetition"), QStringLiteral("true")}});
    // The debug settings may already be loaded, so they are dropped to make the switch just
    // written count; the connected devices stay as they were.
    PropDebug::disposeInstance();
    EXPECT_TRUE(PortUtil::checkAllPortProblem());
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(PortControlerTest, PortChecksOfEachKind)
{
    const struct {
        const char *name;
        const char *driver; // nullptr: no version recorded
        std::vector<std::tuple<int, const char *, const char *, const char *>> devices;
        bool ok;
        // With nullptr the case expects no message at all; otherwise exactly one message
        // containing this text.
        const char *error;
    } cases[] = {
        {"nothing connected, driver never read", nullptr, {}, true, nullptr},
        {"one 1394 printer, old driver", "1.99", {{OutPortLiteral::PORT_1394, "A", "1", ""}},
         false, "Driver 2.00 needed."},
        {"driver 2.00", "2.00", {{OutPortLiteral::PORT_1394, "A", "1", ""}}, true, nullptr},
        {"driver 2.10.5", "2.10.5",
         {{OutPortLiteral::PORT_1394, "A", "1", ""}, {OutPortLiteral::PORT_1394, "B", "2", ""}},
         true, nullptr},
        {"two USB 2.0 printers, one name", nullptr,
         {{OutPortLiteral::PORT_USB2, "VX", "1", ""}, {OutPortLiteral::PORT_USB2, "VX", "2", ""}},
         false, "Same USB name."},
        {"two USB 2.0 printers, two names", nullptr,
         {{OutPortLiteral::PORT_USB2, "VX", "1", ""}, {OutPortLiteral::PORT_USB2, "VY", "2", ""}},
         true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPresenter.forget();
        // Without removing the file and dropping the loaded table, a case with no recorded driver
        // would inherit the version of the case before it.
        QFile::remove(binPath(QStringLiteral("Version.properties")));
        PropVersion::disposeInstance();
        if (c.driver)
            record1394Driver(c.driver);
        QJsonArray list;
        // Clears the devices of the previous case, and is what the case with nothing connected
        // runs on.
        textproptest::writeBytes(i_oDir.path() + QStringLiteral("/Ports.json"), "{}");
        // Written out here because connect() takes an initializer_list and cannot accept the
        // vector of a case.
        if (!c.devices.empty()) {
            QJsonArray devices;
            for (const auto &[code, name, portNo, bus] : c.devices)
                devices.append(QJsonObject{{"PortCode", code},
                                           {"PrinterName", QString::fromUtf8(name)},
                                           {"PortNo", QString::fromUtf8(portNo)}});
            textproptest::writeBytes(i_oDir.path() + QStringLiteral("/Ports.json"),
                                     QJsonDocument(QJsonObject{{"devices", devices}}).toJson());
        }
        // Version 1.99 lies below the needed 2.00 and fails, while 2.10.5 counts as 2.1 and
        // passes. The USB 2.0 cases have no driver recorded, so the one with two names also shows
        // that the version matters only with a 1394 printer connected.
        EXPECT_EQ(PortUtil::checkAllPortProblem(), c.ok);
        if (c.error) {
            ASSERT_EQ(errors().size(), 1);
            EXPECT_TRUE(errors().first().contains(QString::fromLatin1(c.error)))
                << str(errors().first());
        } else {
            EXPECT_TRUE(errors().isEmpty()) << str(errors().join(u'|'));
        }
    }
}

TEST_F(PortControlerTest, FailedEnumerationFailsChecksAndRefresh)
{
    // A printer is connected, so the failures below come from the enumeration call and not from an
    // empty list.
    connect({{OutPortLiteral::PORT_USB2, "VX", "1", ""}});
    textproptest::EnvGuard fail("KELP_VEX_FAIL", QStringLiteral("VexPortMgr7.enumPorts"));
    // Fails although no 1394 printer is listed: a check that cannot enumerate the ports must not
    // report them as fine.
    EXPECT_FALSE(PortUtil::checkPortProblem(OutPortLiteral::PORT_1394));
    foundation::PortRecords records;
    EXPECT_FALSE(PortUtil::enumPrinterPorts(records));
    EXPECT_FALSE(PortControlers::getInstance().refreshPorts());
    // After the failed refresh no record is there to search, so even the connected VX has no path.
    EXPECT_EQ(PortControlers::getInstance().getUsb2StatusPath(QStringLiteral("VX")), QString(""));
    // Kinds without checks pass.
    EXPECT_TRUE(PortUtil::checkPortProblem(OutPortLiteral::PORT_FILE));
}

TEST_F(PortControlerTest, Usb2DevicePathsComeFromTheEnumeration)
{
    // The 1394 printer comes first and shares the name VX but has no paths, so a lookup by name
    // alone would stop at the wrong record; the port kind has to match too.
    connect({{OutPortLiteral::PORT_1394, "VX", "0001", ""},
             {OutPortLiteral::PORT_USB2, "VX", "1", ""},
             {OutPortLiteral::PORT_USB2, "VY", "2", ""}});
    PortControlers &controlers = PortControlers::getInstance();
    ASSERT_TRUE(controlers.refreshPorts());
    EXPECT_EQ(controlers.getPortRecords().size(), 3);
    EXPECT_EQ(controlers.getUsb2StatusPath(QStringLiteral("VY")), QStringLiteral("/dev/stat-VY"));
    EXPECT_EQ(controlers.getUsb2PlotPath(QStringLiteral("VX")), QStringLiteral("/dev/plot-VX"));
    // An unknown printer name gives an empty path, not an error.
    EXPECT_EQ(controlers.getUsb2PlotPath(QStringLiteral("nobody")), QStringLiteral(""));

    PropPortUsb2 port;
    // The port object finds its device paths through its PrinterName, so the name must be set
    // before the first query.
    port.set(QStringLiteral("PrinterName"), QStringLiteral("VY"));
    EXPECT_EQ(port.queryStatusDevicePath(), QStringLiteral("/dev/stat-VY"));
    EXPECT_EQ(port.queryPlotDevicePath(), QStringLiteral("/dev/plot-VY"));
    // Cached: a later unplug does not change the answer of this object.
    connect({});
    EXPECT_EQ(port.queryStatusDevicePath(), QStringLiteral("/dev/stat-VY"));
}

TEST(PortUtilTest, DriverVersionTextReadsUpToItsSecondPoint)
{
    const std::vector<std::pair<QString, double>> cases{
        {QStringLiteral("2.00.1234"), 2.0}, {QStringLiteral("1.5"), 1.5},
        {QStringLiteral("3"), 3.0},         {QStringLiteral("2.10.5.7"), 2.1},
        {QStringLiteral("abc"), 0.0},       {QString(), 0.0},
        {QStringLiteral(""), 0.0},          {QStringLiteral("1.99"), 1.99},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(str(text));
        EXPECT_DOUBLE_EQ(PortUtil::_getDriverVersion(text), expected);
    }
}

} // namespace
} // namespace kelp::settings::appsettingstest
