// Upgrades of stored log settings files and the log file path they give their logger.
#include "AppSettingsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelp::settings::appsettingstest {
namespace {

// Plants a log settings file of a given version, fetches the matching log object through
// getInstance() and compares its values, and then the file, with what the upgrade should give. The
// other tests cover the paths built from default file names and the fallback for a file that
// cannot be parsed. The log objects outlive a single case, so they have to be disposed of before
// the next file is written and fetched.
class AbPropLogTest : public AppSettingsFixture {};

TEST_F(AbPropLogTest, StoredVersionsAreUpgradedStepByStep)
{
    using Getter = std::function<const AbPropLog &()>;
    // The getters are called later, once the file is in place. The spelled-out return type
    // matters: a deduced one would return a copy, and the reference handed on by std::function
    // would dangle.
    const Getter prnStat = []() -> const AbPropLog & { return PropPrnStatLog::getInstance(); };
    const Getter app = []() -> const AbPropLog & { return PropAppLog::getInstance(); };
    const Getter gc = []() -> const AbPropLog & { return PropGcLog::getInstance(); };
    // An upgrade starts from the stored version. For the PrnStat log, 1.01 changes the level from
    // ALL to INFO, the size from 100 to 5242880 and the count from 9 to 2, while 1.02 keeps ALL
    // and changes the other two. The App log takes the new count from 1.02 but not from 1.03.
    const struct {
        const char *name;
        Getter get;
        const char *file;
        const char *version;
        const char *level;
        int size;
        int count;
        const char *expectedLevel;
        int expectedSize;
        int expectedCount;
    } cases[] = {
        {"PrnStat101TakesAllThreeValues", prnStat, "PrnStatLog.properties", "1.01", "ALL", 100, 9,
         "INFO", 5242880, 2},
        {"PrnStat102KeepsItsLevel", prnStat, "PrnStatLog.properties", "1.02", "ALL", 100, 9, "ALL",
         5242880, 2},
        {"App102GetsTwoFiles", app, "AppLog.properties", "1.02", "FINE", 100, 5, "FINE", 100, 2},
        {"App103KeepsItsCount", app, "AppLog.properties", "1.03", "FINE", 100, 5, "FINE", 100, 5},
        {"Gc101GetsInfo", gc, "GcLog.properties", "1.01", "ALL", 100, 5, "INFO", 100, 5},
        {"Gc102KeepsEverything", gc, "GcLog.properties", "1.02", "FINER", 100, 5, "FINER", 100, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases in a row use the same class. Without this the second would get the object
        // loaded from the first file.
        disposeAll();
        writeTable(path(c.file), "Some log setting",
                   Table{{"ConsoleOutput", "true"},
                         {"FileOutput", "false"},
                         {"FileSize", QString::number(c.size)},
                         {"FileCount", QString::number(c.count)},
                         {"Level", c.level},
                         {"FileName", "Mine.log"},
                         {"_VERSION", c.version}});
        const AbPropLog &log = c.get();
        EXPECT_EQ(log.getLevel(), c.expectedLevel);
        EXPECT_EQ(log.getFileSize(), c.expectedSize);
        EXPECT_EQ(log.getFileCount(), c.expectedCount);
        EXPECT_TRUE(log.isConsoleOutput());
        EXPECT_FALSE(log.isFileOutput());
        // The stored file name is kept through every upgrade and placed in the log folder.
        EXPECT_EQ(log.getLogfilePath(), logPath("Mine.log"));
        // What was upgraded is what the file now holds, under the class version.
        const Table stored = readTable(path(c.file));
        // The version moves to 1.03 even where no other value changed, as in Gc102KeepsEverything.
        EXPECT_EQ(stored.value("_VERSION"), "1.03");
        EXPECT_EQ(stored.value("Level"), c.expectedLevel);
        EXPECT_EQ(stored.value("FileCount"), QString::number(c.expectedCount));
    }
}

TEST_F(AbPropLogTest, LogPathIsTheLogFolderAndTheFileName)
{
    // No settings file is written here first, so the names are those the classes supply
    // themselves.
    EXPECT_EQ(PropGcLog::getInstance().getLogfilePath(), logPath("GC.log"));
    EXPECT_EQ(PropAppLog::getInstance().getLogfilePath(), logPath("APPLICATION.log"));
}

TEST_F(AbPropLogTest, UnreadableFileLeavesTheDefaultsInMemory)
{
    // A malformed escape makes the file unreadable; without a backup the defaults are used.
    textproptest::writeBytes(path("ServiceLog.properties"), "Level=\\uZZZZ\r\n");
    const PropServiceLog &log = PropServiceLog::getInstance();
    // The malformed line adds nothing: getInstance() still returns a usable object, with the level
    // taken from the defaults.
    EXPECT_EQ(log.getLevel(), "ALL");
    EXPECT_EQ(log.getFileSize(), 5242880);
    EXPECT_EQ(log.getLogfilePath(), logPath("Service.log"));
}

} // namespace
} // namespace kelp::settings::appsettingstest
