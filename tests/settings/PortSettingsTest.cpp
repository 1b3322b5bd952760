// Output-port settings files: first writes with their exact defaults and headers, the upgrade of
// the old "FileOutput" switch, the dump-file index, the derived queries, and the driver registry
// values that only a save may touch.
#include "AppSettingsTestSupport.h"

#include "settings/PropPort1284.h"
#include "settings/PropPort1394.h"
#include "settings/PropPortDialog.h"
#include "settings/PropPortFile.h"
#include "settings/PropPortNull.h"
#include "settings/PropPortPsvr.h"
#include "settings/PropPortUsb2.h"
#include "settings/PropPortUsbPara.h"
#include "settings/IfVqxHotFolder.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/RegistryLiteral.h"

#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace kelp::settings::appsettingstest {
namespace {

using foundation::OutPortLiteral;
using foundation::RegistryAccess;
using kelp::test::str;

// A settings table holds only text, so each number is stored in its decimal form: 4096 becomes
// "4096". The expected tables can then be compared directly with getString() and with the written
// file.
Table ints(std::initializer_list<std::pair<const char *, int>> values)
{
    Table table;
    for (const auto &[key, value] : values)
        table.insert(QString::fromLatin1(key), QString::number(value));
    return table;
}

// The table comes in by value, so the caller's copy stays as it was while this one grows. Keys and
// values are read as Latin-1, so a literal with characters outside that set would not arrive
// intact.
Table merged(Table table, std::initializer_list<std::pair<const char *, const char *>> texts)
{
    for (const auto &[key, value] : texts)
        table.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    return table;
}

// Both keys are used under HKEY_LOCAL_MACHINE. This one ends in LPT1, so it belongs to port number
// 1, which is also the default PortNo of a 1284 port.
const QString kDmaKey = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\PAR1284\\Parameters\\LPT1");
const QString kFwpKey = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\PrnFwp");

class PortSettingsTest : public AppSettingsFixture {
protected:
    // The dialog settings are one shared instance for the whole process. Disposing it before and
    // after each test makes getInstance() build a new one against the current temporary directory.
    // The destructor body runs before the base fixture is torn down, so the instance is gone
    // before the fixture's own members are.
    PortSettingsTest() { PropPortDialog::disposeInstance(); }
    ~PortSettingsTest() override { PropPortDialog::disposeInstance(); }

    // Only forms the path of printer 01's settings folder and creates nothing. A test that places
    // a file there by hand has to make the folder first.
    QString printerEnv() const { return i_oDir.path() + QStringLiteral("/Printer/01/Env"); }
    // The kind is the short text from the port description, so "Usb2" gives OutPortUsb2.properties
    // inside the folder of printer 01.
    QString portFile(const char *kind) const
    {
        return printerEnv() + QStringLiteral("/OutPort") + QString::fromLatin1(kind)
            + QStringLiteral(".properties");
    }
    // Reads the stored value straight from the registry instead of asking the port object, so a
    // test sees what was really written.
    qint32 dma() { return i_oRegistry.getDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, kDmaKey, "DMA"); }
    qint32 fwpTimeout()
    {
        return i_oRegistry.getDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, kFwpKey,
                                         "WriteDataTimeOut");
    }
    // Asks whether the entry exists at all. Tests that expect no write use this, so they do not
    // depend on what reading a missing entry returns.
    bool registryHas(const QString &key, const QString &entry)
    {
        return i_oRegistry.isExistEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key, entry);
    }
};

TEST_F(PortSettingsTest, FirstWriteHoldsExactDefaultsOfEveryKind)
{
    // These three entries belong to every kind. Each expected table starts from a copy of them,
    // and they count in the exact size check: Usb2 has 3 shared, 5 numeric and 5 text entries, 13
    // in all.
    const Table common = ints({{"VqxBuffers", 2}, {"VqxBufferLines", 16}, {"VqxTransWorkers", 2}});
    const struct {
        const char *kind;
        // A factory and not a finished object, because each kind is built twice: once with a null
        // directory and once bound to the printer's folder.
        std::function<std::unique_ptr<AbPropOutPort>(const QString &)> make;
        Table expected;
    } cases[] = {
        {"Usb2", [](const QString &d) { return std::make_unique<PropPortUsb2>(d); },
         merged([&] {
             // The lambda is called on the spot and works on its own copy, so the entries added
             // for one kind cannot leak into the next.
             Table t = common;
             t.insert(ints({{"OutBufSize", 4194304}, {"OutBufMin", 1048576},
                            {"OutBufMax", 4194304}, {"WriteTmOut", 3000}, {"MaxFileOutput", 0}}));
             return t;
         }(), {{"SyncMode", "false"}, {"FixedLengthTransfer", "true"}, {"ThroughputLog", "false"},
               {"PrinterName", ""}, {"_VERSION", "1.01"}})},
        {"1284", [](const QString &d) { return std::make_unique<PropPort1284>(d); },
         merged([&] {
             Table t = common;
             t.insert(ints({{"OutBufSize", 1048576}, {"OutBufMin", 4096}, {"OutBufMax", 1048576},
                            {"WriteTmOut", 180000}, {"PortNo", 1}, {"PortNoMin", 1},
                            {"PortNoMax", 3}}));
             return t;
         }(), {{"SyncMode", "true"}, {"FixedLengthTransfer", "false"}, {"ThroughputLog", "false"},
               {"UseECP", "true"}, {"UseDMA", "true"}, {"_VERSION", "1.03"}})},
        {"UsbPara", [](const QString &d) { return std::make_unique<PropPortUsbPara>(d); },
         merged([&] {
             Table t = common;
             // Size, minimum and maximum are all 4096 here, so the allowed range leaves a single
             // buffer size for this kind.
             t.insert(ints({{"OutBufSize", 4096}, {"OutBufMin", 4096}, {"OutBufMax", 4096},
                            {"PortNo", 1}, {"PortNoMin", 1}, {"PortNoMax", 999}}));
             return t;
         }(), {{"SyncMode", "true"}, {"FixedLengthTransfer", "false"}, {"ThroughputLog", "false"},
               {"_VERSION", "1.03"}})},
        {"File", [](const QString &d) { return std::make_unique<PropPortFile>(d); },
         merged([&] {
             Table t = common;
             t.insert(ints({{"OutBufSize", 1048576}, {"OutBufMin", 4096}, {"OutBufMax", 1048576}}));
             return t;
         }(), {{"SyncMode", "true"}, {"FixedLengthTransfer", "true"}, {"ThroughputLog", "false"},
               {"HotOut", "false"}, {"Directory", ""}, {"AutoFileName", "false"},
               {"_VERSION", "1.04"}})},
        {"Psvr", [](const QString &d) { return std::make_unique<PropPortPsvr>(d); },
         merged([&] {
             Table t = common;
             t.insert(ints({{"OutBufSize", 4194304}, {"OutBufMin", 1048576},
                            {"OutBufMax", 4194304}, {"MaxFileOutput", 0}, {"PortNo", 19960},
                            {"ConnectTmOut", 3000}, {"SoBufSize", 524288}}));
             return t;
         }(), {{"SyncMode", "false"}, {"FixedLengthTransfer", "true"}, {"ThroughputLog", "false"},
               {"PrinterName", ""}, {"HostName", ""}, {"_VERSION", "1.00"}})},
        {"1394", [](const QString &d) { return std::make_unique<PropPort1394>(d); },
         merged([&] {
             Table t = common;
             t.insert(ints({{"OutBufSize", 4194304}, {"OutBufMin", 1048576},
                            {"OutBufMax", 4194304}, {"MaxFileOutput", 0}}));
             return t;
         }(), {{"SyncMode", "false"}, {"FixedLengthTransfer", "true"}, {"ThroughputLog", "false"},
               {"DevicePortNo", ""}, {"_VERSION", "1.06"}})},
        {"Null", [](const QString &d) { return std::make_unique<PropPortNull>(d); },
         merged([&] {
             Table t = common;
             // No OutBufMin or OutBufMax is listed for this kind. The size comparison below would
             // fail if either one appeared.
             t.insert(ints({{"OutBufSize", 4194304}, {"Mbps", 0}, {"MaxFileOutput", 0}}));
             return t;
         }(), {{"SyncMode", "false"}, {"FixedLengthTransfer", "true"}, {"ThroughputLog", "false"},
               {"_VERSION", "1.01"}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const QString header =
            QStringLiteral("Output port(%1) setting").arg(QString::fromLatin1(c.kind));
        // In memory: the same defaults, no file.
        const auto tmpl = c.make(QString());
        // A null directory leaves the object without a path, and so without a file to write to.
        EXPECT_TRUE(tmpl->getPath().isNull());
        // The loop below walks only the expected keys, so it cannot notice an extra one. Comparing
        // the sizes first closes that gap.
        EXPECT_EQ(tmpl->getProperty().size(), c.expected.size());
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(tmpl->getString(it.key()), it.value()) << str(it.key());

        const auto bound = c.make(printerEnv());
        EXPECT_EQ(bound->getPath(), portFile(c.kind));
        // Compares raw bytes and not parsed values, so the header line and the layout of the file
        // have to match as well.
        EXPECT_EQ(textproptest::readBytes(portFile(c.kind)), fileBytes(header, c.expected));
        // The kind text used in the file name and header must equal the description registered for
        // the port's code.
        EXPECT_EQ(OutPortLiteral::getOutPortDesc(bound->queryPortCode()),
                  QString::fromLatin1(c.kind));
    }
    // The folder is not cleared between cases, so the files of all seven kinds are present. The
    // filter matches ".properties" anywhere in the name and therefore counts the backup copies
    // too: 7 files and 7 copies make 14.
    EXPECT_EQ(QDir(printerEnv()).entryList(QDir::Files).filter(".properties").size(), 14)
        << "each file with its backup copy";
}

TEST_F(PortSettingsTest, StatusAndCommandFlagsFollowTheKind)
{
    // The ports are built without a directory, so the flags come from the kind alone. Usb2, Psvr
    // and 1394 report status. File is the one kind in the table that answers false for both flags.
    const struct {
        std::unique_ptr<AbPropOutPort> port;
        int code;
        bool status;
        bool command;
    } cases[] = {
        {std::make_unique<PropPortUsb2>(), OutPortLiteral::PORT_USB2, true, true},
        {std::make_unique<PropPort1284>(), OutPortLiteral::PORT_1284, false, true},
        {std::make_unique<PropPortUsbPara>(), OutPortLiteral::PORT_USB_PARA, false, true},
        {std::make_unique<PropPortFile>(), OutPortLiteral::PORT_FILE, false, false},
        {std::make_unique<PropPortPsvr>(), OutPortLiteral::PORT_PSVR, true, true},
        {std::make_unique<PropPort1394>(), OutPortLiteral::PORT_1394, true, true},
        {std::make_unique<PropPortNull>(), OutPortLiteral::PORT_NULL, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.port->queryPortCode(), c.code);
        EXPECT_EQ(c.port->isStatusActive(), c.status);
        EXPECT_EQ(c.port->isCommandActive(), c.command);
        // A clone is a separate object of the same kind.
        const auto copy = c.port->cloneOutPort();
        ASSERT_TRUE(copy);
        // Dereferencing both pointers makes typeid compare the dynamic types, so a clone that came
        // back as another class would fail even though both are held through the same base.
        EXPECT_EQ(typeid(*copy), typeid(*c.port));
        // If the clone shared its values with the original, the original would now answer 1 too.
        // No default buffer size is 1, the smallest being 4096, so the check cannot fail by
        // chance.
        copy->set(QStringLiteral("OutBufSize"), 1);
        EXPECT_NE(c.port->queryOutBufSize(), 1);
    }
}

TEST_F(PortSettingsTest, OldFileOutputSwitchBecomesMaxFileOutput)
{
    // Three rules are covered: the old switch turned on becomes a maximum of 1, turned off becomes
    // 0, and a MaxFileOutput already stored wins over the switch, so "true" beside "3" stays 3.
    const struct {
        const char *name;
        const char *kind;
        const char *version;
        std::function<std::unique_ptr<AbPropOutPort>(const QString &)> make;
        Table stored;
        int expectedMax;
    } cases[] = {
        {"Usb2 1.00 on", "Usb2", "1.00", [](const QString &d) { return std::make_unique<PropPortUsb2>(d); },
         {{"FileOutput", "true"}}, 1},
        {"Usb2 1.00 off", "Usb2", "1.00", [](const QString &d) { return std::make_unique<PropPortUsb2>(d); },
         {{"FileOutput", "false"}}, 0},
        {"Usb2 1.00 keeps max", "Usb2", "1.00", [](const QString &d) { return std::make_unique<PropPortUsb2>(d); },
         {{"FileOutput", "true"}, {"MaxFileOutput", "3"}}, 3},
        {"1394 1.05 on", "1394", "1.05", [](const QString &d) { return std::make_unique<PropPort1394>(d); },
         {{"FileOutput", "true"}}, 1},
        {"1394 1.05 keeps max", "1394", "1.05", [](const QString &d) { return std::make_unique<PropPort1394>(d); },
         {{"FileOutput", "true"}, {"MaxFileOutput", "3"}}, 3},
        {"Null 1.00 on", "Null", "1.00", [](const QString &d) { return std::make_unique<PropPortNull>(d); },
         {{"FileOutput", "true"}}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share one file name, so an upgraded file or backup copy from the previous
        // case must not be there when the next old file is written. The folder goes too, which is
        // why it is made again below.
        QDir(printerEnv()).removeRecursively();
        Table stored = c.stored;
        stored.insert(QStringLiteral("_VERSION"), QString::fromLatin1(c.version));
        // Differs from the default of each kind tested, which is 4194304, so a loader that
        // replaced stored values with defaults would be caught.
        stored.insert(QStringLiteral("OutBufSize"), QStringLiteral("12345"));
        QDir().mkpath(printerEnv());
        writeTable(portFile(c.kind), QStringLiteral("old"), stored);

        // Construction alone loads, upgrades and writes back. The checks on the file below follow
        // with no call to saveProperty().
        const auto port = c.make(printerEnv());
        EXPECT_FALSE(port->containsKey(QStringLiteral("FileOutput")));
        EXPECT_EQ(port->getInteger(QStringLiteral("MaxFileOutput")), c.expectedMax);
        EXPECT_EQ(port->queryOutBufSize(), 12345) << "stored values survive the upgrade";
        const Table written = readTable(portFile(c.kind));
        EXPECT_FALSE(written.contains(QStringLiteral("FileOutput")));
        EXPECT_EQ(written.value(QStringLiteral("MaxFileOutput")), QString::number(c.expectedMax));
        // The file's version is compared with the object's own and not with a literal, so a later
        // version step needs no change here. The next check makes sure that it has left the old
        // one.
        EXPECT_EQ(written.value(QStringLiteral("_VERSION")), port->getString("_VERSION"));
        EXPECT_NE(written.value(QStringLiteral("_VERSION")), QString::fromLatin1(c.version));
    }
}

TEST_F(PortSettingsTest, DumpIndexRotatesThroughMaxFileOutput)
{
    PropPortUsb2 usb2;
    PropPort1394 fw;
    PropPortNull null;
    PropPortPsvr psvr;
    // The loop runs over the debug interface, while MaxFileOutput is set through AbPropOutPort.
    // The dynamic_cast reaches that other side of the same object, so both views act on one set of
    // values.
    for (IfVqxDebugPortProperty *port : std::initializer_list<IfVqxDebugPortProperty *>{
             &usb2, &fw, &null, &psvr}) {
        auto *settings = dynamic_cast<AbPropOutPort *>(port);
        SCOPED_TRACE(settings->queryPortCode());
        // The default limit is 0. That means no dump output, and the index answers 0 however often
        // it is asked.
        std::vector<int> zero;
        for (int i = 0; i < 3; ++i)
            zero.push_back(port->getVqxFileIndex());
        EXPECT_EQ(zero, (std::vector<int>{0, 0, 0}));
        EXPECT_FALSE(port->queryVqxFileOutput());
        // With a limit of 3 the index stays below 3 and then starts over, so five calls give 0, 1,
        // 2, 0, 1.
        settings->set(QStringLiteral("MaxFileOutput"), 3);
        EXPECT_TRUE(port->queryVqxFileOutput());
        std::vector<int> seen;
        for (int i = 0; i < 5; ++i)
            seen.push_back(port->getVqxFileIndex());
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
        port->setVqxFilePath(QStringLiteral("/tmp/x_1.vqx"));
        EXPECT_EQ(port->queryVqxFilePath(), QStringLiteral("/tmp/x_1.vqx"));
    }
}

TEST_F(PortSettingsTest, DumpIndexIsHandedOutOnceUnderConcurrency)
{
    PropPortUsb2 usb2;
    // Far above the 8000 indexes drawn here, so the counter cannot wrap. A repeated index can then
    // only come from two threads being handed the same one.
    usb2.set(QStringLiteral("MaxFileOutput"), 1000000);
    // The outer vector gets its full size before any thread starts, because the threads hold
    // references to its elements. Each thread appends only to its own list, so the lists need no
    // lock.
    std::vector<std::vector<int>> got(4);
    std::vector<std::thread> threads;
    for (auto &list : got)
        threads.emplace_back([&usb2, &list] {
            for (int i = 0; i < 2000; ++i)
                list.push_back(usb2.getVqxFileIndex());
        });
    // The lists may be read only after every thread has been joined.
    for (auto &thread : threads)
        thread.join();
    std::set<int> all;
    for (const auto &list : got)
        all.insert(list.begin(), list.end());
    // The two checks work together: 4 threads times 2000 calls give 8000 different values, and if
    // the highest is 7999, counting from 0, none was skipped or given twice.
    EXPECT_EQ(all.size(), 8000u);
    EXPECT_EQ(*all.rbegin(), 7999);
}

TEST_F(PortSettingsTest, DerivedQueries)
{
    PropPort1284 lpt;
    // The name is "LPT" followed by PortNo, which is 1 by default. It is formed on each query, so
    // setting 3 gives LPT3 at once.
    EXPECT_EQ(lpt.queryPortName(), QStringLiteral("LPT1"));
    lpt.set(QStringLiteral("PortNo"), 3);
    EXPECT_EQ(lpt.queryPortName(), QStringLiteral("LPT3"));
    EXPECT_EQ(lpt.queryWriteTimeout(), 180000);
    PropPortUsbPara para;
    para.set(QStringLiteral("PortNo"), 12);
    EXPECT_EQ(para.queryPortName(), QStringLiteral("USB12"));

    PropPort1394 fw;
    // While DevicePortNo is empty both paths are empty too, and not a device path with a gap in
    // the middle.
    EXPECT_EQ(fw.queryStatusDevicePath(), QStringLiteral(""));
    EXPECT_EQ(fw.queryPlotDevicePath(), QStringLiteral(""));
    fw.set(QStringLiteral("DevicePortNo"), QStringLiteral("0001a2b3"));
    // The stored text goes unchanged between the device name and the interface identifier. The
    // status and plot paths differ only in the device name, "Printer_Status" against "Printer".
    EXPECT_EQ(fw.queryStatusDevicePath(),
              QStringLiteral("\\\\?\\1394#TALVOR&Printer_Status#0001a2b3#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7}"));
    EXPECT_EQ(fw.queryPlotDevicePath(),
              QStringLiteral("\\\\?\\1394#TALVOR&Printer#0001a2b3#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7}"));

    PropPortPsvr psvr;
    psvr.setHostName(QStringLiteral("print.example"));
    psvr.setPortNo(9100);
    EXPECT_EQ(psvr.getHostName(), QStringLiteral("print.example"));
    EXPECT_EQ(psvr.getPortNo(), 9100);
    // Setting host and port leaves the other values alone, so the timeout and the socket buffer
    // size still answer their defaults.
    EXPECT_EQ(psvr.queryConnectTimeout(), 3000);
    EXPECT_EQ(psvr.querySoBufSize(), 524288);

    PropPortNull null;
    null.set(QStringLiteral("Mbps"), 80);
    EXPECT_EQ(null.querySimulatedMbps(), 80);
}

// Stands in for the hot folder lookup. It answers sDir for the printer-command folder number and
// nothing for other numbers. An unset sDir means that no such folder exists, and a test may change
// it at any moment.
class FixedHotFolder final : public IfVqxHotFolder {
public:
    std::optional<QString> sDir;
    std::optional<QString> queryHotDir(int no) const override
    {
        return no == VQX_HOT_FOLDER_NO ? sDir : std::nullopt;
    }
};

TEST_F(PortSettingsTest, CommandFileGoesToDirectoryOrHotFolder)
{
    FixedHotFolder hot;
    // The instance is held as a pointer to a local object, so it has to be cleared before that
    // object goes away.
    IfVqxHotFolder::setInstance(&hot);
    // Declared after the hot folder object and so destroyed before it, which clears the pointer in
    // time. This also happens when a failed assertion leaves the test early.
    struct Restore {
        ~Restore() { IfVqxHotFolder::setInstance(nullptr); }
    } restore;

    PropPortFile file;
    file.set(QStringLiteral("Directory"), QStringLiteral("/data/out"));
    // With no file name given, the command file is called Default.vqx.
    EXPECT_EQ(file.queryVqxFilePath(), QStringLiteral("/data/out/Default.vqx"));
    file.setVqxFileName(QStringLiteral("job.vqx"));
    EXPECT_EQ(file.queryVqxFilePath(), QStringLiteral("/data/out/job.vqx"));
    file.set(QStringLiteral("HotOut"), true);
    // No printer-command hot folder: "Directory" still answers.
    EXPECT_EQ(file.queryVqxFileDir(), QStringLiteral("/data/out"));
    // The folder is looked up on each query and not when HotOut is switched on, so this change
    // shows in the very next answer. The job name set earlier is kept.
    hot.sDir = QStringLiteral("/hot/vqx");
    EXPECT_EQ(file.queryVqxFilePath(), QStringLiteral("/hot/vqx/job.vqx"));
    // A full path given this way overrides both the folder and the file name.
    file.setVqxFilePath(QStringLiteral("/chosen/place.vqx"));
    EXPECT_EQ(file.queryVqxFilePath(), QStringLiteral("/chosen/place.vqx"));
    // Drops the chosen path and the job name, so the name is Default.vqx again. The answer still
    // comes from the hot folder, although a newly written file has HotOut off.
    file.setDefaults();
    EXPECT_EQ(file.queryVqxFilePath(), QStringLiteral("/hot/vqx/Default.vqx"));
}

TEST_F(PortSettingsTest, DriverRegistryValuesAreWrittenOnlyBySaves)
{
    // Templates: defaults in memory, registry untouched.
    { PropPort1284 lpt; PropPort1394 fw; }
    // Both templates have been built and destroyed by now, so neither step may write to the
    // registry.
    EXPECT_FALSE(registryHas(kDmaKey, QStringLiteral("DMA")));
    EXPECT_FALSE(registryHas(kFwpKey, QStringLiteral("WriteDataTimeOut")));

    // A template moved into the printer's folder and saved sets the drivers up.
    i_oRegistry.setDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, kFwpKey, "WriteDataTimeOut", 300);
    PropPort1284 lpt;
    PropPort1394 fw;
    // Setting the folder only binds the object to it. The check below confirms that the registry
    // is still untouched until saveProperty() runs.
    lpt.setDir(printerEnv());
    fw.setDir(printerEnv());
    EXPECT_FALSE(registryHas(kDmaKey, QStringLiteral("DMA")));
    ASSERT_TRUE(lpt.saveProperty());
    ASSERT_TRUE(fw.saveProperty());
    EXPECT_EQ(dma(), 3);
    // The registry holds ten times the number the port object works with: 500 stands for 50.0
    // here, and 30.0 is stored as 300 further down.
    EXPECT_EQ(fwpTimeout(), 500);
    EXPECT_DOUBLE_EQ(fw.getWriteDataTmout(), 50.0);

    // Loading a current file runs no defaults, so operator changes to the driver stay.
    i_oRegistry.setDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, kDmaKey, "DMA", 1);
    // Unlike the defaults, this setter reaches the registry at once, without a save.
    fw.setWriteDataTmout(30.0);
    EXPECT_EQ(fwpTimeout(), 300);
    { PropPort1284 again(printerEnv()); PropPort1394 fwAgain(printerEnv()); }
    EXPECT_EQ(dma(), 1);
    EXPECT_EQ(fwpTimeout(), 300);

    // An older file is upgraded and written back: the defaults ran, so the drivers are reset.
    Table stored = readTable(portFile("1394"));
    stored.insert(QStringLiteral("_VERSION"), QStringLiteral("1.05"));
    writeTable(portFile("1394"), QStringLiteral("old"), stored);
    { PropPort1394 upgraded(printerEnv()); }
    EXPECT_EQ(fwpTimeout(), 500);
    lpt.setDmaChannel(1, 2);
    EXPECT_EQ(lpt.getDmaChannel(1), 2);
}

TEST_F(PortSettingsTest, PortDialogFillsMissingKeysAndWritesThemOnSave)
{
    {
        // The first getInstance() writes the file with its defaults. The reference is confined to
        // this block because it must not be used once the instance has been disposed of.
        PropPortDialog &dialog = PropPortDialog::getInstance();
        EXPECT_EQ(readTable(path("PortDialog.properties")),
                  merged(ints({{"X", 0}, {"Y", 0}, {"Width", 300}, {"Height", 400}}),
                         {{"_VERSION", "1.00"}}));
        EXPECT_TRUE(textproptest::readBytes(path("PortDialog.properties"))
                        .startsWith("#Port dialog setting\r\n"));
        (void)dialog;
    }
    // Without this the next getInstance() would return the object already in memory and never read
    // the file written below.
    PropPortDialog::disposeInstance();
    // Height is left out while the version is current, so a missing key is tested apart from an
    // upgrade.
    writeTable(path("PortDialog.properties"), QStringLiteral("Port dialog setting"),
               merged(ints({{"X", 5}, {"Y", 6}, {"Width", 700}}), {{"_VERSION", "1.00"}}));
    PropPortDialog &dialog = PropPortDialog::getInstance();
    EXPECT_EQ(dialog.getInteger(QStringLiteral("Height")), 400);
    EXPECT_EQ(dialog.getInteger(QStringLiteral("Width")), 700);
    // Loading fills the gap in memory only. The file gets the key when saveProperty() runs.
    EXPECT_FALSE(readTable(path("PortDialog.properties")).contains(QStringLiteral("Height")));
    ASSERT_TRUE(dialog.saveProperty());
    EXPECT_EQ(readTable(path("PortDialog.properties")).value(QStringLiteral("Height")),
              QStringLiteral("400"));
}

} // namespace
} // namespace kelp::settings::appsettingstest
