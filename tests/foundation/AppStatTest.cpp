// The process-wide state that gates work across subsystems: index rules, flags, target codes and
// the printer limit read through the debug settings.
#include "foundation/logging/AppStat.h"

#include "foundation/logging/IfDebugSettings.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// Every test starts from and leaves behind the state of a fresh start.
class AppStatTest : public ::testing::Test {
protected:
    void SetUp() override { AppStat::getInstance().resetForTest(); }
    void TearDown() override { AppStat::getInstance().resetForTest(); }
    AppStat &stat = AppStat::getInstance();
};

struct DescCase {
    const char *desc;
    int package;
    int core;
};

TEST_F(AppStatTest, DescriptorsSetTheirIndexes)
{
    // Package: only the sibling edition is 0. Core: only the "Orb" family is 1. Both exact.
    const DescCase cases[] = {
        {"kelp", 1, 0}, {"brix", 0, 0}, {"Brix", 1, 0}, {"Orb", 1, 1}, {"orb", 1, 0}, {"", 1, 0},
    };
    for (const DescCase &c : cases) {
        SCOPED_TRACE(c.desc);
        stat.setPackageDesc(QString::fromLatin1(c.desc));
        stat.setCoreDesc(QString::fromLatin1(c.desc));
        EXPECT_EQ(stat.getPackageDesc(), QString::fromLatin1(c.desc));
        EXPECT_EQ(stat.getPackage(), c.package);
        EXPECT_EQ(stat.getCoreDesc(), QString::fromLatin1(c.desc));
        EXPECT_EQ(stat.getCore(), c.core);
    }
}

TEST_F(AppStatTest, TargetCodesAbsentUntilTheFirstIsAdded)
{
    EXPECT_FALSE(stat.getTargetModelIterator().has_value());

    stat.addTargetCode(QStringLiteral("010201"));
    ASSERT_TRUE(stat.getTargetModelIterator().has_value());
    EXPECT_EQ(*stat.getTargetModelIterator(), QStringList{QStringLiteral("010201")});

    stat.addTargetCode(QStringLiteral("0103"));
    EXPECT_EQ(*stat.getTargetModelIterator(),
              (QStringList{QStringLiteral("010201"), QStringLiteral("0103")}));
}

struct FlagCase {
    const char *name;
    void (AppStat::*set)(bool);
    bool (AppStat::*is)() const;
};

// Each switch must reach its own flag only: a crossed pair would, say, refuse every exit after
// an out-of-memory report or hide the wrong status-bar panel.
TEST_F(AppStatTest, EachFlagIsItsOwn)
{
    const FlagCase flags[] = {
        {"OutOfMemory", &AppStat::setOutOfMemory, &AppStat::isOutOfMemory},
        {"SiroccoExist", &AppStat::setSiroccoExist, &AppStat::isSiroccoExist},
        {"LocalizeSupport", &AppStat::setLocalizeSupport, &AppStat::isLocalizeSupport},
        {"JobRestoring", &AppStat::setJobRestoring, &AppStat::isJobRestoring},
        {"HotFolderChanging", &AppStat::setHotFolderChanging, &AppStat::isHotFolderChanging},
        {"Finalizing", &AppStat::setFinalizing, &AppStat::isFinalizing},
        {"DocumentMode", &AppStat::setDocumentMode, &AppStat::isDocumentMode},
        {"DispVirtualMemory", &AppStat::setDispVirtualMemoryStatus,
         &AppStat::isDispVirtualMemoryStatus},
        {"DispPhysicalMemory", &AppStat::setDispPhysicalMemoryStatus,
         &AppStat::isDispPhysicalMemoryStatus},
        {"DispHeap", &AppStat::setDispHeapStatus, &AppStat::isDispHeapStatus},
        {"DispCpu", &AppStat::setDispCpuStatus, &AppStat::isDispCpuStatus},
        {"Admin", &AppStat::setAdmin, &AppStat::isAdmin},
    };
    // A local reference: member-pointer calls through the fixture's reference member crashed
    // under g++ 12 at -O1 with sanitizers (clang and other levels were clean).
    AppStat &state = AppStat::getInstance();
    for (const FlagCase &flag : flags) {
        SCOPED_TRACE(flag.name);
        EXPECT_FALSE((state.*flag.is)()) << "a fresh start has every flag off";
        (state.*flag.set)(true);
        for (const FlagCase &other : flags)
            EXPECT_EQ((state.*other.is)(), &other == &flag) << other.name;
        (state.*flag.set)(false);
        EXPECT_FALSE((state.*flag.is)());
    }
}

TEST_F(AppStatTest, VendorAndWorkingModeAreStoredAsGiven)
{
    EXPECT_TRUE(stat.getVendor().isNull());
    EXPECT_EQ(stat.getWorkingMode(), 0);
    stat.setVendor(QStringLiteral("hOLLIN"));
    stat.setWorkingMode(3);
    EXPECT_EQ(stat.getVendor(), QStringLiteral("hOLLIN"));
    EXPECT_EQ(stat.getWorkingMode(), 3);
}

class ChangeableDebugSettings : public IfDebugSettings {
public:
    int getMaxPrinter() const override { return i_iMaxPrinter; }
    int i_iMaxPrinter = 2;
};

// Installs debug settings for one test and always puts the previous ones back.
class ScopedDebugSettings {
public:
    explicit ScopedDebugSettings(IfDebugSettings *settings)
        : i_oPrevious(&IfDebugSettings::getInstance())
    {
        IfDebugSettings::setInstance(settings);
    }
    ~ScopedDebugSettings() { IfDebugSettings::setInstance(i_oPrevious); }
    ScopedDebugSettings(const ScopedDebugSettings &) = delete;
    ScopedDebugSettings &operator=(const ScopedDebugSettings &) = delete;

private:
    IfDebugSettings *i_oPrevious;
};

TEST_F(AppStatTest, MaxPrinterFollowsTheDebugSettingWithoutRestart)
{
    EXPECT_EQ(stat.getMaxPrinter(), 4) << "no debug settings file: the default";
    {
        ChangeableDebugSettings settings;
        ScopedDebugSettings installed(&settings);
        EXPECT_EQ(stat.getMaxPrinter(), 2);
        settings.i_iMaxPrinter = 7;
        EXPECT_EQ(stat.getMaxPrinter(), 7);
    }
    EXPECT_EQ(stat.getMaxPrinter(), 4);
}

} // namespace
} // namespace kelp::foundation
