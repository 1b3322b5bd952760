// The literal tables: method, port, status, colour and ink lookups, the keys they build for the
// Literal table, and the values that depend on the engine core.
#include "LoggingTestSupport.h"
#include "TestSupport.h"

#include "foundation/logging/AmScreenLiteral.h"
#include "foundation/logging/ArchiveLiteral.h"
#include "foundation/logging/ColorLiteral.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/NativeErrorLiteral.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/PrnStatLiteral.h"
#include "foundation/logging/ProfileLiteral.h"
#include "foundation/values/UnitUtil.h"

#include "vex/VexRaster.h"

#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <utility>

namespace kelp::foundation {
namespace {

// Every text names its key, so a wrong key shows in the failure.
class LiteralTablesTest : public logtest::SeamFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so the table is written again before
    // every one of them.
    LiteralTablesTest()
    {
        // Each value is "T-" followed by its own key, which is what text() rebuilds. A key that a
        // new check expects has to be added here. Some keys are left out on purpose, such as p300,
        // so that a lookup that strays to one of them cannot return a matching text.
        writeTable(QStringLiteral("Literal.properties"),
                   "c206=T-c206\nc207=T-c207\nc208=T-c208\nc414=T-c414\n"
                   "c501=T-c501\nc502=T-c502\nc503=T-c503\nc504=T-c504\nc505=T-c505\n"
                   "c507=T-c507\nc508=T-c508\nc326=T-c326\n"
                   "s000=T-s000\ns001=T-s001\ns002=T-s002\ns003=T-s003\ns004=T-s004\n"
                   "s005=T-s005\ns006=T-s006\ns007=T-s007\ns008=T-s008\n"
                   "s042=T-s042\ns043=T-s043\ns044=T-s044\ns050=T-s050\ns051=T-s051\n"
                   "s303=T-s303\ns312=T-s312\ns320=T-s320\ns326=T-s326\ns327=T-s327\n"
                   "s300=T-s300\ns305=T-s305\ns3200=T-s3200\n"
                   "s401=T-s401\nv004=T-v004\nv005=T-v005\nv033=T-v033\n"
                   "i025=T-i025\nn001=T-n001\ni1234=T-i1234\np301=T-p301\np310=T-p310\n"
                   "d009=T-d009\nd010=T-d010\nd011=T-d011\n");
    }

    // Gives the table value expected for a key: "c206" becomes "T-c206".
    static QString text(const char *key) { return QStringLiteral("T-") + QLatin1String(key); }
};

TEST_F(LiteralTablesTest, MethodLookupsAreExactAndUndefinedIndicesGiveNone)
{
    struct Case {
        const char *descriptor;
        int index;
    };
    // The match is exact in case and length: "cl" and "Cl " are both unknown. "Sp" is unknown too,
    // although getKindPrefix returns it for indices 1 and 2, because it names a kind and not a
    // method.
    const Case indexCases[] = {
        {"Cl", 0}, {"Ap", 1}, {"Rp", 2}, {"Vq", 3},
        {"cl", -1}, {"CL", -1}, {"Sp", -1}, {"Cl ", -1}, {"", -1},
    };
    for (const Case &c : indexCases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(MethodLiteral::getMethodIndex(QString::fromLatin1(c.descriptor)), c.index);
    }

    struct Method {
        int index;
        const char *name;    // nullptr: none
        const char *prefix;  // nullptr: none
        const char *kind;    // nullptr: none
        bool rip;
    };
    // Indices 1 and 2 share the kind "Sp", so a kind does not lead back to one method. Index 3 has
    // a name and a prefix but no kind, and is not a RIP method. The rows for -1 and 4 probe just
    // outside the defined range.
    const Method methods[] = {
        {-1, nullptr, nullptr, nullptr, false},
        {0, "c206", "Cl", "Cl", true},
        {1, "c207", "Ap", "Sp", true},
        {2, "c208", "Rp", "Sp", true},
        {3, "c414", "Vq", nullptr, false},
        {4, nullptr, nullptr, nullptr, false},
    };
    for (const Method &m : methods) {
        SCOPED_TRACE(m.index);
        const QString name = MethodLiteral::getMethodName(m.index);
        const QString prefix = MethodLiteral::getMethodPrefix(m.index);
        const QString kind = MethodLiteral::getKindPrefix(m.index);
        // No value must be a null string; an empty but non-null string would fail where none is
        // expected.
        EXPECT_EQ(name.isNull(), m.name == nullptr);
        EXPECT_EQ(prefix.isNull(), m.prefix == nullptr);
        EXPECT_EQ(kind.isNull(), m.kind == nullptr);
        // The text comparisons run only where the row has a pointer, since text() and
        // QLatin1String would otherwise be handed nullptr.
        if (m.name) {
            EXPECT_EQ(name, text(m.name));
        }
        if (m.prefix) {
            EXPECT_EQ(prefix, QLatin1String(m.prefix));
        }
        if (m.kind) {
            EXPECT_EQ(kind, QLatin1String(m.kind));
        }
        EXPECT_EQ(MethodLiteral::isRipMethod(m.index), m.rip);
    }
}

TEST_F(LiteralTablesTest, PortNamesAndDescriptorsFollowTheCode)
{
    struct Case {
        int code;
        const char *name;  // the expected text; nullptr: none
        const char *desc;  // nullptr: none
    };
    // Descriptors are fixed words and do not come from the table, whereas names are looked up in
    // it. PORT_NONE and the two bare numbers at the end have neither.
    const Case cases[] = {
        // The null port is named by its descriptor; the table has no key for it.
        {OutPortLiteral::PORT_NULL, "Null", "Null"},
        {OutPortLiteral::PORT_1284, "T-c502", "1284"},
        {OutPortLiteral::PORT_1394, "T-c501", "1394"},
        {OutPortLiteral::PORT_FILE, "T-c505", "File"},
        {OutPortLiteral::PORT_USB, "T-c503", "Usb"},
        {OutPortLiteral::PORT_USB2, "T-c507", "Usb2"},
        {OutPortLiteral::PORT_USB_PARA, "T-c504", "UsbPara"},
        {OutPortLiteral::PORT_PSVR, "T-c508", "Psvr"},
        {OutPortLiteral::PORT_NONE, nullptr, nullptr},
        {12840001, nullptr, nullptr},
        {65800001, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString name = OutPortLiteral::getOutPortName(c.code);
        const QString desc = OutPortLiteral::getOutPortDesc(c.code);
        // Null marks an unknown port, and it must be missing for name and descriptor alike in
        // those rows.
        EXPECT_EQ(name.isNull(), c.name == nullptr);
        EXPECT_EQ(desc.isNull(), c.desc == nullptr);
        if (c.name) {
            EXPECT_EQ(name, QLatin1String(c.name));
        }
        if (c.desc) {
            EXPECT_EQ(desc, QLatin1String(c.desc));
        }
    }
}

TEST_F(LiteralTablesTest, DevicePathsPutThePortNumberBetweenLiteralBraces)
{
    // The raw string keeps the backslashes and the braces as they are. Only the field between the
    // last two # marks changes: port "3" yields "#3#", and the braces around the identifier must
    // survive whatever builds the path.
    EXPECT_EQ(OutPortLiteral::get1394StatusPath(QStringLiteral("3")),
              QStringLiteral(R"(\\?\1394#TALVOR&Printer_Status#3#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7})"));
    // The port is inserted as text and not parsed as a number, so "1a2b" passes through unchanged.
    // This path has "Printer" where the status path has "Printer_Status".
    EXPECT_EQ(OutPortLiteral::get1394PlotPath(QStringLiteral("1a2b")),
              QStringLiteral(R"(\\?\1394#TALVOR&Printer#1a2b#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7})"));
}

TEST_F(LiteralTablesTest, JobStatusNamesShowTheSecondStatusOnItsOwnLine)
{
    // The lookups run while the table is being built, so each row already holds the finished text
    // when the loop compares it.
    struct Case {
        const char *name;
        QString actual;
        QString expected;
    };
    // A combined status holds the first number in the low byte and the second in the byte above,
    // which is why the second is passed as 12 << 8. Each number is appended to "s3" to form a key:
    // 3 gives s303 and 12 gives s312. A second status of zero adds neither a line break nor a
    // second text.
    const Case cases[] = {
        {"FirstAndSecond", JobStatLiteral::getStatusName(JobStatLiteral::combine(3, 12 << 8)),
         text("s303") + QLatin1Char('\n') + text("s312")},
        {"FirstOnly", JobStatLiteral::getStatusName(JobStatLiteral::IDX_JOB_STANDBY),
         text("s320")},
        // The number takes at least two digits, and more when it has them.
        {"FirstZero", JobStatLiteral::getStatusName(0), text("s300")},
        {"FirstOneDigit", JobStatLiteral::getStatusName(5), text("s305")},
        {"FirstThreeDigits", JobStatLiteral::getStatusName(200), text("s3200")},
        {"SecondOneDigit", JobStatLiteral::getStatusName(JobStatLiteral::combine(200, 5 << 8)),
         text("s3200") + QLatin1Char('\n') + text("s305")},
        {"PrintedWaitingForPowerOff",
         JobStatLiteral::getStatusName(
             JobStatLiteral::combine(JobStatLiteral::IDX_JOB_PRINTED,
                                     JobStatLiteral::IDX_JOB_WAIT_OFF)),
         text("s326") + QLatin1Char('\n') + text("s327")},
        {"GroupKind", JobStatLiteral::getGroupStatusName(JobStatLiteral::IDX_GRP_ARRANGED),
         text("s401")},
        {"RipDataNone", JobStatLiteral::getRipDataStatusName(0), text("v005")},
        {"RipDataAll", JobStatLiteral::getRipDataStatusName(1), text("v004")},
        {"RipDataSome", JobStatLiteral::getRipDataStatusName(2), text("v033")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    // The defined values are 0, 1 and 2; the next one up gives null, not an empty text.
    EXPECT_TRUE(JobStatLiteral::getRipDataStatusName(3).isNull());
    EXPECT_EQ(JobStatLiteral::getFirstStatus(0x1B1A), 0x1A);
    // The second status stays in its upper byte and is not shifted down: 0x1B1A gives 0x1B00. That
    // is the form combine() takes, so it can be passed back as it is, but it has to be shifted
    // before it is used as a plain number.
    EXPECT_EQ(JobStatLiteral::getSecondStatus(0x1B1A), 0x1B00);
}

TEST_F(LiteralTablesTest, StatusKeysIgnoreTheOperatorsLocale)
{
    // A locale with its own digits must not turn the table key into one the table lacks.
    kelp::test::ScopedDefaultLocale arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Formatting 3 with this locale's digits would build a key that the table does not hold, so
    // the number in the key has to be written with ASCII digits.
    EXPECT_EQ(JobStatLiteral::getStatusName(3), text("s303"));
    EXPECT_EQ(ColorLiteral::getColorName(25), text("i025"));
}

TEST_F(LiteralTablesTest, EngineHeaterAndWiperStatesPickTheirTexts)
{
    struct Case {
        const char *name;
        QString actual;
        const char *key;  // nullptr: the empty text
    };
    // Small engine values are read bit by bit, with 1 before 4 and 4 before 2: 5 is 4 + 1 and
    // gives s001, 6 is 4 + 2 and gives s003, and 8 has none of these bits and gives s000. From 16
    // up the whole value counts: 17 gives s005 although its lowest bit is set, and 18 and 35 have
    // no text. The off state of the heater and of the wiper share s050.
    const Case cases[] = {
        {"EngineNoBit", PrnStatLiteral::getEngineStatus(0), "s000"},
        {"EngineBit1", PrnStatLiteral::getEngineStatus(1), "s001"},
        {"EngineBit1WinsOverBit4", PrnStatLiteral::getEngineStatus(5), "s001"},
        {"EngineBit4WinsOverBit2", PrnStatLiteral::getEngineStatus(6), "s003"},
        {"EngineBit2", PrnStatLiteral::getEngineStatus(2), "s002"},
        {"EngineUpperBitsOnly", PrnStatLiteral::getEngineStatus(8), "s000"},
        {"Engine16", PrnStatLiteral::getEngineStatus(16), "s004"},
        {"Engine17", PrnStatLiteral::getEngineStatus(17), "s005"},
        {"Engine32", PrnStatLiteral::getEngineStatus(32), "s006"},
        {"Engine33", PrnStatLiteral::getEngineStatus(33), "s007"},
        {"Engine34", PrnStatLiteral::getEngineStatus(34), "s008"},
        {"Engine18HasNoText", PrnStatLiteral::getEngineStatus(18), nullptr},
        {"Engine35HasNoText", PrnStatLiteral::getEngineStatus(35), nullptr},
        {"HeaterOff", PrnStatLiteral::getHeaterStatus(0), "s050"},
        {"Heater1", PrnStatLiteral::getHeaterStatus(1), "s042"},
        {"Heater3", PrnStatLiteral::getHeaterStatus(3), "s044"},
        {"Heater4HasNoText", PrnStatLiteral::getHeaterStatus(4), nullptr},
        {"WiperOff", PrnStatLiteral::getWiperStatus(0), "s050"},
        {"WiperOn", PrnStatLiteral::getWiperStatus(1), "s051"},
        {"Wiper2HasNoText", PrnStatLiteral::getWiperStatus(2), nullptr},
        {"NoMediaLength", PrnStatLiteral::getMediaHeightString(-1.0), "c326"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A null key cannot be passed to text(), so rows without a text are checked separately.
        if (c.key) {
            EXPECT_EQ(c.actual, text(c.key));
        } else {
            // Empty, not the undefined text a lookup of a missing key would give.
            EXPECT_FALSE(c.actual.isNull());
            EXPECT_TRUE(c.actual.isEmpty()) << c.actual.toStdString();
        }
    }
    // Comparing with UnitUtil avoids fixing a unit or a number format in this test.
    EXPECT_EQ(PrnStatLiteral::getMediaHeightString(1234.5), UnitUtil::getLengthString(1234.5));
    // The value -1 is special for the height only, where it gives the text c326; the width formats
    // it like an ordinary length.
    EXPECT_EQ(PrnStatLiteral::getMediaWidthString(-1.0), UnitUtil::getLengthString(-1.0));
    // 0x21 counts as remote, but 0x31, the same value with 0x10 added, does not.
    EXPECT_TRUE(PrnStatLiteral::isRemote(0x21));
    EXPECT_FALSE(PrnStatLiteral::isRemote(0x31));
    EXPECT_FALSE(PrnStatLiteral::isRemote(0x02));
    // Only -1 is shown to mean that nothing was reported; 0 is a real reading and must not be
    // taken for a missing one.
    EXPECT_TRUE(PrnStatLiteral::isNotReported(-1));
    EXPECT_FALSE(PrnStatLiteral::isNotReported(0));
}

TEST_F(LiteralTablesTest, InkColoursFallBackToBlack)
{
    struct Case {
        int code;
        QColor color;
    };
    // Several rows sit on both sides of a change, such as 24 and 25, 128 and 129, 143 and 144, or
    // 161 and 162, so a table shifted by one entry fails. The row for -1 checks that a negative
    // code falls back to black and does not index before the table. Black is also the proper
    // colour of some inks, so the result alone does not tell whether a code is known.
    const Case cases[] = {
        {0, QColor(0, 0, 0)},          {1, QColor(0, 255, 255)},
        {2, QColor(255, 0, 255)},      {3, QColor(255, 255, 0)},
        {5, QColor(128, 255, 255)},    {12, QColor(128, 128, 128)},
        {17, QColor(92, 92, 92)},      {23, QColor(0, 0, 0)},
        {24, QColor(240, 240, 240)},   {25, QColor(0, 0, 0)},
        {128, QColor(0, 0, 0)},        {129, QColor(248, 248, 248)},
        {130, QColor(64, 0, 0)},       {132, QColor(0, 0, 0)},
        {135, QColor(248, 248, 248)},  {137, QColor(240, 240, 240)},
        {143, QColor(0, 0, 0)},        {144, QColor(255, 255, 255)},
        {161, QColor(255, 255, 255)},  {162, QColor(0, 0, 0)},
        {-1, QColor(0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ColorLiteral::getInkColor(c.code), c.color);
    }
    // Keys take at least three digits and more when the number has them: 25 gives i025 and 1234
    // gives i1234.
    EXPECT_EQ(ColorLiteral::getColorName(25), text("i025"));
    EXPECT_EQ(ColorLiteral::getColorName(1234), text("i1234"));
    // Short names use the same numbering under the letter n, so they are looked up apart from the
    // full names.
    EXPECT_EQ(ColorLiteral::getColorShortName(1), text("n001"));
}

TEST_F(LiteralTablesTest, InksetsStandInOnlyForTheSameInkType)
{
    struct Case {
        // The order matters within each pair: the first ink type and inkset are compared with the
        // other ones, and swapping them can change the answer.
        int inkType, otherInkType, inkset, otherInkset;
        bool specifiable;
    };
    // With equal ink types, an inkset matches itself, and some match others in one direction only:
    // 4 with 5 is accepted but 5 with 4 is not, and likewise 1 with 2 but not 2 with 1. The last
    // two rows differ in ink type, which rules out even equal insets such as 1 and 1.
    const Case cases[] = {
        {1, 1, 1, 1, true},  {1, 1, 1, 2, true},  {1, 1, 1, 3, true},
        {1, 1, 1, 8, true},  {1, 1, 1, 10, true}, {1, 1, 1, 4, false},
        {1, 1, 4, 4, true},  {1, 1, 4, 5, true},  {1, 1, 5, 4, false},
        {1, 1, 2, 2, true},  {1, 1, 2, 1, false}, {1, 1, 7, 7, true},
        {1, 2, 1, 1, false}, {3, 2, 4, 5, false},
    };
    for (const Case &c : cases) {
        // A row has no name, so the trace is built from its four numbers in the form "1/1 4/5".
        SCOPED_TRACE(testing::Message() << c.inkType << "/" << c.otherInkType << " "
                                        << c.inkset << "/" << c.otherInkset);
        EXPECT_EQ(InkLiteral::isSpecifiableInkset(c.inkType, c.otherInkType, c.inkset,
                                                  c.otherInkset),
                  c.specifiable);
    }
    // A different ink type is a skip: the handler neither logs it nor reclaims memory.
    EXPECT_EQ(i_oReclaimer.iCount, 0);
}

TEST_F(LiteralTablesTest, ClearInksAreKnownByCode)
{
    // Only the two clear inks of a special ink set: not the special placeholders, the cleaner
    // or the first special-ink slot beside them.
    const std::pair<int, bool> inks[] = {
        {0x88, true},  {0x89, true},  {0x83, false}, {0x85, false}, {0x86, false},
        {0x87, false}, {0x90, false}, {0, false},    {8, false},
    };
    for (const auto &[code, clear] : inks) {
        SCOPED_TRACE(code);
        // 0x87 lies directly below the two clear inks, so a range that starts one code too early
        // fails here.
        EXPECT_EQ(InkLiteral::isClearInk(code), clear);
    }
    // The engine writes its plates under the program's ink codes.
    static_assert(vex::VEX_INK_CLEAR == InkLiteral::CLEAR &&
                  vex::VEX_INK_CLEAR2 == InkLiteral::CLEAR2 &&
                  vex::VEX_INK_WHITE == InkLiteral::SPECIAL);
}

TEST_F(LiteralTablesTest, DischargeInkTypesAreKnownByCode)
{
    // The two codes stand alone: their neighbours 15, 17 and 21 are not discharge types. Testing
    // for the bit 16 would wrongly accept 17 and 21, and a range from 16 to 20 would wrongly
    // accept 17.
    const std::pair<int, bool> inkTypes[] = {
        {16, true}, {20, true}, {0, false}, {1, false}, {15, false}, {17, false}, {21, false},
    };
    for (const auto &[inkType, discharge] : inkTypes) {
        SCOPED_TRACE(inkType);
        EXPECT_EQ(InkLiteral::isDischargeInkType(inkType), discharge);
    }
}

TEST_F(LiteralTablesTest, ArchiveAndProfileNamesFollowTheEngineCore)
{
    // No core set: the other engine family.
    EXPECT_EQ(ArchiveLiteral::getBackupJobExtension(), QStringLiteral("luarc"));
    // Without a core, the extension written by a backup is also the only one offered for a
    // restore.
    EXPECT_EQ(ArchiveLiteral::getRestoreJobExtensions(), QStringList{QStringLiteral("luarc")});
    EXPECT_EQ(ArchiveLiteral::getRestoreJobFileTypeDescription(), text("d009"));
    EXPECT_EQ(ProfileLiteral::getProfileManagerModuleName(), QStringLiteral("ProfileManager.exe"));

    // The core description is held by the process-wide AppStat instance, and the lookups read it
    // when they are called. The same functions therefore answer differently from here on, and the
    // checks above must stay before this line.
    AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
    EXPECT_EQ(ArchiveLiteral::getBackupJobExtension(), QStringLiteral("luaj2"));
    // The extension that a backup writes comes first, followed by a second one that can only be
    // restored. The parentheses around the list are needed because the preprocessor does not see
    // braces as grouping and would split the macro's arguments at the comma.
    EXPECT_EQ(ArchiveLiteral::getRestoreJobExtensions(),
              (QStringList{QStringLiteral("luaj2"), QStringLiteral("luarj")}));
    // With this core, backup and restore have separate file type descriptions, d010 and d011, so
    // one cannot stand in for the other.
    EXPECT_EQ(ArchiveLiteral::getBackupJobFileTypeDescription(), text("d010"));
    EXPECT_EQ(ArchiveLiteral::getRestoreJobFileTypeDescription(), text("d011"));
    EXPECT_EQ(ProfileLiteral::getProfileManagerModuleName(), QStringLiteral("ProfileManager7.exe"));
}

TEST_F(LiteralTablesTest, NativeErrorIdentifiersSplitIntoTheirFields)
{
    struct Case {
        std::int32_t id;
        const char *source;
    };
    // The source is named by a single bit in the upper part of the number, and the lower digits do
    // not affect it: 0x02088002 is DRV because of 0x02000000. 0x03000000 sets the ORB and DRV bits
    // together and so names neither. 0x80000005 does not fit a signed 32-bit integer, and without
    // the cast the braces would reject it as a narrowing conversion.
    const Case cases[] = {
        {0x00800001, "DDK"}, {0x01000000, "ORB"}, {0x02088002, "DRV"},
        {0x04000000, "NTL"}, {0x08000005, "VEX"}, {0x10000000, "CMN"},
        {0x20000000, "ANS"}, {0x40000000, "W32"}, {static_cast<std::int32_t>(0x80000005u), "ADO"},
        // Two source bits at once, or none, is no source.
        {0x03000000, ""},    {0x00000005, ""},    {0x00100000, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const QString name = NativeErrorLiteral::getSourceName(c.id);
        // An unknown source is an empty string and not a null one, unlike the method and port
        // lookups, where null means none.
        EXPECT_FALSE(name.isNull());
        EXPECT_EQ(name, QLatin1String(c.source));
    }
    // One identifier is taken apart by the four getters. The source comes from 0x02000000, and the
    // detail is 2, so the bit 0x8000 just above it does not belong to the detail.
    constexpr std::int32_t id = 0x02088002;
    EXPECT_EQ(NativeErrorLiteral::getSource(id), NativeErrorLiteral::DRV_ERR);
    EXPECT_EQ(NativeErrorLiteral::getCodeKind(id), NativeErrorLiteral::CD_W32);
    EXPECT_EQ(NativeErrorLiteral::getInfoKind(id), NativeErrorLiteral::INF_UNI);
    EXPECT_EQ(NativeErrorLiteral::getDetail(id), 2);
}

TEST_F(LiteralTablesTest, ShapeNamesCountFromOne)
{
    // p300 is the shape list's own label, so index 0 must not read it.
    EXPECT_EQ(AmScreenLiteral::getShapeName(AmScreenLiteral::SHAPE_FIRST), text("p301"));
    // The number in the key always has two digits after "p3", so the last shape reads p310. An
    // index used without adding one would end at p309 and miss this text.
    EXPECT_EQ(AmScreenLiteral::getShapeName(AmScreenLiteral::SHAPE_LAST), text("p310"));
}

} // namespace
} // namespace kelp::foundation
