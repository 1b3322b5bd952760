// The version record: program version changes between starts, the versions of Windows, of the
// Bin folder's libraries and of the drivers, and the recording sequence of the start-up.
#include "AppSettingsTestSupport.h"

#include "foundation/native/RegistryAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace kelp::settings::appsettingstest {
namespace {

using foundation::RegistryAccess;

// The helpers prepare what the record reads: its own stored file, files with versions on disk, and
// registry entries. They must run before the call that reads them.
class PropVersionTest : public AppSettingsFixture {
protected:
    // Works on a copy, so a test lists just the keys it cares about. _VERSION is set last and
    // would replace one given by the caller.
    void storeVersionFile(const Table &table)
    {
        Table stored = table;
        stored.insert("_VERSION", "1.03");
        writeTable(binPath("Version.properties"), "Lumora Versions", stored);
    }
    // The content is a dummy; the version lies in a second file next to it, with ".version" added
    // to the name. A null version leaves that file out, which stands for a library without version
    // information. Missing directories are created first, so nested paths work.
    void writeFile(const QString &file, const char *version)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        textproptest::writeBytes(file, "binary");
        if (version)
            textproptest::writeBytes(file + ".version", version);
    }
    void setWindows(const char *entry, const QString &value)
    {
        i_oRegistry.setSzEntry(RegistryAccess::HKEY_LOCAL_MACHINE,
                               "Software\\Microsoft\\Windows NT\\CurrentVersion", entry, value);
    }
};

TEST_F(PropVersionTest, AppVersionComparesWithTheLastStart)
{
    // No stored value means no file at all. 6.30 to 6.34 is both a change and an upgrade, while
    // 6.40 to 6.34 is a change but no upgrade. A program version that is no number reports no
    // change and leaves 6.30 in the record.
    const struct {
        const char *name;
        std::optional<QString> stored;
        QString version;
        bool changed;
        bool firstStartup;
        bool upgraded;
        QString recorded;
    } cases[] = {
        {"FirstStart", std::nullopt, "6.34", true, true, false, "6.34"},
        {"EmptyRecordIsAFirstStart", QString(""), "6.34", true, true, false, "6.34"},
        {"Upgrade", QString("6.30"), "6.34", true, false, true, "6.34"},
        {"SameVersion", QString("6.34"), "6.34", false, false, false, "6.34"},
        {"Downgrade", QString("6.40"), "6.34", true, false, false, "6.34"},
        // A damaged record counts as none, so this start still records its version.
        {"DamagedRecordIsReplaced", QString("six"), "6.34", true, true, false, "6.34"},
        {"BadProgramVersionKeepsTheRecord", QString("6.30"), "x.y", false, true, false, "6.30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the instance of the previous case, so that getInstance() below starts from the
        // file prepared here and not from old values in memory.
        disposeAll();
        QFile::remove(binPath("Version.properties"));
        if (c.stored)
            storeVersionFile({{"RIP.EXE", *c.stored}, {"KELP.EXE", *c.stored}});
        PropVersion &version = PropVersion::getInstance();
        // Must come before the two queries below, which report the outcome of this comparison.
        EXPECT_EQ(version.setAppVersion(c.version), c.changed);
        EXPECT_EQ(version.isFirstStartup(), c.firstStartup);
        EXPECT_EQ(version.isUpgraded(), c.upgraded);
        // The version is recorded under two keys, and both must move together.
        EXPECT_EQ(version.getString("RIP.EXE"), c.recorded);
        EXPECT_EQ(version.getString("KELP.EXE"), c.recorded);
    }
}

TEST_F(PropVersionTest, ServicePackIsTheThirdWordAsANumber)
{
    // Digits at the start of the third word count, so 3a gives 3. A missing third word or one
    // without leading digits gives 0.
    const struct {
        const char *text;
        int expected;
    } cases[] = {
        {"Service Pack 2", 2}, {"Service Pack 3a", 3}, {"", 0},
        {"Service Pack", 0},   {"Service Pack x", 0},  {"Service Pack 12", 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PropVersion::parseServicePack(c.text), c.expected);
    }
}

TEST_F(PropVersionTest, XpSp2OrLaterFromVersionAndServicePack)
{
    // Version 5.1 needs service pack 2 or higher, 5.2 passes without one, and 5.0 fails even with
    // pack 4.
    const struct {
        const char *name;
        const char *version;
        const char *servicePack;
        bool expected;
    } cases[] = {
        {"XpSp1", "5.1", "1", false},
        {"XpSp2", "5.1", "2", true},
        {"XpWithoutPack", "5.1", nullptr, false},
        {"Server2003", "5.2", nullptr, true},
        {"Win2000Sp4", "5.0", "4", false},
    };
    PropVersion &version = PropVersion::getInstance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        version.set("WIN_VERSION", QString::fromLatin1(c.version));
        // All cases share one instance. Without this line XpWithoutPack would still see the 2 set
        // by XpSp2 and pass the check wrongly.
        version.remove("WIN_SERVICE_PACK");
        if (c.servicePack)
            version.set("WIN_SERVICE_PACK", QString::fromLatin1(c.servicePack));
        EXPECT_EQ(version.isWindowsXpSp2orLater(), c.expected);
    }
}

TEST_F(PropVersionTest, WindowsVersionsComeFromTheRegistry)
{
    setWindows("ProductName", "Microsoft Windows XP");
    setWindows("CurrentVersion", "5.1");
    // An empty registry value must not create a key, as the check on WIN_SUB_VERSION shows.
    setWindows("SubVersionNumber", "");
    setWindows("CSDVersion", "Service Pack 2");
    PropVersion &version = PropVersion::getInstance();
    EXPECT_TRUE(version.setWindowsVersions());
    EXPECT_EQ(version.getString("WIN_PRODUCT_NAME"), "Microsoft Windows XP");
    EXPECT_EQ(version.getString("WIN_VERSION"), "5.1");
    EXPECT_FALSE(version.containsKey("WIN_SUB_VERSION"));
    // Only the number from "Service Pack 2" is recorded, which is the form that
    // isWindowsXpSp2orLater() is tested with above.
    EXPECT_EQ(version.getString("WIN_SERVICE_PACK"), "2");
    EXPECT_TRUE(version.isWindowsXpSp2orLater());

    // Second reading on the same instance: an emptied service pack must overwrite the old 2 with
    // 0, or a removed pack would go on counting.
    setWindows("CSDVersion", "");
    setWindows("SubVersionNumber", "a");
    EXPECT_TRUE(version.setWindowsVersions());
    EXPECT_EQ(version.getString("WIN_SERVICE_PACK"), "0");
    EXPECT_EQ(version.getString("WIN_SUB_VERSION"), "a");
}

TEST_F(PropVersionTest, BinVersionsOfExeAndDllFilesOnly)
{
    // The mixed spellings show that the extension is matched without regard to case and that the
    // keys are written in capitals. The first three files have versions too, yet get no key from
    // this step.
    writeFile(binPath("Rip.exe"), "1.0.0.1");
    writeFile(binPath("kelp.EXE"), "1.0.0.2");
    writeFile(binPath("HideRun.exe"), "1.0.0.3");
    writeFile(binPath("tool.Dll"), "2.10.300.4");
    writeFile(binPath("readme.txt"), "1.0.0.5");
    writeFile(binPath("noversion.exe"), nullptr);
    // With the Orb core the printer libraries below Bin count too.
    writeFile(binPath("printers/Model.DLL"), "7.0.0.1");
    PropVersion &version = PropVersion::getInstance();
    EXPECT_TRUE(version.setBinVersions());
    EXPECT_EQ(version.getString("TOOL.DLL"), "2.10.300.4");
    // A library without version information reads as an empty text and does not make the call
    // fail.
    EXPECT_EQ(version.getString("NOVERSION.EXE"), "");
    EXPECT_EQ(version.getString("MODEL.DLL"), "7.0.0.1");
    // The last name is the helper file with the version of tool.Dll; its extension is neither exe
    // nor dll, so it must not be listed.
    for (const char *absent :
         {"RIP.EXE", "KELP.EXE", "HIDERUN.EXE", "README.TXT", "TOOL.DLL.VERSION"}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(version.containsKey(absent));
    }
}

TEST_F(PropVersionTest, RecordingWritesTheFileAndCopiesItIntoTheLog)
{
    // A Windows folder inside the test's temporary directory, so the drivers of the real system
    // play no part.
    const QString windows = i_oDir.path() + "/Windows/system32/";
    writeFile(windows + "DovMon.dll", "3.0.0.1");
    writeFile(windows + "drivers/PrnFwp.sys", "4.1.0.0");
    writeFile(windows + "spool/drivers/w32x86/3/PSCRIPT5.dll", "5.2.3790.1830");
    writeFile(binPath("tool.dll"), "2.0.0.0");
    // KELP.EXE is left out here, and recording has to add it. Product and Version are free keys
    // that must survive.
    storeVersionFile({{"RIP.EXE", "6.30"}, {"Product", "Mine"}, {"Version", "6.3"}});

    PropVersion &version = PropVersion::getInstance();
    ASSERT_TRUE(version.recordVersions("6.34"));
    EXPECT_TRUE(version.isUpgraded());
    // 6.34 has no exact binary form, so the comparison allows a small rounding difference.
    EXPECT_FLOAT_EQ(version.getAppVersion(), 6.34f);
    EXPECT_EQ(version.getProductName(), "Mine");
    // The text comes from the stored Version key with a "v" in front, not from the 6.34 passed to
    // recordVersions().
    EXPECT_EQ(version.getAppVersionString(), "v6.3");

    const Table stored = readTable(binPath("Version.properties"));
    EXPECT_EQ(stored.value("KELP.EXE"), "6.34");
    EXPECT_EQ(stored.value("TOOL.DLL"), "2.0.0.0");
    EXPECT_EQ(stored.value("DOVMON.DLL"), "3.0.0.1");
    EXPECT_EQ(stored.value("PRNFWP.SYS"), "4.1.0.0");
    EXPECT_EQ(stored.value("PSCRIPT5.DLL"), "5.2.3790.1830");
    // Missing driver files get no key.
    EXPECT_FALSE(stored.contains("DOVMONUI.DLL"));
    // The log copy must match byte for byte, including comments and line ends.
    EXPECT_EQ(textproptest::readBytes(logPath("Version.properties")),
              textproptest::readBytes(binPath("Version.properties")));
}

// The file a path names now (a durable write puts a new file in place), 0 when there is none.
ino_t fileIdentity(const QString &path)
{
    struct stat status {};
    // Returning 0 for a missing file makes a newly created one count as written: in the case where
    // the log copy was removed, 0 before differs from the number after. The path is encoded
    // because stat() takes bytes.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(PropVersionTest, ALaterStartWritesOnlyWhatNoLongerHoldsTheRecordedVersions)
{
    // The two flags tell what the second start has to write. A rewritten record goes with a
    // rewritten log copy in these cases, but a damaged log copy leaves the record alone.
    const struct {
        const char *name;
        std::function<void()> between; // done between the two starts
        bool recordWritten;
        bool logCopyWritten;
        // Has a default because just one case replaces the library; the others leave the field
        // out.
        const char *tool = "2.0.0.0"; // the library's version recorded at the later start
    } cases[] = {
        {"NothingChanged", [] {}, false, false},
        {"ALibraryWasReplaced",
         [this] { writeFile(binPath("tool.dll"), "2.1.0.0"); }, true, true, "2.1.0.0"},
        {"TheLogCopyWasRemoved",
         [this] { QFile::remove(logPath("Version.properties")); }, false,
         true},
        {"TheLogCopyDiffers",
         [this] {
             // The later start has to compare the content: the copy exists here, but holds other
             // bytes.
             textproptest::writeBytes(logPath("Version.properties"), "#other\n");
         },
         false, true},
        // A backup that no longer matches the record: the record is written whole again.
        {"TheBackupDiffers",
         [this] {
             textproptest::writeBytes(binPath("Version.properties.bak"), "#other\n");
         },
         true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(binPath("Version.properties"));
        QFile::remove(binPath("Version.properties.bak"));
        QFile::remove(logPath("Version.properties"));
        writeFile(binPath("tool.dll"), "2.0.0.0");
        disposeAll();
        ASSERT_TRUE(PropVersion::getInstance().recordVersions("6.34"));
        // Runs before the identities are taken, so the changes made by the case itself are not
        // mistaken for writes of the second start.
        c.between();
        const ino_t record = fileIdentity(binPath("Version.properties"));
        const ino_t logCopy = fileIdentity(logPath("Version.properties"));
        // Ends the first start. The second one must load the record from disk, as a real restart
        // would.
        disposeAll();
        ASSERT_TRUE(PropVersion::getInstance().recordVersions("6.34"));
        EXPECT_EQ(fileIdentity(binPath("Version.properties")) != record, c.recordWritten);
        EXPECT_EQ(fileIdentity(logPath("Version.properties")) != logCopy, c.logCopyWritten);
        // Whatever was written, the record, its backup and its log copy hold this start's
        // versions.
        const QByteArray bytes = textproptest::readBytes(binPath("Version.properties"));
        // The final state is the same in every case: three equal files with the library's present
        // version, whichever of them had to be written.
        EXPECT_EQ(readTable(binPath("Version.properties")).value("TOOL.DLL"), c.tool);
        EXPECT_EQ(textproptest::readBytes(binPath("Version.properties.bak")), bytes);
        EXPECT_EQ(textproptest::readBytes(logPath("Version.properties")), bytes);
    }
}

} // namespace
} // namespace kelp::settings::appsettingstest
