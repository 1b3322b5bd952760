/*
 * Drives the registry wrapper through writing, reading, listing and deleting, and checks both the
 * answers and what is left in the store. The store is a JSON file in the fixture's temporary
 * folder, which KELP_REGISTRY points to. A recording logger collects the wrapper's messages, and
 * takeWarnings() hands out only the new ones, so tests empty it before the steps they count.
 * KELP_VEX_FAIL, or a control file, makes chosen operations fail. A failure shows as -1, a null
 * string, false or 0, depending on the return type.
 */
#include "foundation/native/RegistryAccess.h"

#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"
#include "TestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::foundation {
namespace {

using nativetest::EnvGuard;
using nativetest::NativeDirGuard;
using nativetest::RecordingLogger;

constexpr int HKLM = RegistryAccess::HKEY_LOCAL_MACHINE;
constexpr int HKCU = RegistryAccess::HKEY_CURRENT_USER;
const QString c_sProduct = QStringLiteral("Software\\Talvor\\Freestand");

// The order of the members matters: i_oStorePath is built before i_oStore, which passes it on, and
// i_oLogger before i_oRegistry, so that the logger outlives the registry object it is set on.
class RegistryAccessTest : public logtest::SeamFixture {
protected:
    RegistryAccessTest()
        : i_oStorePath(i_oDir.path() + QStringLiteral("/registry.json")),
          i_oStore("KELP_REGISTRY", i_oStorePath), i_oFail("KELP_VEX_FAIL", QString()),
          i_oFailFile("KELP_VEX_FAIL_FILE", QString()),
          i_oLogger(QStringLiteral("kelp.test.RegistryAccessTest"))
    {
        i_oRegistry.setLogger(i_oLogger.get());
    }

    QByteArray storeContent() const { return kelp::test::readAll(i_oStorePath); }

    // The warnings the wrapper logged since the last call.
    QStringList takeWarnings()
    {
        // i_iSeen marks how far the log has been read. With 3 lines seen and 4 in the log, only
        // the fourth is returned and the mark moves to 4.
        const QStringList lines = i_oLogger.lines().mid(i_iSeen);
        i_iSeen = i_oLogger.lines().size();
        return lines;
    }

    QString i_oStorePath;
    NativeDirGuard i_oNativeDir;
    EnvGuard i_oStore;
    EnvGuard i_oFail;
    EnvGuard i_oFailFile;
    RecordingLogger i_oLogger;
    RegistryAccess i_oRegistry;
    qsizetype i_iSeen = 0;
};

TEST_F(RegistryAccessTest, ValuesRoundTripAndPersistInTheStoreFile)
{
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "InstallDir", "/opt/kelp"), 0);
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct + "\\CPSI", "Memory", "512"), 0);
    // A negative number shows that the 32-bit value comes back signed, and not as a large positive
    // one.
    ASSERT_EQ(i_oRegistry.setDwordEntry(HKLM, c_sProduct, "Count", -2), 0);
    ASSERT_EQ(i_oRegistry.setSzEntry(HKCU, c_sProduct, "InstallDir", "/home/user/kelp"), 0);

    EXPECT_EQ(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir"), "/opt/kelp");
    EXPECT_EQ(i_oRegistry.getSzEntry(HKCU, c_sProduct, "InstallDir"), "/home/user/kelp");
    EXPECT_EQ(i_oRegistry.getDwordEntry(HKLM, c_sProduct, "Count"), -2);
    // Only the longer path was ever written, so the parent keys must have been created along with
    // it.
    EXPECT_TRUE(i_oRegistry.isExistKey(HKLM, "Software\\Talvor"));
    EXPECT_TRUE(i_oRegistry.isExistEntry(HKLM, c_sProduct, "Count"));
    EXPECT_FALSE(i_oRegistry.isExistEntry(HKLM, c_sProduct, "Version"));
    EXPECT_FALSE(i_oRegistry.isExistKey(HKLM, c_sProduct + "\\Missing"));

    QSet<QString> keys;
    EXPECT_EQ(i_oRegistry.enumKeys(HKLM, c_sProduct, keys), 0);
    // Only the name of the direct subkey is listed, not its full path.
    EXPECT_EQ(keys, (QSet<QString>{"CPSI"}));
    QMap<QString, QString> entries;
    EXPECT_EQ(i_oRegistry.enumEntries(HKLM, c_sProduct, entries), 0);
    // Memory belongs to the CPSI subkey and is not listed here. The number appears as decimal
    // text, because this listing holds strings only.
    EXPECT_EQ(entries, (QMap<QString, QString>{{"InstallDir", "/opt/kelp"}, {"Count", "-2"}}));

    // Another store file and back: the values come from disk, not from memory.
    {
        QTemporaryDir other;
        EnvGuard elsewhere("KELP_REGISTRY", other.path() + "/other.json");
        // A store file that doesn't exist yet holds no values. That is a null string without a
        // warning, as the check at the end of the test confirms.
        EXPECT_TRUE(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir").isNull());
    }
    // The inner guard is gone, so the variable names the first store again.
    EXPECT_EQ(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir"), "/opt/kelp");
    EXPECT_EQ(i_oRegistry.getDwordEntry(HKLM, c_sProduct, "Count"), -2);
    EXPECT_TRUE(takeWarnings().isEmpty());
}

TEST_F(RegistryAccessTest, AChangeByAnotherProcessIsReadBeforeTheNextCall)
{
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "InstallDir", "/opt/kelp"), 0);
    EXPECT_EQ(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir"), "/opt/kelp");

    // What another program (the updater) does: rewrite the file with the same length.
    QByteArray changed = storeContent();
    ASSERT_TRUE(changed.contains("/opt/kelp"));
    // Both paths have nine characters, so the file size stays the same and a check on size alone
    // would miss the change.
    changed.replace("/opt/kelp", "/opt/plek");
    QSaveFile file(i_oStorePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(changed);
    // QSaveFile writes a temporary file and puts it in the place of the store on commit, so the
    // change arrives as a replaced file.
    ASSERT_TRUE(file.commit());

    EXPECT_EQ(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir"), "/opt/plek");
    // A change made now keeps the other program's value.
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "Version", "2.0"), 0);
    // Read straight from the file, not through the wrapper. Under the root, each key lies in its
    // parent's "keys" object, and an entry lies in "values" with its content under "data".
    const QJsonObject product = QJsonDocument::fromJson(storeContent())
                                    .object()["HKEY_LOCAL_MACHINE"]
                                    .toObject()["keys"]
                                    .toObject()["Software"]
                                    .toObject()["keys"]
                                    .toObject()["Talvor"]
                                    .toObject()["keys"]
                                    .toObject()["Freestand"]
                                    .toObject()["values"]
                                    .toObject();
    EXPECT_EQ(product["InstallDir"].toObject()["data"].toString(), "/opt/plek");
    EXPECT_EQ(product["Version"].toObject()["data"].toString(), "2.0");
}

TEST_F(RegistryAccessTest, NamesMatchWithoutCaseAndKeepTheirOwnCase)
{
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "InstallDir", "/opt/kelp"), 0);
    EXPECT_EQ(i_oRegistry.getSzEntry(HKLM, "SOFTWARE\\talvor\\FREESTAND", "installdir"),
              "/opt/kelp");
    // Writing under another spelling must hit the existing entry. The listings below still show
    // Talvor and InstallDir as first written, with the new value /x and no second entry.
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, "software\\TALVOR\\freestand", "INSTALLDIR", "/x"), 0);
    QSet<QString> keys;
    ASSERT_EQ(i_oRegistry.enumKeys(HKLM, "Software", keys), 0);
    EXPECT_EQ(keys, (QSet<QString>{"Talvor"}));
    QMap<QString, QString> entries;
    ASSERT_EQ(i_oRegistry.enumEntries(HKLM, c_sProduct, entries), 0);
    EXPECT_EQ(entries, (QMap<QString, QString>{{"InstallDir", "/x"}}));
}

TEST_F(RegistryAccessTest, DeletingRemovesTheSubtreeAndMissingThingsAreAlreadyGone)
{
    const QString drivers = QStringLiteral(
        "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\"
        "Version-3");
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, drivers + "\\Kelp Printer 01", "Driver", "a.dll"), 0);
    // Gives the key a subkey, so that deleting it has to take a whole subtree and not just a key
    // without children.
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, drivers + "\\Kelp Printer 01\\Sub", "X", "y"), 0);
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, drivers + "\\Other", "Driver", "b.dll"), 0);

    EXPECT_EQ(i_oRegistry.delKey(HKLM, drivers + "\\Kelp Printer 01"), 0);
    EXPECT_FALSE(i_oRegistry.isExistKey(HKLM, drivers + "\\Kelp Printer 01"));
    // The sibling shows that the deletion stopped at the named key.
    EXPECT_TRUE(i_oRegistry.isExistKey(HKLM, drivers + "\\Other"));
    EXPECT_EQ(i_oRegistry.delEntry(HKLM, drivers + "\\Other", "Driver"), 0);
    EXPECT_FALSE(i_oRegistry.isExistEntry(HKLM, drivers + "\\Other", "Driver"));

    // Deleting what is already gone is a success without a warning, so callers need not ask first
    // whether the key exists.
    EXPECT_EQ(i_oRegistry.delKey(HKLM, drivers + "\\Kelp Printer 01"), 0);
    EXPECT_EQ(i_oRegistry.delEntry(HKLM, "Software\\Policies\\Microsoft\\Windows\\Installer",
                                   "Logging"),
              0);
    EXPECT_TRUE(takeWarnings().isEmpty());

    // Reading a key that is not there is a failure.
    QSet<QString> keys;
    // Listing is stricter than deleting: the same missing key gives -1 and one warning, and not an
    // empty set with 0.
    EXPECT_EQ(i_oRegistry.enumKeys(HKLM, drivers + "\\Kelp Printer 01", keys), -1);
    EXPECT_EQ(takeWarnings().size(), 1);
}

TEST_F(RegistryAccessTest, KeyPathsWithEmptyOrRelativeComponentsAreRefused)
{
    const QString version3 = QStringLiteral("SYSTEM\\Drivers\\Version-3");
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, version3 + "\\Kelp", "Driver", "a.dll"), 0);
    takeWarnings();
    // Compared with the store after the loop, to show that none of the refused calls changed a
    // byte.
    const QByteArray before = storeContent();
    // If empty components were simply dropped, the path ending in a backslash would mean Version-3
    // itself, and delKey would take all drivers with it. The relative parts are refused for the
    // same reason: they could name a parent or lead into another root.
    const char *bad[] = {
        "",
        "SYSTEM\\Drivers\\Version-3\\",  // a key built from an empty name
        "\\SYSTEM",
        "SYSTEM\\\\Drivers",
        "SYSTEM\\Drivers\\Version-3\\.",
        "SYSTEM\\Drivers\\Version-3\\Kelp\\..",
        "..\\HKEY_CURRENT_USER",
    };
    for (const char *key : bad) {
        SCOPED_TRACE(key);
        const QString path = QString::fromUtf8(key);
        EXPECT_EQ(i_oRegistry.delKey(HKLM, path), -1);
        EXPECT_EQ(i_oRegistry.delEntry(HKLM, path, "Driver"), -1);
        EXPECT_EQ(i_oRegistry.setSzEntry(HKLM, path, "X", "y"), -1);
        EXPECT_EQ(i_oRegistry.setDwordEntry(HKLM, path, "X", 1), -1);
        EXPECT_FALSE(i_oRegistry.isExistKey(HKLM, path));
        // One warning for each of the five calls. isExistKey can only answer false, so the warning
        // is what tells a refused path from a key that is merely missing.
        EXPECT_EQ(takeWarnings().size(), 5);
    }
    EXPECT_EQ(storeContent(), before);
    EXPECT_TRUE(i_oRegistry.isExistEntry(HKLM, version3 + "\\Kelp", "Driver"));
}

TEST_F(RegistryAccessTest, UnknownRootsAndWrongTypesAreReported)
{
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "Text", "abc"), 0);
    ASSERT_EQ(i_oRegistry.setDwordEntry(HKLM, c_sProduct, "Number", 7), 0);
    takeWarnings();
    // The value doesn't fit a positive int, hence the cast; roots are passed as int.
    constexpr int HKEY_USERS = static_cast<int>(0x80000003u);
    EXPECT_EQ(i_oRegistry.setSzEntry(HKEY_USERS, c_sProduct, "X", "y"), -1);
    EXPECT_FALSE(i_oRegistry.isExistKey(HKEY_USERS, c_sProduct));
    EXPECT_EQ(takeWarnings().size(), 2);
    // The types are not converted: text read as a number gives 0, and a number read as text gives
    // a null string. As 0 may also be a stored value, the warning is the only sign of the
    // mismatch.
    EXPECT_EQ(i_oRegistry.getDwordEntry(HKLM, c_sProduct, "Text"), 0);
    EXPECT_TRUE(i_oRegistry.getSzEntry(HKLM, c_sProduct, "Number").isNull());
    EXPECT_EQ(takeWarnings().size(), 2);
}

TEST_F(RegistryAccessTest, AnUnreadableStoreIsLeftAlone)
{
    {
        // The enclosing block closes the file, which writes out its buffer before the registry
        // reads it.
        QFile file(i_oStorePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    EXPECT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "InstallDir", "/opt/kelp"), -1);
    EXPECT_TRUE(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir").isNull());
    // A store that can't be parsed must not be replaced by a new one holding just this entry,
    // since that would lose everything else in it.
    EXPECT_EQ(storeContent(), QByteArray("{ not json"));
    EXPECT_EQ(takeWarnings().size(), 2);
}

TEST_F(RegistryAccessTest, EveryOperationCanBeMadeToFail)
{
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "InstallDir", "/opt/kelp"), 0);
    ASSERT_EQ(i_oRegistry.setDwordEntry(HKLM, c_sProduct, "Count", 3), 0);
    takeWarnings();
    const QByteArray before = storeContent();
    QSet<QString> keys;
    QMap<QString, QString> entries;
    // Each function returns true when its call fails in the way its return type allows: -1, false,
    // a null string or 0. The values asked for do exist, so without the switch the reading cases
    // would not pass.
    const std::pair<const char *, std::function<bool()>> cases[] = {
        {"setSzEntry", [&] { return i_oRegistry.setSzEntry(HKLM, c_sProduct, "A", "b") == -1; }},
        {"setDwordEntry", [&] { return i_oRegistry.setDwordEntry(HKLM, c_sProduct, "A", 1) == -1; }},
        {"isExistKey", [&] { return !i_oRegistry.isExistKey(HKLM, c_sProduct); }},
        {"isExistEntry", [&] { return !i_oRegistry.isExistEntry(HKLM, c_sProduct, "Count"); }},
        {"getSzEntry",
         [&] { return i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir").isNull(); }},
        {"getDwordEntry", [&] { return i_oRegistry.getDwordEntry(HKLM, c_sProduct, "Count") == 0; }},
        {"enumKeys", [&] { return i_oRegistry.enumKeys(HKLM, "Software", keys) == -1; }},
        {"enumEntries", [&] { return i_oRegistry.enumEntries(HKLM, c_sProduct, entries) == -1; }},
        {"delKey", [&] { return i_oRegistry.delKey(HKLM, c_sProduct) == -1; }},
        {"delEntry", [&] { return i_oRegistry.delEntry(HKLM, c_sProduct, "Count") == -1; }},
    };
    for (const auto &[operation, failed] : cases) {
        SCOPED_TRACE(operation);
        // The switch takes library and operation, for example VexReg7.getSzEntry, so one operation
        // fails at a time.
        i_oFail.set(QStringLiteral("VexReg7.") + operation);
        EXPECT_TRUE(failed());
        const QStringList warnings = takeWarnings();
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith("WARNING {VexReg7:")) << warnings[0].toStdString();
        // Switched off again before the next case, so that each failure comes from its own name.
        i_oFail.set(QString());
    }
    // Both containers are shared by all cases; still being empty shows that a failed listing puts
    // nothing into them.
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(entries.isEmpty());
    // Includes the two deletions: a call made to fail leaves the store as it was.
    EXPECT_EQ(storeContent(), before);
    // The control file switches failures the same way.
    const QString control = i_oDir.path() + "/fail.txt";
    {
        QFile file(control);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The star covers every operation of the library, so one line in the file is enough.
        file.write("VexReg7.*\n");
    }
    i_oFailFile.set(control);
    EXPECT_TRUE(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir").isNull());
    i_oFailFile.set(QString());
    EXPECT_EQ(i_oRegistry.getSzEntry(HKLM, c_sProduct, "InstallDir"), "/opt/kelp");
}

TEST_F(RegistryAccessTest, ErrorsBeforeTheLoggerIsSetGoToTheConsole)
{
    EnvGuard fail("KELP_VEX_FAIL", QStringLiteral("VexReg7.setSzEntry"));
    // The fixture has already created a registry object, which would otherwise remain the
    // instance. After this, the next object made takes that place.
    RegistryAccess::disposeInstance();
    RegistryAccess early;
    EXPECT_EQ(RegistryAccess::getInstance(), &early);
    testing::internal::CaptureStdout();
    EXPECT_EQ(early.setSzEntry(HKLM, c_sProduct, "A", "b"), -1);
    const QString console = QString::fromStdString(testing::internal::GetCapturedStdout());
    // On the console the message begins with the library tag; the word WARNING seen in the
    // recorded lines is missing here.
    EXPECT_TRUE(console.startsWith("{VexReg7:")) << console.toStdString();

    RecordingLogger logger(QStringLiteral("kelp.test.RegistryAccessTest.late"));
    early.setLogger(logger.get());
    testing::internal::CaptureStdout();
    EXPECT_EQ(early.setSzEntry(HKLM, c_sProduct, "A", "b"), -1);
    // Once a logger is set, the same failure leaves the console empty and appears as one line in
    // the log, so a message goes to one place or the other and not to both.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(logger.lines().size(), 1);
}

TEST_F(RegistryAccessTest, TheFirstObjectIsTheInstanceUntilItIsGone)
{
    // Makes room for the objects below, as the fixture's own registry object was there first.
    RegistryAccess::disposeInstance();
    {
        RegistryAccess first;
        RegistryAccess second;
        EXPECT_EQ(RegistryAccess::getInstance(), &first);
    }
    // Once the first object is gone there is no instance at all. Neither the second object nor the
    // fixture's takes its place.
    EXPECT_EQ(RegistryAccess::getInstance(), nullptr);
}

TEST_F(RegistryAccessTest, WithoutItsLibraryTheRegistryFailsQuietly)
{
    QTemporaryDir empty;
    {
        NativeDirGuard dir(empty.path());
        // Drops the library loaded earlier, so that it is looked for again, this time in the empty
        // folder.
        RegistryAccess::resetLibraryForTest();
        testing::internal::CaptureStdout();
        RegistryAccess registry;
        registry.setLogger(i_oLogger.get());
        EXPECT_EQ(registry.setSzEntry(HKLM, c_sProduct, "InstallDir", "/opt/kelp"), -1);
        EXPECT_TRUE(registry.getSzEntry(HKLM, c_sProduct, "InstallDir").isNull());
        EXPECT_FALSE(registry.isExistKey(HKLM, c_sProduct));
        // Three calls fail but the message appears once, on the console even though a logger is
        // set.
        EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
                  "No library [VexReg7].\n");
        EXPECT_TRUE(takeWarnings().isEmpty());
        // A missing library must not count as a reason to abort the program.
        EXPECT_EQ(i_oEpilogue.iAbort, 0);
    }
    // The guard on the folder has ended, and this second reset lets the library be found in its
    // usual place again. Without it the later tests would go on without a library.
    RegistryAccess::resetLibraryForTest();
    EXPECT_EQ(i_oRegistry.setSzEntry(HKLM, c_sProduct, "InstallDir", "/opt/kelp"), 0);
}

} // namespace
} // namespace kelp::foundation
