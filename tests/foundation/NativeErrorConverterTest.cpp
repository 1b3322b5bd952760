// The operator's text of a native library's error: the parts each field of the identifier adds,
// the printer of a port-driver error, the code texts of the message library and their fallback
// when it has none, and the advice of the port-driver errors.
#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"

#include "foundation/native/IfModelControler.h"
#include "foundation/native/NativeErrorConverter.h"
#include "foundation/native/NativeMessage.h"
#include "foundation/native/IfPrinterEnv.h"

#include "TestPrinterEnv.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

using nativetest::EnvGuard;
using nativetest::NativeDirGuard;

// Knows printer 3 and returns null for other numbers, which gives the tests both a registered and
// an unregistered printer.
class OnePrinterControler final : public IfModelControler {
public:
    std::shared_ptr<const IfPrinterEnv> getPrinter(int printerNo) const override
    {
        if (printerNo != 3)
            return nullptr;
        return std::make_shared<test::TestPrinterEnv>(QStringLiteral("Printer A"),
                                                      QStringLiteral("0102"), QStringLiteral("01"));
    }
};

class NativeErrorConverterTest : public logtest::SeamFixture {
protected:
    // The body runs after the members are built, so the controller exists before it is installed.
    // The table supplies the texts that the expected messages quote, keyed by source and
    // three-digit detail, such as EN0_VEX_005. Details left out of it lead to the "Undefined"
    // wording.
    NativeErrorConverterTest() : i_oFail("KELP_VEX_FAIL", QString())
    {
        IfModelControler::setInstance(&i_oControler);
        NativeMessage::resetLibraryForTest();
        writeTable(QStringLiteral("Message.properties"),
                   "EN0_VEX_005=Registry failure\n"
                   "EN0_DRV_002=Port busy\n"
                   "EN0_DRV_PRNFWP_E0070005=FireWire fault\n"
                   "EN0_DRV_PRNUSB_E0080001=USB fault\n"
                   "EN1_CMN_EXCP_2=Exception two\n"
                   "AJ0_PRN000_DISCONNECT=Check the cable.\n"
                   "AJ0_PRN001_USING_CANT_EXEC=The port is in use.\n");
    }
    ~NativeErrorConverterTest() override
    {
        // The controller is a member of this fixture and dies right after this body, so the global
        // pointer has to be cleared first.
        IfModelControler::setInstance(nullptr);
        NativeMessage::resetLibraryForTest();
    }

    NativeDirGuard i_oNativeDir;
    // Starts empty so that the message library answers normally; a test that needs the fallback
    // texts sets it later.
    EnvGuard i_oFail;
    OnePrinterControler i_oControler;
};

// The identifier is unsigned so that 0x80000001 can be written as it stands, and the code is wide
// enough for both -5 and 0xE0070005. Both are narrowed to int at the call, which turns 0xE0070005
// into the -536412155 seen in the expected text.
struct ConverterMessageCase {
    const char *name;
    quint32 id;
    qint64 code;
    const char *info; // null: absent
    int printerNo;
    const char *expected;
};

TEST_F(NativeErrorConverterTest, EachFieldOfTheIdentifierAddsItsPart)
{
    // Rows differ in few bits so that each part can be traced to its field. In 0x08004005 the
    // 0x08000000 part selects VEX, 005 is the detail, and 0x4000 lets the information appear;
    // without that bit, "abc" is dropped. The bits 0x10000 to 0x80000 bring in the code. The
    // FireWire and USB texts apply to driver errors, so the same code under VEX shows just its
    // number.
    const ConverterMessageCase cases[] = {
        {"DetailOnly", 0x08000005, 0, nullptr, 0, "Registry failure  ( 0x08000005 )"},
        {"InformationText", 0x08004005, 0, "abc", 0, "Registry failure  [ abc ] - ( 0x08004005 )"},
        {"AbsentInformationIsMarked", 0x08008005, 0, nullptr, 0,
         "Registry failure  [ w(~.~)w ] - ( 0x08008005 )"},
        {"EmptyInformationIsLeftOut", 0x08008005, 0, "", 0, "Registry failure  ( 0x08008005 )"},
        {"InformationOfKindNoneIsLeftOut", 0x08000005, 0, "abc", 0,
         "Registry failure  ( 0x08000005 )"},
        {"CodeWithoutText", 0x08020005, -5, nullptr, 0,
         "Registry failure  < { -5 } > - ( 0x08020005 )"},
        {"ErrnoText", 0x08040005, 2, nullptr, 0,
         "Registry failure  < No such file or directory { 2 } > - ( 0x08040005 )"},
        {"DriverErrorNamesItsPrinter", 0x02000002, 0, nullptr, 3,
         "Printer A : Port busy  ( 0x02000002 )"},
        {"UnregisteredPrinterIsNotNamed", 0x02000002, 0, nullptr, 9, "Port busy  ( 0x02000002 )"},
        {"OtherSourcesNameNoPrinter", 0x08000005, 0, nullptr, 3,
         "Registry failure  ( 0x08000005 )"},
        {"DriverKitFireWireCode", 0x02010002, 0xE0070005, nullptr, 0,
         "Port busy  < FireWire fault{ -536412155 } > - ( 0x02010002 )"},
        {"DriverKitUsbCode", 0x02010002, 0xE0080001, nullptr, 0,
         "Port busy  < USB fault{ -536346623 } > - ( 0x02010002 )"},
        {"DriverKitCodeWithoutText", 0x02010002, 0xE007000D, nullptr, 0,
         "Port busy  < { -536412147 } > - ( 0x02010002 )"},
        {"DriverKitOtherCode", 0x02010002, 0x00000005, nullptr, 0,
         "Port busy  < { 5 } > - ( 0x02010002 )"},
        {"DriverKitCodesOfOtherSources", 0x08010005, 0xE0070005, nullptr, 0,
         "Registry failure  < { -536412155 } > - ( 0x08010005 )"},
        {"UnknownSourceHasAnEmptyName", 0x00300005, 0, nullptr, 0,
         "w(~.~)w  Undefined [EN0__005]  ( 0x00300005 )"},
        {"SignBitSource", 0x80000001, 0, nullptr, 0,
         "w(~.~)w  Undefined [EN0_ADO_001]  ( 0x80000001 )"},
    };
    for (const ConverterMessageCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Null and empty must stay distinct. A null string is marked as absent in the message when
        // the identifier calls for information, whereas an empty one is left out altogether,
        // brackets included.
        const QString info = c.info ? QString::fromUtf8(c.info) : QString();
        EXPECT_EQ(NativeErrorConverter::buildMessage(static_cast<int>(c.id),
                                                     static_cast<int>(c.code), info, c.printerNo),
                  QString::fromUtf8(c.expected));
    }
}

// Identifier 0x02088002 with code 317 is shown as code 1906, both in the text and in the braces.
// The other rows change either the code or the information kind and must keep the code they were
// given.
TEST_F(NativeErrorConverterTest, OneDriverErrorShowsTheCodeItStandsFor)
{
    const QString meant = NativeMessage::getInstance().getNativeMsg(1906).trimmed();
    const QString other = NativeMessage::getInstance().getNativeMsg(317).trimmed();
    // With an empty library text the expected message would no longer prove that the text of 1906
    // was used.
    ASSERT_FALSE(meant.isEmpty());
    struct Case {
        const char *name;
        quint32 id;
        int code;
        QString expected;
    };
    // Expected texts are built from the library's own answers, trimmed, so the test does not
    // depend on their exact wording. A single space separates such a text from the braces.
    const Case cases[] = {
        {"ThatIdentifierAndCode", 0x02088002, 317,
         QStringLiteral("Port busy  < ") + meant +
             QStringLiteral(" { 1906 } > - [ x ] - ( 0x02088002 )")},
        {"OtherCode", 0x02088002, 318,
         QStringLiteral("Port busy  < ") +
             NativeMessage::getInstance().getNativeMsg(318).trimmed() +
             QStringLiteral(" { 318 } > - [ x ] - ( 0x02088002 )")},
        {"OtherInformationKind", 0x02084002, 317,
         QStringLiteral("Port busy  < ") + other +
             QStringLiteral(" { 317 } > - [ x ] - ( 0x02084002 )")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NativeErrorConverter::buildMessage(static_cast<int>(c.id), c.code,
                                                     QStringLiteral("x"), 0),
                  c.expected);
    }
}

TEST_F(NativeErrorConverterTest, WithoutALibraryTextTheCodeIsNamedOtherwise)
{
    // Names the two library calls that are to give no text, so the converter has to fall back.
    // Code 2, which reads "No such file or directory" in the earlier test, now takes its text from
    // EN1_CMN_EXCP_2.
    i_oFail.set(QStringLiteral("VexMsg7.getAnsiMsg,VexMsg7.getNativeMsg"));
    // Without a defined text, the code is written as eight hexadecimal digits of its 32-bit value:
    // 31 becomes 0000001F and -1 becomes FFFFFFFF. These fallback texts have no space before the
    // brace.
    const ConverterMessageCase cases[] = {
        {"DefinedExceptionText", 0x08040005, 2, nullptr, 0,
         "Registry failure  < Exception two{ 2 } > - ( 0x08040005 )"},
        {"HexadecimalCode", 0x08080005, 31, nullptr, 0,
         "Registry failure  < 0000001F{ 31 } > - ( 0x08080005 )"},
        {"NegativeCode", 0x08080005, -1, nullptr, 0,
         "Registry failure  < FFFFFFFF{ -1 } > - ( 0x08080005 )"},
    };
    for (const ConverterMessageCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NativeErrorConverter::buildMessage(static_cast<int>(c.id),
                                                     static_cast<int>(c.code), QString(), 0),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(NativeErrorConverterTest, EachErrorIsLoggedInDecimalAtFine)
{
    // Must come before the messages are built, because the lines looked for are written at FINE.
    useAppLog(QStringLiteral("FINE"));
    NativeErrorConverter::buildMessage(0x08004005, 1234567, QStringLiteral("info"), 0);
    NativeErrorConverter::buildMessage(0x08000005, 0, QString(), 0);
    QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    // The log may hold lines from elsewhere, so just the converter's are counted.
    lines = lines.filter(QStringLiteral("Native error"));
    // Stops the test here on a wrong count, since the checks below index both lines.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[FINE] ")));
    // The identifier is logged in decimal: 0x08004005 is 134217728 + 16384 + 5 = 134234117.
    EXPECT_TRUE(lines[0].endsWith(
        QStringLiteral("Native error : ID[134234117], CODE[1234567], INFO[info]")))
        << lines[0].toStdString();
    // Absent information is logged as empty brackets, without the mark that the operator's message
    // uses.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Native error : ID[134217733], CODE[0], INFO[]")))
        << lines[1].toStdString();
}

TEST_F(NativeErrorConverterTest, AdviceGoesWithTwoDriverDetails)
{
    struct Case {
        const char *name;
        quint32 id;
        std::optional<QString> expected;
    };
    // Advice depends on the source and the detail. 0x02084103 carries the extra bits 0x84000 and
    // still matches detail 103, while detail 101 under source 0x08000000 gets nothing. A missing
    // advice is nullopt and not an empty text.
    const Case cases[] = {
        {"Disconnected", 0x02000101, QStringLiteral("Check the cable.")},
        {"InUse", 0x02084103, QStringLiteral("The port is in use.")},
        {"OtherDriverDetail", 0x02000102, std::nullopt},
        {"SameDetailOfAnotherSource", 0x08000101, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NativeErrorConverter::createAdviceMessage(static_cast<int>(c.id), 0), c.expected);
    }
}

} // namespace
} // namespace kelp::foundation
