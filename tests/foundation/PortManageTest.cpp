// The port manager wrapper over its stand-in: enumeration by port kind into the record list, and
// the two connection faults, driven by the simulated printers' table.
#include "FileOperationTestSupport.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/PortManage.h"
#include "foundation/native/PortRecords.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// The manager is a single shared instance, so it is disposed on both sides of a test. i_oPorts is
// set before the constructor body runs and still stands during the destructor body, so both
// disposals happen with the table path in place.
class PortManageTest : public fileoptest::FileOperationFixture {
protected:
    PortManageTest() : i_oPorts("KELP_PORTS", path("Ports.json")) { PortManage::disposeInstance(); }
    ~PortManageTest() override { PortManage::disposeInstance(); }

    // The ASSERT inside only leaves this helper: if the file can't be written, the failure is
    // recorded but the calling test goes on.
    void table(const QByteArray &json) { ASSERT_TRUE(fileoptest::writeFile(path("Ports.json"), json)); }

    nativetest::EnvGuard i_oPorts;
};

TEST_F(PortManageTest, EnumerationAppendsTheRecordsOfOneKind)
{
    table(R"({"devices": [
        {"PortCode": 65800002, "PrinterName": "VX-300", "PortNo": "1",
         "StatPath": "/dev/s1", "PlotPath": "/dev/p1"},
        {"PortCode": 13940000, "PrinterName": "VX-540", "PortNo": "0001a2b3"},
        {"PortCode": 65800002, "PrinterName": "VX-301", "PortNo": "2",
         "StatPath": "/dev/s2", "PlotPath": "/dev/p2"}]})");
    PortManage &manage = PortManage::getInstance();
    PortRecords records;
    // Two of the three devices are of the USB 2.0 kind. The 1394 printer between them is skipped,
    // so VX-301 lands at index 1.
    ASSERT_EQ(manage.enumPorts(OutPortLiteral::PORT_USB2, records), 0);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.getRecord(1).getInteger("PortCode"), OutPortLiteral::PORT_USB2);
    EXPECT_EQ(records.getRecord(1).getString("PrinterName"), QStringLiteral("VX-301"));
    EXPECT_EQ(records.getRecord(1).getString("PlotPath"), QStringLiteral("/dev/p2"));
    // The list is passed on without being cleared: the one 1394 printer is added behind the two
    // records already there, at index 2.
    ASSERT_EQ(manage.enumPorts(OutPortLiteral::PORT_1394, records), 0);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.getRecord(2).getString("PortNo"), QStringLiteral("0001a2b3"));
    // A field the table leaves out is absent from the record, not present with an empty value.
    EXPECT_FALSE(records.getRecord(2).containsKey("StatPath"));
    EXPECT_EQ(manage.checkUsb2PrinterNameRepetition(), 0);
    EXPECT_EQ(manage.check1394BusRepetition(), 0);

    records.removeRecord(0);
    // Removing index 0 moves the others up, and getRecord() without an index then gives VX-301,
    // the new first record.
    EXPECT_EQ(records.getRecord().getString("PrinterName"), QStringLiteral("VX-301"));
    // An index past the end gives a default record instead of failing; two records are left here.
    EXPECT_EQ(records.getRecord(7), PortRecord());
    records.clear();
    EXPECT_EQ(records.size(), 0);
}

TEST_F(PortManageTest, RepeatedNamesAndBusesAreFaults)
{
    // usb2 and fw only say whether a fault is expected. The loop compares against zero, so the
    // actual fault code isn't pinned down.
    const struct {
        const char *name;
        QByteArray json;
        int usb2;
        int fw;
    } cases[] = {
        {"no table", {}, 0, 0},
        {"same USB 2.0 name",
         R"({"devices": [{"PortCode": 65800002, "PrinterName": "VX"},
                          {"PortCode": 65800002, "PrinterName": "VX"}]})", 1, 0},
        {"same name on different kinds",
         R"({"devices": [{"PortCode": 65800002, "PrinterName": "VX"},
                          {"PortCode": 13940000, "PrinterName": "VX", "PortNo": "1"}]})", 0, 0},
        {"one 1394 printer twice on the bus",
         R"({"devices": [{"PortCode": 13940000, "PortNo": "1", "Bus": "n1"},
                          {"PortCode": 13940000, "PortNo": "2", "Bus": "n1"}]})", 0, 1},
        {"1394 port number seen twice",
         R"({"devices": [{"PortCode": 13940000, "PortNo": "7"},
                          {"PortCode": 13940000, "PortNo": "7"}]})", 0, 1},
        {"unreadable table", "{not json", 1, 1},
    };
    PortManage &manage = PortManage::getInstance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table of the case before has to go, because the case with empty json means that
        // there is no file at all, and that counts as no fault.
        QFile::remove(path("Ports.json"));
        if (!c.json.isEmpty())
            table(c.json);
        EXPECT_EQ(manage.checkUsb2PrinterNameRepetition() != 0, c.usb2 != 0);
        EXPECT_EQ(manage.check1394BusRepetition() != 0, c.fw != 0);
    }
}

TEST_F(PortManageTest, FailuresAreReportedAsFailedResults)
{
    PortManage &manage = PortManage::getInstance();
    PortRecords records;
    table("{not json");
    EXPECT_EQ(manage.enumPorts(OutPortLiteral::PORT_USB2, records), AbRipNativeParent::NATIVE_FAILED);
    table(R"({"devices": [{"PortCode": 65800002, "PrinterName": "VX"}]})");
    // The table is readable now, so this failure comes from the switch alone, which names library
    // and call.
    i_oFail.set(QStringLiteral("VexPortMgr7.enumPorts"));
    EXPECT_EQ(manage.enumPorts(OutPortLiteral::PORT_USB2, records), AbRipNativeParent::NATIVE_FAILED);
    // Neither failed call left a record behind, so the single record found further down comes from
    // the one good call.
    EXPECT_EQ(records.size(), 0);
    i_oFail.set(QString());
    EXPECT_EQ(manage.enumPorts(OutPortLiteral::PORT_USB2, records), 0);
    EXPECT_EQ(records.size(), 1);
}

} // namespace
} // namespace kelp::foundation
