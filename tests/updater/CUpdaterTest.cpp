// Update runs against a temporary installation and its own registry stand-in file.
#include "updater/CModuleList.h"
#include "updater/CRegistryValue.h"
#include "updater/CUpdater.h"
#include "updater/ShellLinkFile.h"

#include "UpdaterTestSupport.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace kelp::updater {
namespace {

// The text ends inside the [Setting] section, so whatever a test appends before its first
// bracketed header, such as Count, still lands there. The registry version 3.50.0000 from SetUp
// lies between the two bounds, and a run that completes records 4.00.0000.
const QString c_sVersionRange =
    QStringLiteral("[Setting]\nOldVersion.min=3.20.0000\nOldVersion.max=3.99.9999\n"
                   "Version=4.00.0000\n");

class CUpdaterTest : public updtest::UpdaterFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because installDir() and the registry writes below rely on
        // what it prepares.
        updtest::UpdaterFixture::SetUp();
        setRegistry(QStringLiteral("InstallDir"), installDir());
        setRegistry(QStringLiteral("Version"), QStringLiteral("3.50.0000"));
    }

    // The assertion sits in a void helper, so a failed write marks the test as failed but returns
    // only from here; the caller carries on.
    static void setRegistry(const QString &name, const QString &value,
                            const QString &key = CUpdater::c_sProductKey)
    {
        ASSERT_TRUE(CRegistryValue::writeString(CRegistryValue::HKEY_LOCAL_MACHINE, key, name,
                                                value));
    }

    static QString registryValue(const QString &name, const QString &key = CUpdater::c_sProductKey)
    {
        // The result of readString is dropped on purpose: a value that is absent or over the limit
        // comes back as an empty text, which is what tests for "nothing recorded" compare against.
        QString value;
        CRegistryValue::readString(key, name, value, 1024);
        return value;
    }

    // A module file of the update package, below "package/Module".
    void module(const QString &relative, const QByteArray &data)
    {
        writeFile(QStringLiteral("package/Module/") + relative, data);
    }

    // Builds a new CUpdater for each run, so only i_oHost, i_oPlaces and the files on disk carry
    // over between runs in one test. The wait cursor count must be back at zero whichever way the
    // run ended, failures included.
    bool run()
    {
        CUpdater updater(i_oHost, i_oPlaces);
        const bool result = updater.runUpdate();
        EXPECT_EQ(i_oHost.i_iWaitCursor, 0);
        return result;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // load the test goes on with whatever the object holds, so look at this failure before later
    // ones.
    ShellLinkFile link(const QString &relative) const
    {
        ShellLinkFile file;
        EXPECT_TRUE(file.load(path(relative)));
        return file;
    }
};

// Walks a complete successful update: step 0 copies four folder sections, step 1 handles four
// shortcuts, and the version is written at the end.
TEST_F(CUpdaterTest, CopiesExpandsRewritesShortcutsAndRecordsTheVersion)
{
    // InstName chooses the target folder and may be nested; Dir.3 has none and is installed under
    // its DirName, English. Dir.1 is marked as compressed although plain.bin is not packed, which
    // shows that unpacked data is copied as it stands. SK.1 names a shortcut that does not exist,
    // and SK.3 has no SKParam keys.
    writeList(c_sVersionRange + QStringLiteral(
        "Count=2\nProcessCount=5\n"
        "[Exe.0]\nExeParam=cp\nDirCount=4\n"
        "[Exe.1]\nExeParam=sk\nSKCount=4\n"
        "[Dir.0]\nDirName=Plain\nInstName=Sub\\Deep\nMCount=2\nModule.0=a.txt\nModule.1=ro.txt\n"
        "[Dir.1]\nDirName=Packed\nInstName=Bin\nMCompress=yes\nMCount=2\nModule.0=p.bin\n"
        "Module.1=plain.bin\n"
        "[Dir.2]\nDirName=Japanese\nLang=JP\nMCount=1\nModule.0=j.txt\n"
        "[Dir.3]\nDirName=English\nLang=EN\nMCompress=Yes\nMCount=1\nModule.0=e.txt\n"
        "[SK.0]\nSKName=LMSTL_Pro\nSKParam.P=Bin\\kelp\nSKParam.A=-s:c\nSKParam.W=Bin\n"
        "SKParam.D=Kelp RIP\n"
        "[SK.1]\nSKName=Printer\nSKParam.P=Bin\\kelp\n"
        "[SK.2]\nSKName=LMSTL_Dsk\nSKParam.P=Bin\\kelp\nSKParam.N=Kelp Desktop\n"
        "[SK.3]\nSKName=Profile\n"));
    // The same packed bytes serve p.bin, where they must be expanded, and e.txt, where they must
    // arrive unchanged.
    const QByteArray packed = updtest::szddLiterals("expanded module");
    module(QStringLiteral("Plain/a.txt"), "new a");
    module(QStringLiteral("Plain/ro.txt"), "new read-only");
    module(QStringLiteral("Packed/p.bin"), packed);
    module(QStringLiteral("Packed/plain.bin"), "passes through");
    module(QStringLiteral("Japanese/j.txt"), "ja");
    module(QStringLiteral("English/e.txt"), packed);
    // An installed module that is read-only is replaced all the same.
    writeFile(QStringLiteral("install/Sub/Deep/ro.txt"), "old");
    QFile::setPermissions(path(QStringLiteral("install/Sub/Deep/ro.txt")), QFileDevice::ReadOwner);
    // The shortcuts that exist; unknown members of a link survive the rewrite.
    writeFile(QStringLiteral("programs/Lumora Stellar/Lumora Stellar.lnk"),
              "{\"Path\": \"old\", \"IconLocation\": \"icon.ico\"}");
    // This shortcut is both rewritten and renamed: SK.2 gives it a new path and, through
    // SKParam.N, a new file name.
    ASSERT_TRUE(ShellLinkFile::create(path(QStringLiteral("desktop/Lumora Stellar.lnk")),
                                      QStringLiteral("old"), {}, {}, {}));
    ASSERT_TRUE(ShellLinkFile::create(path(QStringLiteral("programs/Lumora Stellar/ProfileManager.lnk")),
                                      QStringLiteral("pm"), QStringLiteral("-x"), {}, {}));

    ASSERT_TRUE(run());

    // Neither the absent Printer shortcut nor the skipped Japanese folder may produce a message.
    EXPECT_TRUE(i_oHost.i_aErrors.isEmpty()) << kelp::test::str(i_oHost.i_aErrors.join('|'));
    EXPECT_EQ(readFile(QStringLiteral("install/Sub/Deep/a.txt")), "new a");
    EXPECT_EQ(readFile(QStringLiteral("install/Sub/Deep/ro.txt")), "new read-only");
    EXPECT_EQ(readFile(QStringLiteral("install/Bin/p.bin")), "expanded module");
    EXPECT_EQ(readFile(QStringLiteral("install/Bin/plain.bin")), "passes through");
    // The folder marked JP is skipped before its target is made, so not even an empty directory
    // appears.
    EXPECT_FALSE(exists(QStringLiteral("install/Japanese")));
    // Only a lower-case "y" marks compressed files.
    EXPECT_EQ(readFile(QStringLiteral("install/English/e.txt")), packed);
    // No temporary file is left beside the modules.
    EXPECT_EQ(QDir(path(QStringLiteral("install/Bin"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("p.bin"), QStringLiteral("plain.bin")}));
    EXPECT_EQ(i_oHost.i_iProgressWindows, 1);
    // One position is reported for each module, counted from zero: two from Plain, two from Packed
    // and one from English give 0 to 4. The skipped Japanese folder uses up no position.
    EXPECT_EQ(i_oHost.i_aPositions, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(i_oHost.i_aPauses, QList<int>({100, 100, 100, 100, 100}));

    const ShellLinkFile program = link(QStringLiteral("programs/Lumora Stellar/Lumora Stellar.lnk"));
    // The relative SKParam.P and SKParam.W are joined to the installation folder with their
    // backslashes turned into slashes, while SKParam.A and SKParam.D are taken as written.
    EXPECT_EQ(program.getPath(), installDir() + QStringLiteral("/Bin/kelp"));
    EXPECT_EQ(program.getArguments(), QStringLiteral("-s:c"));
    EXPECT_EQ(program.getWorkingDirectory(), installDir() + QStringLiteral("/Bin"));
    EXPECT_EQ(program.getDescription(), QStringLiteral("Kelp RIP"));
    EXPECT_TRUE(kelp::test::readAll(path(QStringLiteral("programs/Lumora Stellar/Lumora Stellar.lnk")))
                    .contains("icon.ico"));
    // A shortcut the user does not have is left absent; the step rewrites existing links and
    // creates none.
    EXPECT_FALSE(exists(QStringLiteral("programs/Lumora Stellar/Printer Management..lnk")));
    EXPECT_FALSE(exists(QStringLiteral("desktop/Lumora Stellar.lnk")));
    // The extension is added to the name from SKParam.N, so "Kelp Desktop" becomes "Kelp
    // Desktop.lnk" and the old file is gone.
    EXPECT_EQ(link(QStringLiteral("desktop/Kelp Desktop.lnk")).getPath(),
              installDir() + QStringLiteral("/Bin/kelp"));
    // An SKParam key missing from the list leaves that member of the link alone, so path and
    // arguments keep their earlier values.
    const ShellLinkFile untouched = link(QStringLiteral("programs/Lumora Stellar/ProfileManager.lnk"));
    EXPECT_EQ(untouched.getPath(), QStringLiteral("pm"));
    EXPECT_EQ(untouched.getArguments(), QStringLiteral("-x"));

    EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("4.00.0000"));
    EXPECT_EQ(registryValue(QStringLiteral("InstallDir")), installDir());
}

// Covers how steps pick their sections and what ends a step early without failing the run.
TEST_F(CUpdaterTest, StepsNumberTheirSectionsFromZeroAndStopWhereTheListSays)
{
    // Exe.0 takes Dir.0 and Dir.1. Exe.1 asks for five folders, begins again at Dir.0, copies A, B
    // and C, and ends at Dir.3 because its MCount is 0, so Dir.4 is not reached. In the shortcut
    // step SK.1 has an unknown name, so SK.2 is not reached either.
    writeList(c_sVersionRange + QStringLiteral(
        "Count=3\n"
        "[Exe.0]\nExeParam=cp\nDirCount=2\n"
        "[Exe.1]\nExeParam=cp\nDirCount=5\n"
        "[Exe.2]\nExeParam=sk\nSKCount=3\n"
        "[Dir.0]\nDirName=A\nMCount=1\nModule.0=f\n"
        "[Dir.1]\nDirName=B\nMCount=1\nModule.0=f\n"
        "[Dir.2]\nDirName=C\nMCount=1\nModule.0=f\n"
        "[Dir.3]\nDirName=D\nMCount=0\n"
        "[Dir.4]\nDirName=E\nMCount=1\nModule.0=f\n"
        "[SK.0]\nSKName=Profile\nSKParam.D=changed\n"
        "[SK.1]\nSKName=Bogus\n"
        "[SK.2]\nSKName=LMSTL_Pro\nSKParam.D=changed\n"));
    // D gets a package file too, so its MCount of 0 is what keeps the copy from going on, not an
    // absent source.
    for (const char *folder : {"A", "B", "C", "D", "E"})
        module(QString::fromLatin1(folder) + QStringLiteral("/f"), folder);
    for (const char *name : {"ProfileManager.lnk", "Lumora Stellar.lnk"})
        ASSERT_TRUE(ShellLinkFile::create(
            path(QStringLiteral("programs/Lumora Stellar/") + QString::fromLatin1(name)),
            QStringLiteral("t"), {}, {}, QStringLiteral("old")));

    ASSERT_TRUE(run());

    // Both copy steps start at folder section 0; a folder with no files ends its step there.
    EXPECT_EQ(i_oHost.i_aPositions, QList<int>({0, 1, 0, 1, 2}));
    // C shows that the second copy step went past the two folders of the first. D is created
    // although it has no modules, since its target is made before the step ends.
    EXPECT_TRUE(exists(QStringLiteral("install/C/f")));
    EXPECT_TRUE(exists(QStringLiteral("install/D")));
    EXPECT_FALSE(exists(QStringLiteral("install/E")));
    // An unknown shortcut kind ends the shortcut step.
    EXPECT_EQ(link(QStringLiteral("programs/Lumora Stellar/ProfileManager.lnk")).getDescription(),
              QStringLiteral("changed"));
    EXPECT_EQ(link(QStringLiteral("programs/Lumora Stellar/Lumora Stellar.lnk")).getDescription(),
              QStringLiteral("old"));
    // A step that ends early still counts as done, so the new version is recorded.
    EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("4.00.0000"));
}

// A bad module does not stop its folder: the remaining modules are tried, the faults are added up,
// and the run then ends before the shortcut step and before the version is written.
TEST_F(CUpdaterTest, FileFailuresAreCountedAndStopTheRun)
{
    // Of the four entries counted by MCount, Module.0 is good, Module.1 has no key, Module.2 names
    // a file the package lacks, and Module.3 is damaged.
    writeList(c_sVersionRange + QStringLiteral(
        "Count=2\n[Exe.0]\nExeParam=cp\nDirCount=1\n[Exe.1]\nExeParam=sk\nSKCount=1\n"
        "[Dir.0]\nDirName=A\nMCount=4\nModule.0=here\nModule.2=missing\nModule.3=bad.bin\n"
        "MCompress=y\n"));
    module(QStringLiteral("A/here"), "x");
    // Cutting the packed file keeps its beginning, so it is still taken as compressed and fails
    // while being expanded, instead of being passed through as plain data.
    module(QStringLiteral("A/bad.bin"), updtest::szddLiterals("cut short").left(18));

    EXPECT_FALSE(run());

    const QString source = path(QStringLiteral("package/Module/A/"));
    // Two files are reported by name, yet the summary counts 3, because the absent Module.1 key is
    // counted without a message of its own.
    EXPECT_EQ(i_oHost.i_aErrors,
              QStringList({QStringLiteral("ERROR : The file does not exist in Update.exe\n Path:")
                               + source + QStringLiteral("missing"),
                           QStringLiteral("ERROR : Can not copy the file.\n File : ") + source
                               + QStringLiteral("bad.bin"),
                           QStringLiteral("ERROR : Failed to copy some files.\n Error counts = 3")}));
    // The missing key moves no progress; the copied file stays; a broken one leaves nothing.
    EXPECT_EQ(i_oHost.i_aPositions, QList<int>({0, 1, 2}));
    EXPECT_EQ(readFile(QStringLiteral("install/A/here")), "x");
    EXPECT_EQ(QDir(path(QStringLiteral("install/A"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("here")}));
    EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("3.50.0000"));
}

// Each row stops the run at a different check. Rows without a message still have to return false
// and leave the version alone.
TEST_F(CUpdaterTest, RunEndsEarly)
{
    struct Case {
        const char *name;
        const char *installDir;  // nullptr: the value is removed
        const char *version;     // nullptr: the value is removed
        const char *list;
        const char *message;     // nullptr: ends without a message
    };
    // The overlong version has 25 characters and ends with the same message as an absent one.
    // "3.19.9999" fails against "3.20.0000" at the third character. The row with the missing
    // folder needs a copy step in its list, since that is where the folder is used.
    const Case cases[] = {
        {"NotInstalled", nullptr, "3.50.0000", "", "Lumora Stellar is not installed."},
        {"NoInstalledVersion", "install", nullptr, "",
         "Couldn't be updated from the installed product."},
        {"VersionTooLongForItsBuffer", "install", "3.50.0000.0000.0000.00000", "",
         "Couldn't be updated from the installed product."},
        {"VersionBelowTheRange", "install", "3.19.9999", "",
         "Couldn't be updated from the installed version.\nConfirm the installed version."},
        {"InstalledFolderGone", "gone", "3.50.0000",
         "Count=1\n[Exe.0]\nExeParam=cp\nDirCount=1\n", "The installed folder is not found."},
        {"UnknownStep", "install", "3.50.0000", "Count=1\n[Exe.0]\nExeParam=rm\n", nullptr},
        {"StepWithoutKind", "install", "3.50.0000", "Count=1\n", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each row without the file removes values of the row before, which a nullptr
        // could not do. The assertion holds because SetUp and each row write at least one value; a
        // row with neither would make the next removal fail.
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("registry.json"))));
        if (c.installDir)
            setRegistry(QStringLiteral("InstallDir"), path(QString::fromLatin1(c.installDir)));
        if (c.version)
            setRegistry(QStringLiteral("Version"), QString::fromLatin1(c.version));
        writeList(c_sVersionRange + QString::fromLatin1(c.list));
        // A fresh host drops the messages of the previous row; otherwise the comparison below
        // would see them as well.
        i_oHost = updtest::RecordingHost();

        EXPECT_FALSE(run());
        EXPECT_EQ(i_oHost.i_aErrors, c.message ? QStringList(QString::fromUtf8(c.message))
                                               : QStringList());
        // Compared for inequality because the starting version differs between rows and is absent
        // in one.
        EXPECT_NE(registryValue(QStringLiteral("Version")), QStringLiteral("4.00.0000"));
    }
}

// A module list that is missing, unreadable or not a module list ends the run before the
// installation is looked at, with a message and a log line naming the file and the fault.
TEST_F(CUpdaterTest, BrokenModuleListIsNamedWithItsFault)
{
    struct Case {
        const char *name;
        const char *content; // nullptr: no file; "/": a folder of that name
        const char *fault;
    };
    // A list that lacks one of the two bounds is reported just like content that is no list at
    // all.
    const Case cases[] = {
        {"Missing", nullptr, "is not found"},
        {"Unreadable", "/", "cannot be read"},
        {"Garbage", "\x89PNG\r\n\x1a\n\x01=\xff[\x02", "names no installed versions"},
        {"WithoutUpperBound", "[Setting]\nOldVersion.min=3.20.0000\nVersion=4.00.0000\n",
         "names no installed versions"},
    };
    const QString file = path(QStringLiteral("package/Module.list"));
    // Not even an unknown installation hides the fault of the list.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("registry.json"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have left a file or a folder under this name, and each of the two
        // calls clears one kind.
        QFile::remove(file);
        QDir(file).removeRecursively();
        // The pointer is tested first because one row has none, and the QByteArray makes this a
        // comparison of text and not of addresses.
        if (c.content && QByteArray(c.content) == "/")
            ASSERT_TRUE(QDir().mkpath(file));
        else if (c.content)
            writeFile(QStringLiteral("package/Module.list"), QByteArray(c.content));
        i_oHost = updtest::RecordingHost();

        EXPECT_FALSE(run());
        // Both sizes are asserted, not merely expected, because first() below must not be called
        // on an empty list.
        ASSERT_EQ(i_oHost.i_aErrors.size(), 1);
        ASSERT_EQ(i_oHost.i_aLog.size(), 1);
        for (const QString &text : {i_oHost.i_aErrors.first(), i_oHost.i_aLog.first()}) {
            // The path is shown in the platform's own notation, so the expected text is converted
            // in the same way.
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file))) << kelp::test::str(text);
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.fault))) << kelp::test::str(text);
        }
        EXPECT_TRUE(registryValue(QStringLiteral("Version")).isEmpty());
    }
}

// Step kinds and folder languages are codes, matched letter for letter: a kind in other case
// is unknown and ends the run, a folder for "en" is not the English system's.
TEST_F(CUpdaterTest, StepKindsAndFolderLanguagesMatchInTheirOwnCase)
{
    struct Case {
        const char *kind;
        const char *lang;
        bool result;
        bool copied;
    };
    // A folder in another language is skipped without failing the run, so "en" returns true and
    // copies nothing. An unknown kind such as "CP" returns false.
    const Case cases[] = {
        {"cp", "EN", true, true},  {"cp", "en", true, false}, {"cp", "En", true, false},
        {"CP", "EN", false, false}, {"Cp", "EN", false, false}, {"SK", "EN", false, false},
    };
    module(QStringLiteral("A/f"), "f");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.lang);
        // Without this, the file copied by the first row would still be there and make later rows
        // look as if they had copied it.
        QDir(path(QStringLiteral("install/A"))).removeRecursively();
        // A successful row leaves 4.00.0000 behind, which is above the upper bound and would turn
        // the next row away at the version check.
        setRegistry(QStringLiteral("Version"), QStringLiteral("3.50.0000"));
        // arg() applies to the literal alone, not to the version range in front of it, and fills
        // both markers in one pass.
        writeList(c_sVersionRange + QStringLiteral("Count=1\n[Exe.0]\nExeParam=%1\nDirCount=1\n"
                                                   "[Dir.0]\nDirName=A\nLang=%2\nMCount=1\n"
                                                   "Module.0=f\n")
                                        .arg(QString::fromLatin1(c.kind),
                                             QString::fromLatin1(c.lang)));
        i_oHost = updtest::RecordingHost();
        EXPECT_EQ(run(), c.result);
        EXPECT_TRUE(i_oHost.i_aErrors.isEmpty());
        EXPECT_EQ(exists(QStringLiteral("install/A/f")), c.copied);
        EXPECT_EQ(registryValue(QStringLiteral("Version")),
                  c.result ? QStringLiteral("4.00.0000") : QStringLiteral("3.50.0000"));
    }
}

// Calls the version check directly, without a run, to pin down the order it uses: plain text
// order, not numeric order of the parts.
TEST_F(CUpdaterTest, VersionsCompareAsTexts)
{
    struct Case {
        const char *installed;
        bool accepted;
    };
    // Bounds "3.20.0000" and "3.99.9999", compared character by character.
    const Case cases[] = {{"3.20.0000", true}, {"3.3", true},      {"3.99.9999", true},
                          {"3.100", false},    {"3.2", false},     {"4.0", false},
                          {"3.99.99990", false}};
    writeList(c_sVersionRange);
    const CModuleList list(i_oPlaces.sExeFolder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.installed);
        setRegistry(QStringLiteral("Version"), QString::fromLatin1(c.installed));
        i_oHost = updtest::RecordingHost();
        CUpdater updater(i_oHost, i_oPlaces);
        // The first row is the version the migration tests start from, and migration does not run
        // for Japanese, so the message count below reflects the range check.
        updater.setLanguage(QStringLiteral("JP"));
        EXPECT_EQ(updater.checkInstalledVersion(list), c.accepted);
        EXPECT_EQ(i_oHost.i_aErrors.size(), c.accepted ? 0 : 1);
    }
}

// Starts from version 3.20.0000 with a list of no steps, so whatever changes on disk comes from
// the migration. The package brings a new installer file, and the cache folder holds the old one
// together with a shortcut under its former name.
class MigrationTest : public CUpdaterTest {
protected:
    void SetUp() override
    {
        CUpdaterTest::SetUp();
        // Must follow the inherited SetUp, which writes 3.50.0000 to the same value.
        setRegistry(QStringLiteral("Version"), QStringLiteral("3.20.0000"));
        writeList(c_sVersionRange + QStringLiteral("Count=0\n"));
        module(QStringLiteral("LMSTLv200.msi"), "new package");
        writeFile(QStringLiteral("cache/1a2b3c.msi"), "old package");
        writeFile(QStringLiteral("programs/Lumora Stellar/Printer Control..lnk"), "{}");
    }

    // Kept out of SetUp so that a test can also run without the installer record, which is one of
    // the failure cases.
    void recordPackage()
    {
        setRegistry(QStringLiteral("LocalPackage"), path(QStringLiteral("cache/1a2b3c.msi")),
                    CUpdater::c_sInstallerKey);
    }
};

TEST_F(MigrationTest, ReplacesTheCachedPackageOnANonJapaneseSystem)
{
    recordPackage();
    ASSERT_TRUE(run());
    EXPECT_TRUE(i_oHost.i_aErrors.isEmpty()) << kelp::test::str(i_oHost.i_aErrors.join('|'));
    // The content changes but the file name stays, because the recorded LocalPackage path points
    // at that name.
    EXPECT_EQ(readFile(QStringLiteral("cache/1a2b3c.msi")), "new package");
    EXPECT_EQ(QDir(path(QStringLiteral("cache"))).entryList(QDir::Files | QDir::Hidden),
              QStringList(QStringLiteral("1a2b3c.msi")));
    EXPECT_TRUE(exists(QStringLiteral("programs/Lumora Stellar/Printer Management..lnk")));
    EXPECT_FALSE(exists(QStringLiteral("programs/Lumora Stellar/Printer Control..lnk")));
    EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("4.00.0000"));
}

TEST_F(MigrationTest, NeverRunsOnAJapaneseSystem)
{
    // The package is recorded here as well, so that the locale alone accounts for the migration
    // not happening.
    recordPackage();
    i_oPlaces.oLocale = QLocale(QLocale::Japanese, QLocale::Japan);
    ASSERT_TRUE(run());
    EXPECT_EQ(readFile(QStringLiteral("cache/1a2b3c.msi")), "old package");
    EXPECT_TRUE(exists(QStringLiteral("programs/Lumora Stellar/Printer Control..lnk")));
}

// A migration that fails is reported and the update goes on to record its version: the same
// failure would meet every later run. Nothing is lost on the way.
TEST_F(MigrationTest, FailuresAreReportedAndTheRunGoesOn)
{
    struct Case {
        const char *name;
        const char *package; // the recorded package below the test folder; nullptr: none
        const char *message;
    };
    // The order matters: the first row depends on LocalPackage not having been written yet, and
    // the second row writes it without removing it afterwards.
    const Case cases[] = {
        {"NoInstallerRecord", nullptr, "Error : Get LocalPackage."},
        {"RecordedPackageGone", "cache/gone.msi", "ERROR : Remove Install Package."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oHost = updtest::RecordingHost();
        if (c.package)
            setRegistry(QStringLiteral("LocalPackage"), path(QString::fromLatin1(c.package)),
                        CUpdater::c_sInstallerKey);
        EXPECT_TRUE(run());
        EXPECT_EQ(i_oHost.i_aErrors, QStringList(QString::fromLatin1(c.message)));
        EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("4.00.0000"));
        // Puts the old version back after the check above; with 4.00.0000 still recorded, the next
        // row would be turned away before any migration.
        setRegistry(QStringLiteral("Version"), QStringLiteral("3.20.0000"));
        EXPECT_EQ(readFile(QStringLiteral("cache/1a2b3c.msi")), "old package");
    }
}

// Shortcut renames never stop the update: a shortcut that already has its new name has nothing
// to do, and one whose new name is taken keeps its old name (logged, not shown). The steps after
// them run and the new version is recorded.
TEST_F(CUpdaterTest, ShortcutRenamesNeverStopTheRun)
{
    // The copy step is placed after the shortcut step, so the copied file proves that the run went
    // past both renames. SK.0 asks for the name its shortcut already has, and SK.1 asks for a name
    // that another link holds.
    writeList(c_sVersionRange + QStringLiteral(
        "Count=2\n[Exe.0]\nExeParam=sk\nSKCount=2\n[Exe.1]\nExeParam=cp\nDirCount=1\n"
        "[SK.0]\nSKName=Printer\nSKParam.D=managed\nSKParam.N=Printer Management.\n"
        "[SK.1]\nSKName=LMSTL_Dsk\nSKParam.P=Bin\\kelp\nSKParam.N=Kelp Desktop\n"
        "[Dir.0]\nDirName=A\nMCount=1\nModule.0=f\n"));
    module(QStringLiteral("A/f"), "after the shortcuts");
    ASSERT_TRUE(ShellLinkFile::create(
        path(QStringLiteral("programs/Lumora Stellar/Printer Management..lnk")),
        QStringLiteral("pm"), {}, {}, QStringLiteral("old")));
    ASSERT_TRUE(ShellLinkFile::create(path(QStringLiteral("desktop/Lumora Stellar.lnk")),
                                      QStringLiteral("old"), {}, {}, {}));
    // An unrelated link occupies the wanted name; its path "other" shows later that it was not
    // overwritten.
    ASSERT_TRUE(ShellLinkFile::create(path(QStringLiteral("desktop/Kelp Desktop.lnk")),
                                      QStringLiteral("other"), {}, {}, {}));

    EXPECT_TRUE(run());

    EXPECT_TRUE(i_oHost.i_aErrors.isEmpty()) << kelp::test::str(i_oHost.i_aErrors.join('|'));
    EXPECT_EQ(link(QStringLiteral("programs/Lumora Stellar/Printer Management..lnk"))
                  .getDescription(),
              QStringLiteral("managed"));
    // The new path is saved even though the rename could not be done, so the shortcut works under
    // its old name.
    EXPECT_EQ(link(QStringLiteral("desktop/Lumora Stellar.lnk")).getPath(),
              installDir() + QStringLiteral("/Bin/kelp"));
    EXPECT_EQ(link(QStringLiteral("desktop/Kelp Desktop.lnk")).getPath(), QStringLiteral("other"));
    // Exactly one line is expected: the taken name is logged, while the shortcut that already has
    // its new name is not.
    ASSERT_EQ(i_oHost.i_aLog.size(), 1) << kelp::test::str(i_oHost.i_aLog.join('|'));
    EXPECT_TRUE(i_oHost.i_aLog.first().contains(QStringLiteral("desktop/Lumora Stellar.lnk")))
        << kelp::test::str(i_oHost.i_aLog.first());
    EXPECT_EQ(readFile(QStringLiteral("install/A/f")), "after the shortcuts");
    EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("4.00.0000"));
}

// A list without the new version records none: the installed one stays.
TEST_F(CUpdaterTest, UnreadableNewVersionIsNotRecordedEmpty)
{
    // Written out in full because c_sVersionRange would bring the Version key that this test needs
    // to be absent.
    writeList(QStringLiteral("[Setting]\nOldVersion.min=3.20.0000\nOldVersion.max=3.99.9999\n"
                             "Count=0\n"));
    EXPECT_FALSE(run());
    EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("3.50.0000"));
}

// Gives each kind of path in the list a value that leaves its folder, by climbing, by an absolute
// path or by a drive letter, and checks that the one proper module is still installed.
TEST_F(CUpdaterTest, CraftedPathsWriteNothingOutsideTheInstallation)
{
    // Dir.0 climbs in the source folder, Dir.1 in the target folder and Dir.2 in a module name,
    // followed there by a good module. Dir.3 has an absolute target and Dir.4 one with a drive
    // letter. The shortcuts climb in the program path and in the new name.
    writeList(c_sVersionRange + QStringLiteral(
        "Count=2\n"
        "[Exe.0]\nExeParam=sk\nSKCount=2\n"
        "[Exe.1]\nExeParam=cp\nDirCount=5\n"
        "[SK.0]\nSKName=LMSTL_Pro\nSKParam.P=..\\..\\x\nSKParam.D=changed\n"
        "[SK.1]\nSKName=LMSTL_Dsk\nSKParam.N=..\\..\\x\n"
        "[Dir.0]\nDirName=..\\..\\x\nInstName=Good\nMCount=1\nModule.0=f\n"
        "[Dir.1]\nDirName=Good\nInstName=..\\..\\x\nMCount=1\nModule.0=f\n"
        "[Dir.2]\nDirName=Good\nMCount=2\nModule.0=..\\..\\..\\x\nModule.1=f\n"
        "[Dir.3]\nDirName=Good\nInstName=") + path(QStringLiteral("outside")) + QStringLiteral(
        "\nMCount=1\nModule.0=f\n"
        "[Dir.4]\nDirName=Good\nInstName=C:\\x\nMCount=1\nModule.0=f\n"));
    module(QStringLiteral("Good/f"), "good");
    // Three levels up from package/Module/Good is this very file, so the module name in Dir.2
    // leads to something that exists and its refusal cannot be mistaken for a missing source.
    writeFile(QStringLiteral("x"), "bait");
    writeFile(QStringLiteral("package/x"), "bait");
    ASSERT_TRUE(ShellLinkFile::create(path(QStringLiteral("programs/Lumora Stellar/Lumora Stellar.lnk")),
                                      QStringLiteral("t"), {}, {}, QStringLiteral("old")));
    ASSERT_TRUE(ShellLinkFile::create(path(QStringLiteral("desktop/Lumora Stellar.lnk")),
                                      QStringLiteral("t"), {}, {}, {}));
    // Taken after the last file is set up. The one expected newcomer is added and the list sorted
    // again, so that the comparison after the run also catches files that vanish.
    QStringList before = allFiles();
    before.append(QStringLiteral("install/Good/f"));
    before.sort();

    EXPECT_FALSE(run());

    // Only the well-named file arrived; every crafted path counted as an error.
    EXPECT_EQ(allFiles(), before);
    EXPECT_EQ(readFile(QStringLiteral("x")), "bait");
    // Each of the five folder sections contributes one error. Refused paths get no message of
    // their own, and the refused shortcuts do not add to the count.
    EXPECT_EQ(i_oHost.i_aErrors,
              QStringList(QStringLiteral("ERROR : Failed to copy some files.\n Error counts = 5")));
    // One refused parameter drops the whole rewrite: the description in the same section is
    // harmless, yet it is not applied.
    EXPECT_EQ(link(QStringLiteral("programs/Lumora Stellar/Lumora Stellar.lnk")).getDescription(),
              QStringLiteral("old"));
}

TEST_F(CUpdaterTest, RegistryValuesKeepTheirLimitsAndNeighbours)
{
    struct Case {
        int chars;
        int byteLimit;
        bool read;
    };
    // The limit is in bytes, with two for each character and two for the terminator: 127
    // characters need 256 and fit, 128 need 258 and do not. Likewise 24 need exactly 50, and 25
    // need 52.
    const Case cases[] = {{127, 256, true}, {128, 256, false}, {24, 50, true}, {25, 50, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chars);
        setRegistry(QStringLiteral("Probe"), QString(c.chars, QLatin1Char('v')));
        // Filled beforehand to show that a failed read empties the text instead of leaving the old
        // content. The value is written as "Probe" and read as "probe", so names match regardless
        // of case.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(CRegistryValue::readString(CUpdater::c_sProductKey, QStringLiteral("probe"),
                                             text, c.byteLimit),
                  c.read);
        EXPECT_EQ(text.size(), c.read ? c.chars : 0);
    }
    // The key without its trailing backslash, in the main program's spelling, is the same key,
    // and a value written again keeps its first spelling and its neighbours.
    setRegistry(QStringLiteral("VERSION"), QStringLiteral("5"), QStringLiteral("Software\\Talvor\\Freestand"));
    EXPECT_EQ(registryValue(QStringLiteral("Version")), QStringLiteral("5"));
    EXPECT_EQ(registryValue(QStringLiteral("InstallDir")), installDir());
    // The file is read directly because lookups through CRegistryValue ignore case and would hide
    // a changed spelling.
    const QJsonObject json =
        QJsonDocument::fromJson(readFile(QStringLiteral("registry.json"))).object();
    // Each level keeps its subkeys under "keys" and its entries under "values". JSON member names
    // are case-sensitive, so this chain finds nothing unless the first spelling, SOFTWARE and
    // Version, was kept.
    const QJsonObject values = json[QStringLiteral("HKEY_LOCAL_MACHINE")][QStringLiteral("keys")]
                                   [QStringLiteral("SOFTWARE")][QStringLiteral("keys")]
                                   [QStringLiteral("Talvor")][QStringLiteral("keys")]
                                   [QStringLiteral("Freestand")][QStringLiteral("values")]
                                       .toObject();
    EXPECT_EQ(values[QStringLiteral("Version")][QStringLiteral("data")].toString(),
              QStringLiteral("5"));
    EXPECT_EQ(values[QStringLiteral("Version")][QStringLiteral("type")].toString(),
              QStringLiteral("REG_SZ"));
    // A key path with a parent step in it is refused, not resolved.
    EXPECT_FALSE(CRegistryValue::writeString(CRegistryValue::HKEY_LOCAL_MACHINE,
                                             QStringLiteral("SOFTWARE\\..\\x"),
                                             QStringLiteral("v"), QStringLiteral("1")));
}

// Needs no fixture, since detectLanguage is static and works from the locale passed to it.
TEST(CUpdaterLanguageTest, LanguageCodesFollowTheSystemLanguage)
{
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *code;
    };
    // Language and territory must match together: German gives DE for Germany but falls back to EN
    // for Austria, and Spanish does the same for Mexico.
    const Case cases[] = {{QLocale::Japanese, QLocale::Japan, "JP"},
                          {QLocale::German, QLocale::Germany, "DE"},
                          {QLocale::German, QLocale::Austria, "EN"},
                          {QLocale::French, QLocale::France, "FR"},
                          {QLocale::Italian, QLocale::Italy, "IT"},
                          {QLocale::Korean, QLocale::SouthKorea, "KO"},
                          {QLocale::Spanish, QLocale::Spain, "ES"},
                          {QLocale::Spanish, QLocale::Mexico, "EN"},
                          {QLocale::English, QLocale::UnitedKingdom, "EN"}};
    for (const Case &c : cases) {
        // Several rows share the code EN, so the trace alone does not tell which of them failed.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CUpdater::detectLanguage(QLocale(c.language, c.territory)),
                  QString::fromLatin1(c.code));
    }
}

} // namespace
} // namespace kelp::updater
