// The command line: start modes, vendor casing, model codes, status-bar switches.
#include "shell/VexKelp.h"

#include "TestSupport.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/AppStatLiteral.h"

#include <gtest/gtest.h>

namespace kelp::shell {
namespace {

using foundation::AppStatLiteral;

// Runs command lines through VexKelp::_analyzeArgs and compares what they leave behind. Each
// ArgsCase row pairs the arguments with the expected result: the start mode comes back as the
// return value, while vendor, model codes, panels and switches are read from the AppStat
// singleton. Because that state is shared by the whole process, the fixture resets it around each
// case. A separate test covers queryKnownVendor, which maps a vendor text to a known edition.
struct ArgsCase {
    const char *name;
    QStringList args;
    // nullopt means the parse is expected to fail; the remaining expectations of such a row are
    // not compared.
    std::optional<int> mode;
    const char *vendor;
    // nullopt stands for no model codes given at all, which differs from a list that holds an
    // empty code.
    std::optional<QStringList> codes;
    const char *panels;  // heap, physical, virtual, CPU as "jpvc" letters that are on
    bool localize;
    bool document;
};

class AnalyzeArgs : public ::testing::TestWithParam<ArgsCase> {
protected:
    void SetUp() override { foundation::AppStat::getInstance().resetForTest(); }
    // Resets again afterwards so that the last case leaves no vendor, mode or codes to later tests
    // in the same process.
    void TearDown() override { foundation::AppStat::getInstance().resetForTest(); }
};

TEST_P(AnalyzeArgs, FillsTheApplicationState)
{
    const ArgsCase &c = GetParam();
    const std::optional<int> mode = VexKelp::_analyzeArgs(c.args);
    ASSERT_EQ(mode, c.mode);
    // A failed parse that was expected ends the case here, before any state is read.
    if (!mode)
        return;
    const foundation::AppStat &stat = foundation::AppStat::getInstance();
    EXPECT_EQ(stat.getWorkingMode(), *c.mode);
    EXPECT_EQ(test::str(stat.getVendor()), c.vendor);
    // The same in every successful row, whatever the arguments.
    EXPECT_EQ(stat.getCoreDesc(), QStringLiteral("Orb"));
    EXPECT_EQ(stat.getTargetModelIterator(), c.codes);
    // The letters are rebuilt in the fixed order j, p, v, c, so a row has to list its panels in
    // that order: both switches of "-s:jc" on gives "jc", and an expectation of "cj" would fail.
    QString panels;
    if (stat.isDispHeapStatus())
        panels += QLatin1Char('j');
    if (stat.isDispPhysicalMemoryStatus())
        panels += QLatin1Char('p');
    if (stat.isDispVirtualMemoryStatus())
        panels += QLatin1Char('v');
    if (stat.isDispCpuStatus())
        panels += QLatin1Char('c');
    EXPECT_EQ(test::str(panels), c.panels);
    EXPECT_EQ(stat.isLocalizeSupport(), c.localize);
    EXPECT_EQ(stat.isDocumentMode(), c.document);
}

// Repeated options differ by kind: a later known mode or panel set replaces the earlier one, while
// model codes add up. "-p:010201" then "-P:030201" gives both codes, but "-s:jc" then "-s:p"
// leaves only "p". The name of a row becomes part of the test name, so it has to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyzeArgs,
    ::testing::Values(
        ArgsCase{"NoArgumentsStartNormally", {}, AppStatLiteral::MODE_NORMAL, "Talvor",
                 std::nullopt, "", false, false},
        ArgsCase{"ModeIgnoresCase", {"-M:RMDRV"}, AppStatLiteral::MODE_REMOVE_DRIVER, "Talvor",
                 std::nullopt, "", false, false},
        ArgsCase{"ChangeWorkFolder", {"-m:chgdir"}, AppStatLiteral::MODE_CHANGE_WORK_DIR,
                 "Talvor", std::nullopt, "", false, false},
        ArgsCase{"PrinterManagement", {"-m:initmodel"}, AppStatLiteral::MODE_INIT_PRINTER,
                 "Talvor", std::nullopt, "", false, false},
        ArgsCase{"UnknownModeKeepsTheEarlierOne", {"-m:rmdrv", "-m:other"},
                 AppStatLiteral::MODE_REMOVE_DRIVER, "Talvor", std::nullopt, "", false, false},
        ArgsCase{"LaterModeWins", {"-m:rmdrv", "-m:chgdir"}, AppStatLiteral::MODE_CHANGE_WORK_DIR,
                 "Talvor", std::nullopt, "", false, false},
        ArgsCase{"VendorIsCapitalised", {"-v:HOLLIN"}, AppStatLiteral::MODE_NORMAL, "Hollin",
                 std::nullopt, "", false, false},
        ArgsCase{"OneLetterVendor", {"-v:x"}, AppStatLiteral::MODE_NORMAL, "X", std::nullopt, "",
                 false, false},
        ArgsCase{"EmptyVendorFailsTheParse", {"-v:"}, std::nullopt, "", std::nullopt, "", false,
                 false},
        ArgsCase{"ModelCodesInOrder", {"-p:010201,030201"}, AppStatLiteral::MODE_NORMAL, "Talvor",
                 QStringList{"010201", "030201"}, "", false, false},
        ArgsCase{"EmptyModelCodeCounts", {"-p:a,,b"}, AppStatLiteral::MODE_NORMAL, "Talvor",
                 QStringList{"a", "", "b"}, "", false, false},
        ArgsCase{"ModelCodesAccumulate", {"-p:010201", "-P:030201"}, AppStatLiteral::MODE_NORMAL,
                 "Talvor", QStringList{"010201", "030201"}, "", false, false},
        ArgsCase{"StatusPanels", {"-s:jc"}, AppStatLiteral::MODE_NORMAL, "Talvor", std::nullopt,
                 "jc", false, false},
        ArgsCase{"LaterStatusPanelsReplace", {"-s:jc", "-s:p"}, AppStatLiteral::MODE_NORMAL,
                 "Talvor", std::nullopt, "p", false, false},
        ArgsCase{"OtherPanelLettersIgnored", {"-s:xyzv"}, AppStatLiteral::MODE_NORMAL, "Talvor",
                 std::nullopt, "v", false, false},
        ArgsCase{"KeysAndDocumentMode", {"-L", "-d"}, AppStatLiteral::MODE_NORMAL, "Talvor",
                 std::nullopt, "", true, true},
        ArgsCase{"UnknownArgumentsIgnored", {"-x", "file.ps", "-lx", "--m:rmdrv"},
                 AppStatLiteral::MODE_NORMAL, "Talvor", std::nullopt, "", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KnownVendor, MatchesTheEditionsOnly)
{
    // The answer is the edition's own spelling, so lower-case input comes back capitalised.
    EXPECT_EQ(VexKelp::queryKnownVendor(QStringLiteral("talvor")), QStringLiteral("Talvor"));
    EXPECT_EQ(VexKelp::queryKnownVendor(QStringLiteral("Hollin")), QStringLiteral("Hollin"));
    // A vendor text is never a file or class name of its own.
    EXPECT_TRUE(VexKelp::queryKnownVendor(QStringLiteral("../../etc/passwd")).isEmpty());
    // An unknown vendor gives an empty text here, although the parser itself accepts one: "-v:x"
    // above is stored as "X".
    EXPECT_TRUE(VexKelp::queryKnownVendor(QStringLiteral("Other")).isEmpty());
}

} // namespace
} // namespace kelp::shell
