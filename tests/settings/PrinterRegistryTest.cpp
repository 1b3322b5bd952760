// The printer registry over registration files in a temporary installation: loading, backup-only
// files, unknown models, registration with default conditions, the printer limit, removal, the
// "-p:" model filter and the checks of the registration dialog.
#include "PrinterTestSupport.h"

#include "settings/AbPropOutPort.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPrinter.h"

#include "foundation/OutPortLiteral.h"

#include <gtest/gtest.h>

namespace kelp::settings::printertest {
namespace {

using foundation::OutPortLiteral;

class PrinterRegistryTest : public PrinterFixture {
protected:
    PrinterEnv newRecord(const QString &name, int portCode) const
    {
        PrinterEnv record(0, name,
                          ModelItem(QStringLiteral("0105"), QStringLiteral("01"),
                                    QStringLiteral("00"), QStringLiteral("Model 010501")));
        record.setPortCode(portCode);
        return record;
    }
};

TEST_F(PrinterRegistryTest, LoadsFilesAndBackupCopiesThenRegistersUpToTheLimit)
{
    writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                      QStringLiteral("Alpha"), OutPortLiteral::PORT_USB2);
    writeRegistration(QStringLiteral("Printer_02.properties.bak"), QStringLiteral("010501"),
                      QStringLiteral("Beta"), OutPortLiteral::PORT_FILE);
    writeRegistration(QStringLiteral("Printer_03.properties"), QStringLiteral("010401"),
                      QStringLiteral("Gamma"), OutPortLiteral::PORT_1394);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));

    EXPECT_EQ(i_oRegistry.getPrinterNoIterator(), (QList<int>{1, 2, 3}));
    for (int printerNo : {1, 2, 3}) {
        SCOPED_TRACE(printerNo);
        const auto printer = i_oRegistry.getPrinterEnv(printerNo);
        ASSERT_NE(printer, nullptr);
        EXPECT_NE(printer->getPropModel(), nullptr);
        EXPECT_NE(printer->getPropSetup(), nullptr);
        EXPECT_NE(printer->getPropFile(), nullptr);
        EXPECT_EQ(printer->getPropNull(), nullptr);  // only with the debug switch
        ASSERT_NE(printer->getCurrentPortProperty(), nullptr);
        EXPECT_EQ(printer->getCurrentPortProperty()->queryPortCode(), printer->getPortCode());
        EXPECT_TRUE(printer->getCurrentPortProperty()->getPath().startsWith(
            i_oDir.path() + QStringLiteral("/Printer/%1/Env/").arg(printerNo, 2, 10, QLatin1Char('0'))));
        EXPECT_TRUE(QFileInfo::exists(printer->getCurrentPortProperty()->getPath()));
    }
    EXPECT_EQ(i_oRegistry.getPrinterEnv(2)->getPrinterName(), QStringLiteral("Beta"));
    // Each model offers its own port kinds.
    EXPECT_NE(i_oRegistry.getPrinterEnv(1)->getPropUsb2(), nullptr);
    EXPECT_EQ(i_oRegistry.getPrinterEnv(3)->getPropUsb2(), nullptr);
    EXPECT_NE(i_oRegistry.getPrinterEnv(3)->getProp1394(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_02.properties")));

    const int added = i_oRegistry.addPrinter(newRecord(QStringLiteral("Delta"),
                                                       OutPortLiteral::PORT_FILE),
                                             nullptr);
    ASSERT_EQ(added, 4);
    // The model does not separate: the colour and the command-file conditions only.
    EXPECT_EQ(i_sConditionLog_l, (QStringList{QStringLiteral("0:add:Delta"),
                                              QStringLiteral("0:port:Delta"),
                                              QStringLiteral("3:add:Delta$v")}));
    PropPrinter written(4);
    EXPECT_EQ(written.getPrinterName(), QStringLiteral("Delta"));
    EXPECT_EQ(written.getOutputPort(), OutPortLiteral::PORT_FILE);
    EXPECT_EQ(written.getModelCode(), QStringLiteral("0105"));

    i_sConditionLog_l.clear();
    EXPECT_EQ(i_oRegistry.addPrinter(newRecord(QStringLiteral("Epsilon"), 0), nullptr), -1);
    EXPECT_EQ(i_oRegistry.getPrinterCount(), 4);
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_05.properties")));

    ASSERT_TRUE(i_oRegistry.removePrinter(4, nullptr));
    EXPECT_EQ(i_oRegistry.getPrinter(4), nullptr);
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("04")));
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_04.properties")));
    EXPECT_TRUE(i_sConditionLog_l.contains(QStringLiteral("0:hot:")));
    EXPECT_TRUE(i_sConditionLog_l.contains(QStringLiteral("3:remove:")));
}

TEST_F(PrinterRegistryTest, AFailedDefaultConditionUndoesTheRegistration)
{
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    i_sRefuse_l = {QStringLiteral("port")};
    EXPECT_EQ(i_oRegistry.addPrinter(newRecord(QStringLiteral("Alpha"), 0), nullptr), -1);
    EXPECT_EQ(i_oRegistry.getPrinterCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_01.properties")));
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("01")));
}

TEST_F(PrinterRegistryTest, AFileNamingAnUnknownModelIsSkippedAndKept)
{
    writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("999901"),
                      QStringLiteral("Ghost"), 0);
    writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("010501"),
                      QStringLiteral("Beta"), 0);
    const QByteArray before = test::readAll(printerRoot() + QStringLiteral("Printer_01.properties"));
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));

    EXPECT_EQ(i_oRegistry.getPrinterNoIterator(), QList<int>{2});
    EXPECT_EQ(test::readAll(printerRoot() + QStringLiteral("Printer_01.properties")), before);
    // Its number stays taken while its file is there.
    EXPECT_EQ(i_oRegistry._getNewPrinterKey(), 1);
}

TEST_F(PrinterRegistryTest, ModelCodesOfTheCommandLineHideTheOtherModels)
{
    ASSERT_TRUE(i_oRegistry.load(QStringList{QStringLiteral("0104")}));
    const QList<ModelItem> supported = i_oRegistry.getSupportedModels();
    ASSERT_FALSE(supported.isEmpty());
    for (const ModelItem &item : supported)
        EXPECT_TRUE(item.getModelKey().startsWith(QLatin1String("0104"))) << test::str(item.getModelKey());
    EXPECT_EQ(i_oRegistry.getAllModels().size(), 28);

    ModelControler unfiltered;
    ASSERT_TRUE(unfiltered.load(std::nullopt));
    EXPECT_EQ(unfiltered.getSupportedModels().size(), 28);
    // An inner code no inner model has reads as the first inner model.
    EXPECT_EQ(unfiltered.getModelName(QStringLiteral("0105"), QStringLiteral("01"),
                                      QStringLiteral("01")),
              QStringLiteral("Freestand RJ-0501 v01 Freestand RJ-0501 v01 Plus"));
    EXPECT_EQ(unfiltered.getModelName(QStringLiteral("0105"), QStringLiteral("01"),
                                      QStringLiteral("77")),
              QStringLiteral("Freestand RJ-0501 v01 Freestand RJ-0501 v01"));
}

TEST_F(PrinterRegistryTest, NameAndPortChecks)
{
    writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                      QStringLiteral("Alpha"), OutPortLiteral::PORT_USB2);
    writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("010501"),
                      QStringLiteral("Beta"), OutPortLiteral::PORT_1284);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    i_oRegistry.getPortProperty(1, OutPortLiteral::PORT_USB2)
        ->set(QStringLiteral("PrinterName"), QStringLiteral("VX-1"));

    struct NameCase {
        const char *name;
        QString text;
        const char *message;
    };
    const NameCase names[] = {
        {"Empty", QString(), "No name."},
        {"SameNameOtherCase", QStringLiteral("ALPHA"), "Exists."},
        {"Slash", QStringLiteral("a/b"), "Invalid /."},
        {"Backslash", QStringLiteral("a\\b"), "Invalid \\."},
        {"DotDot", QStringLiteral(".."), nullptr},
        {"ControlCharacter", QStringLiteral("a\tb"), nullptr},
        {"TooLong", QString(217, QLatin1Char('x')), "Too long."},
        {"Fine", QStringLiteral("Gamma"), ""},
    };
    for (const NameCase &c : names) {
        SCOPED_TRACE(c.name);
        QString message;
        const bool ok = i_oRegistry.checkPrinterName(c.text, message);
        EXPECT_EQ(ok, c.message != nullptr && *c.message == '\0');
        if (c.message != nullptr && *c.message != '\0') {
            EXPECT_EQ(message, QString::fromLatin1(c.message));
        }
        if (!ok) {
            EXPECT_FALSE(message.isEmpty());
        }
    }

    struct PortCase {
        const char *name;
        const char *printer;
        int portCode;
        QString device;
        const char *message;  // nullptr: allowed
    };
    const PortCase ports[] = {
        {"ParallelPortTaken", "Gamma", OutPortLiteral::PORT_1284, {}, "Port used by Beta."},
        {"OwnPortIsNoCollision", "beta", OutPortLiteral::PORT_1284, {}, nullptr},
        {"UsbParallelFree", "Gamma", OutPortLiteral::PORT_USB_PARA, {}, nullptr},
        {"Usb2AlwaysPassesByCode", "Gamma", OutPortLiteral::PORT_USB2, {}, nullptr},
        {"Usb2SameDevice", "Gamma", -1, QStringLiteral("VX-1"), "Printer used by Alpha."},
        {"Usb2OtherDevice", "Gamma", -1, QStringLiteral("VX-2"), nullptr},
        {"Usb2OwnDevice", "alpha", -1, QStringLiteral("VX-1"), nullptr},
    };
    for (const PortCase &c : ports) {
        SCOPED_TRACE(c.name);
        const PrinterEnv record = newRecord(QString::fromLatin1(c.printer), 0);
        QString message;
        const bool ok = c.portCode == -1
            ? i_oRegistry.checkUsb2PortRedundance(record, c.device, message)
            : i_oRegistry.checkPortRedundance(record, c.portCode, message);
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(message, QString::fromLatin1(c.message));
        }
    }
}

} // namespace
} // namespace kelp::settings::printertest
